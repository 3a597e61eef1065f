/*
 * Lays out the board window's controls for two panels and connects them to BoardCommands.
 * BoardPanel covers the board's labels, side picture, charts, menus and the walk through a game;
 * FieldPanel covers the territory counts, the point fields and the choice of kernels. In both,
 * static functions append the rows first, the constructor looks up the controls and binds their
 * events, and show() copies the shared BoardWindowView into them. The row functions depend on each
 * other by name: FieldPanel hangs its Kernel menu under a menu that BoardPanel appends.
 */
#include "ui/model/board/board_panel.h"

#include "field/kernels.h"

namespace wb::ui {

namespace {
constexpr const char* kColumnLetters =
    "A   B   C   D   E   F   G   H    I    J   K   L   M   N  O   P   Q   R  S ";
// The labels Go programs use: no I among the columns, rows counted up from the bottom.
constexpr const char* kGoColumnLetters = "A B C D E F G H J K L M N O P Q R S T";
// Both row texts run from the top line down. Line r from the top reads r here and 20 - r in the Go
// form: the fourth line is 4 or 16.
constexpr const char* kRowNumbers = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19";
constexpr const char* kGoRowNumbers = "19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1";
}  // namespace

// The constructor looks up controls from surfaceRows(), buttonRows(), chartRows() and menuRows(),
// so all four have to be appended before the panel is built.
void BoardPanel::surfaceRows(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  // The two label strips are 418 pixels long, which is 19 words at a pitch of 22. They start
  // hidden, as does LabelPlay, until show() finds them switched on in the view.
  rows.insert(
      rows.end(),
      {
          {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 500, 440}},
          // Each letter under its grid line (22 pixels apart from x = 11), each row number
          // beside its line.
          {.name = "Label1",
           .kind = K::Label,
           .caption = kColumnLetters,
           .geo = {0, 420, 418, 18},
           .visible = false,
           .wordPitch = 22},
          {.name = "LabelRows",
           .kind = K::Label,
           .caption = kRowNumbers,
           .geo = {419, 0, 22, 418},
           .visible = false,
           .wordPitch = 22},
          {.name = "Image1", .kind = K::Picture, .geo = {446, 48, 64, 64}},
          // The hand game's move, captures and place in the game.
          {.name = "LabelPlay", .kind = K::Label, .geo = {4, 442, 500, 18}, .visible = false},
      });
}

void BoardPanel::buttonRows(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  // The four walking buttons are 48 wide at a pitch of 51, leaving gaps of 3. The position of an
  // item in RadioGroup1 is the number given to chooseView() and set again by show(), so reordering
  // the items changes what each one selects.
  rows.insert(
      rows.end(),
      {
          {.name = "Button2", .kind = K::Button, .caption = "Redraw", .geo = {722, 58, 146, 28}},
          {.name = "Button20", .kind = K::Button, .caption = "Pass", .geo = {722, 92, 146, 28}},
          // Walking through the game on the board, under the record list.
          {.name = "ButtonFirst", .kind = K::Button, .caption = "|<", .geo = {510, 408, 48, 26}},
          {.name = "ButtonBack", .kind = K::Button, .caption = "<", .geo = {561, 408, 48, 26}},
          {.name = "ButtonForward", .kind = K::Button, .caption = ">", .geo = {612, 408, 48, 26}},
          {.name = "ButtonLast", .kind = K::Button, .caption = ">|", .geo = {663, 408, 48, 26}},
          {.name = "RadioGroup1",
           .kind = K::RadioGroup,
           .caption = "View",
           .geo = {722, 128, 146, 128},
           .items = {"Normal", "G pole", "G pole +", "3D", "3D (+)"},
           .value = -1},
      });
}

void BoardPanel::chartRows(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  rows.insert(rows.end(), {
                              {.name = "Chart1", .kind = K::Chart, .geo = {1124, 6, 230, 200}},
                              {.name = "Chart2", .kind = K::Chart, .geo = {1124, 212, 230, 200}},
                          });
}

void BoardPanel::menuRows(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  // Ctrl+Z belongs to "Take back move" and not to "Undo", which is a separate command. The 19 x 19
  // and 9 x 9 items are two independent check marks with a view flag each, not a choice of one.
  // QMworks1 must keep its name, as FieldPanel puts a submenu under it.
  rows.insert(rows.end(),
              {
                  {.name = "File1", .kind = K::Menu, .caption = "File"},
                  {.name = "New1", .kind = K::MenuItem, .caption = "New", .parent = "File1"},
                  {.name = "N0New1", .kind = K::MenuItem, .caption = "=0 New", .parent = "File1"},
                  {.name = "NewExperiment1",
                   .kind = K::MenuItem,
                   .caption = "New experiment folder...",
                   .parent = "File1"},
                  {.name = "Open1", .kind = K::MenuItem, .caption = "Open", .parent = "File1"},
                  {.name = "Print1", .kind = K::MenuItem, .caption = "Print", .parent = "File1"},
                  {.name = "Exit1", .kind = K::MenuItem, .caption = "Exit", .parent = "File1"},
                  {.name = "Edit1", .kind = K::Menu, .caption = "Edit"},
                  {.name = "Undo1", .kind = K::MenuItem, .caption = "Undo", .parent = "Edit1"},
                  {.name = "Mousedeleting1",
                   .kind = K::MenuItem,
                   .caption = "Mouse deleting",
                   .parent = "Edit1",
                   .checked = true,
                   .autoCheck = true},
                  {.name = "StonesMarkers1",
                   .kind = K::MenuItem,
                   .caption = "Stones + Markers",
                   .parent = "Edit1"},
                  {.name = "Pass1", .kind = K::MenuItem, .caption = "Pass", .parent = "Edit1"},
                  {.name = "Video1", .kind = K::Menu, .caption = "Video"},
                  {.name = "Record1",
                   .kind = K::MenuItem,
                   .caption = "Record",
                   .parent = "Video1",
                   .checked = true,
                   .autoCheck = true},
                  {.name = "Tools1", .kind = K::Menu, .caption = "Tools"},
                  {.name = "Showparameters1",
                   .kind = K::MenuItem,
                   .caption = "Show parameters",
                   .parent = "Tools1"},
                  {.name = "N19x19Board1",
                   .kind = K::MenuItem,
                   .caption = "19 x 19 Board",
                   .parent = "Tools1",
                   .checked = true,
                   .autoCheck = true},
                  {.name = "N9x9Board1",
                   .kind = K::MenuItem,
                   .caption = "9  x 9 Board",
                   .parent = "Tools1",
                   .checked = true,
                   .autoCheck = true},
                  {.name = "Notpaint1",
                   .kind = K::MenuItem,
                   .caption = "Not paint",
                   .parent = "Tools1",
                   .checked = true,
                   .autoCheck = true},
                  {.name = "ViewMenu1", .kind = K::Menu, .caption = "View"},
                  {.name = "GoLabels1",
                   .kind = K::MenuItem,
                   .caption = "Go program labels",
                   .parent = "ViewMenu1",
                   .autoCheck = true},
                  {.name = "PlayMarks1",
                   .kind = K::MenuItem,
                   .caption = "Last move and captures",
                   .parent = "ViewMenu1",
                   .autoCheck = true},
                  {.name = "Moves1", .kind = K::Menu, .caption = "Moves"},
                  {.name = "TakeBack1",
                   .kind = K::MenuItem,
                   .caption = "Take back move",
                   .parent = "Moves1",
                   .shortcut = "Ctrl+Z"},
                  {.name = "PassRecorded1",
                   .kind = K::MenuItem,
                   .caption = "Pass and record",
                   .parent = "Moves1",
                   .shortcut = "Ctrl+P"},
                  {.name = "FirstPosition1",
                   .kind = K::MenuItem,
                   .caption = "First position",
                   .parent = "Moves1",
                   .shortcut = "Home"},
                  {.name = "BackMove1",
                   .kind = K::MenuItem,
                   .caption = "Back",
                   .parent = "Moves1",
                   .shortcut = "Left"},
                  {.name = "ForwardMove1",
                   .kind = K::MenuItem,
                   .caption = "Forward",
                   .parent = "Moves1",
                   .shortcut = "Right"},
                  {.name = "LastPosition1",
                   .kind = K::MenuItem,
                   .caption = "Last position",
                   .parent = "Moves1",
                   .shortcut = "End"},
                  {.name = "QMworks1", .kind = K::Menu, .caption = "Q.M. works"},
                  {.name = "IsQMworks1",
                   .kind = K::MenuItem,
                   .caption = "Is Q.M. works",
                   .parent = "QMworks1",
                   .checked = true,
                   .autoCheck = true},
              });
}

// numDir is kept as a reference so that a new experiment folder gets the number as it stands when
// the menu item is used, not as it was at construction. The caller must therefore pass a variable
// that outlives the panel, never a temporary.
BoardPanel::BoardPanel(Window& window, BoardWindowView& view, BoardCommands& commands,
                       const int32_t& numDir)
    : Panel(window),
      view_(view),
      numDir_(numDir),
      letters_(control("Label1")),
      rows_(control("LabelRows")),
      play_(control("LabelPlay")),
      goLabels_(control("GoLabels1")),
      playMarks_(control("PlayMarks1")),
      picture_(control("Image1")),
      viewGroup_(control("RadioGroup1")),
      chart1_(control("Chart1")),
      chart2_(control("Chart2")),
      mouseDeleting_(control("Mousedeleting1")),
      record_(control("Record1")),
      board19_(control("N19x19Board1")),
      board9_(control("N9x9Board1")),
      notPaint_(control("Notpaint1")),
      highlights_(control("IsQMworks1")) {
  // The handlers capture the BoardCommands object through this reference, so it has to live as
  // long as they can be called.
  BoardCommands& c = commands;
  // Each walking step has a menu item and a button that call walk() with the same value, and
  // Button20 and Pass1 share pass(). "Pass and record" is a different command, passRecorded(),
  // just as "New" and "=0 New" lead to newBoard() and clearBoard(). Panel::window() is written out
  // because the constructor's parameter hides the plain name.
  bind({
      {"Button2", [&c] { c.redraw(); }},
      {"Button20", [&c] { c.pass(); }},
      {"Pass1", [&c] { c.pass(); }},
      {"New1", [&c] { c.newBoard(); }},
      {"N0New1", [&c] { c.clearBoard(); }},
      {"NewExperiment1",
       [this, &c] { c.newExperimentFolder(Panel::window().host().folderName(), numDir_); }},
      {"Undo1", [&c] { c.undo(); }},
      {"Mousedeleting1", [&c] { c.toggleMouseDeleting(); }},
      {"Notpaint1", [&c] { c.toggleNotPaint(); }},
      {"IsQMworks1", [&c] { c.toggleHighlights(); }},
      {"N19x19Board1", [&c] { c.toggleBoard19(); }},
      {"N9x9Board1", [&c] { c.toggleBoard9(); }},
      {"Record1", [&c] { c.toggleRecording(); }},
      {"RadioGroup1", [this, &c] { c.chooseView(viewGroup_.index()); }},
      {"GoLabels1", [&c] { c.toggleGoLabels(); }},
      {"PlayMarks1", [&c] { c.togglePlayMarks(); }},
      {"TakeBack1", [&c] { c.takeBackMove(); }},
      {"PassRecorded1", [&c] { c.passRecorded(); }},
      {"FirstPosition1", [&c] { c.walk(BoardCommands::Walk::First); }},
      {"ButtonFirst", [&c] { c.walk(BoardCommands::Walk::First); }},
      {"BackMove1", [&c] { c.walk(BoardCommands::Walk::Back); }},
      {"ButtonBack", [&c] { c.walk(BoardCommands::Walk::Back); }},
      {"ForwardMove1", [&c] { c.walk(BoardCommands::Walk::Forward); }},
      {"ButtonForward", [&c] { c.walk(BoardCommands::Walk::Forward); }},
      {"LastPosition1", [&c] { c.walk(BoardCommands::Walk::Last); }},
      {"ButtonLast", [&c] { c.walk(BoardCommands::Walk::Last); }},
  });
}

// The side picture: a black and a white stone on a piece of board.
void BoardPanel::drawSidePicture() {
  RasterCanvas& c = *picture_.canvas();
  // The pen is set in full, so the picture does not depend on what earlier drawing left in the
  // canvas.
  c.setPenMode(PenMode::Copy);
  c.setPenStyle(PenStyle::Solid);
  c.setPenWidth(1);
  c.setPenColor(colors::black);
  c.setBrushColor(kBoardBackground);
  // Wipes the whole picture first; done later, it would cover the lines and stones.
  c.fillRect(0, 0, c.width(), c.height());
  // Draws lines at 8, 24, 40 and 56 in both directions, since the next value, 72, lies outside the
  // 64-pixel picture.
  for (int k = 8; k < 64; k += 16) {
    c.moveTo(k, 0), c.lineTo(k, 64);
    c.moveTo(0, k), c.lineTo(64, k);
  }
  // The black stone's box from 9 to 39 has its centre at 24, 24, and the white one's from 25 to 55
  // at 40, 40, so both sit on crossings of the lines. The boxes overlap, and the white stone lies
  // on top because it is drawn second.
  c.setBrushColor(colors::black);
  c.ellipse(9, 9, 39, 39);
  c.setBrushColor(colors::white);
  c.ellipse(25, 25, 55, 55);
}

// Only copies from the view and can be called at any time after construction; the one thing it
// draws itself is the side picture.
void BoardPanel::show() {
  // The picture is drawn again only when sidePictureShows differs from the value remembered at the
  // last drawing. Other calls leave its pixels as they are.
  if (pictureShown_ != view_.sidePictureShows) {
    pictureShown_ = view_.sidePictureShows;
    drawSidePicture();
  }
  letters_.setVisible(view_.columnLetters);
  // The row numbers have no flag of their own and follow the one for the column letters.
  rows_.setVisible(view_.columnLetters);
  // goLabels selects the column letters, the row numbers and, further down, the point names in the
  // move text. The three must change together, or the text would name a point differently from the
  // labels beside the board.
  showText(letters_, view_.goLabels ? kGoColumnLetters : kColumnLetters);
  showText(rows_, view_.goLabels ? kGoRowNumbers : kRowNumbers);
  goLabels_.setChecked(view_.goLabels);
  playMarks_.setChecked(view_.playMarks);
  play_.setVisible(view_.playMarks);
  // The text is kept up to date even while the label is hidden, so it is right as soon as
  // playMarks shows it.
  showText(play_,
           playedText(view_.played, view_.goLabels ? PointNames::GoProgram : PointNames::Indices));
  // Visibility is separate from drawing: hiding and showing the picture does not by itself cause a
  // new drawing.
  picture_.setVisible(view_.sidePicture);
  viewGroup_.setIndex(view_.view);
  // showSeries() takes a list of series, and each chart gets a list of one.
  showSeries(chart1_, {view_.rowChart});
  showSeries(chart2_, {view_.columnChart});
  // The menu items check themselves on a click, but the view has the last word: a command that
  // leaves its flag unchanged gets the old mark back here.
  mouseDeleting_.setChecked(view_.mouseDeleting);
  record_.setChecked(view_.record);
  board19_.setChecked(view_.board19x19);
  board9_.setChecked(view_.board9x9);
  notPaint_.setChecked(view_.notPaint);
  highlights_.setChecked(view_.isQMworks);
}

// The group starts hidden, and this panel's show() leaves its visibility alone and fills the
// fields either way. Positions inside count from the group's corner; the lower button ends at 142,
// 104 in a group of 146 by 110, so there is little room for more.
void FieldPanel::layout(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  rows.insert(rows.end(), {
                              {.name = "GroupQM",
                               .kind = K::Group,
                               .caption = "Q. M. METHOD ",
                               .geo = {722, 264, 146, 110},
                               .visible = false},
                              {.name = "BlackCaption",
                               .kind = K::Label,
                               .caption = "Black =",
                               .parent = "GroupQM",
                               .geo = {8, 20, 50, 18},
                               .buddy = "Label31"},
                              {.name = "Label31",
                               .kind = K::Label,
                               .caption = "0",
                               .parent = "GroupQM",
                               .geo = {62, 20, 60, 18}},
                              {.name = "WhiteCaption",
                               .kind = K::Label,
                               .caption = "White =",
                               .parent = "GroupQM",
                               .geo = {8, 40, 50, 18},
                               .buddy = "Label39"},
                              {.name = "Label39",
                               .kind = K::Label,
                               .caption = "0",
                               .parent = "GroupQM",
                               .geo = {62, 40, 60, 18}},
                              {.name = "xBCaption",
                               .kind = K::Label,
                               .caption = "xB=",
                               .parent = "GroupQM",
                               .geo = {8, 62, 30, 18},
                               .buddy = "Edit2"},
                              {.name = "Edit2",
                               .kind = K::Edit,
                               .caption = "0",
                               .parent = "GroupQM",
                               .geo = {40, 60, 40, 20}},
                              {.name = "yBCaption",
                               .kind = K::Label,
                               .caption = "yB=",
                               .parent = "GroupQM",
                               .geo = {8, 84, 30, 18},
                               .buddy = "Edit3"},
                              {.name = "Edit3",
                               .kind = K::Edit,
                               .caption = "0",
                               .parent = "GroupQM",
                               .geo = {40, 82, 40, 20}},
                              {.name = "Button37",
                               .kind = K::Button,
                               .caption = "def B W 37",
                               .parent = "GroupQM",
                               .geo = {84, 58, 58, 22}},
                              {.name = "Button38",
                               .kind = K::Button,
                               .caption = "def xB yB 38",
                               .parent = "GroupQM",
                               .geo = {84, 82, 58, 22}},
                          });
}

// Kernel1 is a menu within a menu: its parent QMworks1 comes from BoardPanel::menuRows(), so the
// window needs those rows too.
void FieldPanel::menuRows(std::vector<ControlSpec>& rows) {
  using K = ControlKind;
  rows.insert(
      rows.end(),
      {
          {.name = "Kernel1", .kind = K::Menu, .caption = "Kernel", .parent = "QMworks1"},
          {.name = "KernelNone1", .kind = K::MenuItem, .caption = "None", .parent = "Kernel1"},
          {.name = "KernelDecay1",
           .kind = K::MenuItem,
           .caption = "Distance decay",
           .parent = "Kernel1"},
          {.name = "KernelLoad1", .kind = K::MenuItem, .caption = "Load...", .parent = "Kernel1"},
      });
}

// Unlike BoardPanel, this one also takes the InfluenceField, because two of its menu items work on
// the field without going through the commands.
FieldPanel::FieldPanel(Window& window, BoardWindowView& view, BoardCommands& commands,
                       InfluenceField& field)
    : Panel(window),
      view_(view),
      black_(control("Label31")),
      white_(control("Label39")),
      xB_(control("Edit2")),
      yB_(control("Edit3")) {
  BoardCommands& c = commands;
  InfluenceField& f = field;
  // show() writes xBText and yBText back into the fields, so typed text has to reach the view
  // first. Without these two links the next show() would replace it with the old text.
  keepTyped(xB_, view.xBText);
  keepTyped(yB_, view.yBText);
  // "None" and "Distance decay" set the kernels in the field directly, while "Load..." needs file
  // names and goes through the commands.
  bind({
      {"Button37", [&c] { c.countTerritory(); }},
      {"Button38", [&c] { c.bestPoint(); }},
      {"KernelNone1", [&f] { useZeroKernels(f); }},
      {"KernelDecay1", [&f] { useDistanceDecayKernels(f); }},
      {"KernelLoad1",
       [this, &c] {
         Host& host = Panel::window().host();
         // The order of the questions matters, as the answers are passed on by position: first the
         // 19 x 19 file, then the 9 x 9 file.
         const std::optional<std::string> path19 = host.openFileName("19 x 19 kernel|*.*");
         // Without a first file the second question is not asked and path9 stays empty too. A
         // first file followed by no second one gives a filled path19 and an empty path9.
         const std::optional<std::string> path9 =
             path19 ? host.openFileName("9 x 9 kernel|*.*") : std::nullopt;
         // loadKernels() is called in each of these cases, so it is the one to deal with empty
         // paths, and its result goes to post().
         post(c.loadKernels(path19, path9));
       }},
  });
}

// The counts are shown as ready text from the view; nothing is counted here.
void FieldPanel::show() {
  showText(black_, view_.blackCountText);
  showText(white_, view_.whiteCountText);
  showText(xB_, view_.xBText);
  showText(yB_, view_.yBText);
}

}  // namespace wb::ui
