/*
 * Lays out the diagram side of the test bench and connects it to a TestBench. The static functions
 * append control rows to a list before the window is built; the constructor then finds those
 * controls by name and binds each event to a bench command. Data comes back through the shared
 * BenchView: commands change it, and show() copies it into the controls, which hold no state of
 * their own that counts. A control name is the only link between a row, its lookup and its
 * handler, so a renamed control has to change in each of these places.
 */
#include "ui/model/bench/diagram_panel.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// "Next" buttons with their "D" buttons, level 3 to 10.
struct NextRow {
  const char* next;
  const char* d;
};
// Entry k belongs to level 3 + k. The button numbers follow no usable order, so the pairs can only
// be read from this table: k = 5 is level 8, with Button12 and Button21.
constexpr NextRow kNextRows[8] = {{"Button7", "Button28"},  {"Button8", "Button27"},
                                  {"Button9", "Button26"},  {"Button10", "Button25"},
                                  {"Button11", "Button24"}, {"Button12", "Button21"},
                                  {"Button33", "Button34"}, {"Button35", "Button36"}};

// The File items in the order of FileItem.
constexpr const char* kFileItems[4] = {"N7bitn2171", "N7bitn2711", "n211", "n2711"};

// layout() and the constructor both build the names here, so they cannot drift apart. k runs from
// 0 to 9, and LabelResult9 is the total.
std::string resultName(int k) { return "LabelResult" + std::to_string(k); }

}  // namespace

// Needs to run before the constructor, which looks up nearly all of these names. StatusBar1, which
// the constructor also wants, is appended by the window.
void DiagramPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(), {
                              {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 820, 432}},
                              {.name = "LabelNo",
                               .kind = K::Label,
                               .caption = "NO",
                               .geo = {280, 408, 30, 18},
                               .color = colors::red,
                               .bold = true},
                              {.name = "LabelYes",
                               .kind = K::Label,
                               .caption = "YES",
                               .geo = {464, 408, 34, 18},
                               .color = colors::green,
                               .bold = true},
                              {.name = "RadioGroup1",
                               .kind = K::RadioGroup,
                               .caption = "Number of bits",
                               .geo = {828, 4, 150, 112},
                               .items = {"6 bit (64)", "7 bit (128)", "8 bit (256)", "9 bit (512)"},
                               .value = -1},
                          });
  // A pitch of 29 with 26-pixel buttons leaves a gap of 3. The last row, k = 7, starts at 122 +
  // 203 = 325 and ends at 351, just above the "Case" buttons at 360; a ninth row would run into
  // them.
  for (int k = 0; k < 8; k++) {
    int y = 122 + 29 * k;
    rows.push_back({.name = kNextRows[k].next,
                    .kind = K::Button,
                    .caption = "Next" + std::to_string(3 + k),
                    .geo = {828, y, 96, 26}});
    rows.push_back(
        {.name = kNextRows[k].d, .kind = K::Button, .caption = "D", .geo = {928, y, 50, 26}});
  }
  // Controls with a parent give their position from the group's corner: LabelD1 at 12, 20 lies
  // inside GroupD1, which itself stands at 988, 258.
  rows.insert(
      rows.end(),
      {
          {.name = "Button13", .kind = K::Button, .caption = "Case 0", .geo = {828, 360, 74, 28}},
          {.name = "Button15", .kind = K::Button, .caption = "Case 1", .geo = {904, 360, 74, 28}},
          {.name = "Button42", .kind = K::Button, .caption = "ALL ", .geo = {828, 394, 74, 28}},
          {.name = "Button32", .kind = K::Button, .caption = "ALL (2)", .geo = {904, 394, 74, 28}},
          {.name = "ButtonBestOrder",
           .kind = K::Button,
           .caption = "Best order",
           .geo = {828, 428, 74, 28}},
          {.name = "ButtonSift", .kind = K::Button, .caption = "Sift", .geo = {904, 428, 74, 28}},
          {.name = "CaptionLabelOrder",
           .kind = K::Label,
           .caption = "Order",
           .geo = {828, 462, 44, 18},
           .buddy = "LabelOrder"},
          {.name = "LabelOrder",
           .kind = K::Label,
           .caption = "6 5 4 3 2 1",
           .geo = {872, 462, 110, 18}},
          {.name = "GroupD1", .kind = K::Group, .caption = "d=1", .geo = {988, 258, 150, 46}},
          {.name = "LabelD1",
           .kind = K::Label,
           .caption = "0",
           .parent = "GroupD1",
           .geo = {12, 20, 120, 18}},
          {.name = "GroupResult", .kind = K::Group, .caption = "Result", .geo = {988, 4, 150, 250}},
      });
  // Rows 0 to 8 are captioned "3=" to "11=", and row 9 is the bold sum "S=". The last row starts
  // at 20 + 23 * 9 = 227 and ends at 245, within the group's height of 250.
  for (int k = 0; k <= 9; k++) {
    std::string caption = k < 9 ? std::to_string(3 + k) + "=" : "S=";
    int y = 20 + 23 * k;
    rows.push_back({.name = "Caption" + resultName(k),
                    .kind = K::Label,
                    .caption = caption,
                    .parent = "GroupResult",
                    .geo = {12, y, 40, 18},
                    .buddy = resultName(k),
                    .bold = k == 9});
    rows.push_back({.name = resultName(k),
                    .kind = K::Label,
                    .caption = "0",
                    .parent = "GroupResult",
                    .geo = {56, y, 80, 18},
                    .bold = k == 9});
  }
  // RichEdit2 starts hidden; its text is set once in the constructor, and show() only switches its
  // visibility.
  rows.insert(
      rows.end(),
      {
          {.name = "GroupData", .kind = K::Group, .caption = "DATA", .geo = {988, 308, 198, 384}},
          {.name = "ListBox1", .kind = K::ListBox, .parent = "GroupData", .geo = {6, 20, 186, 358}},
          {.name = "RichEdit2", .kind = K::RichList, .geo = {828, 486, 150, 40}, .visible = false},
      });
}

// Kept apart from helpRows() so that the window can append the menus of other panels between these
// and Help. The four function items of File carry no autoCheck because they exclude each other:
// show() sets their marks from the view's fileItem.
void DiagramPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "File1", .kind = K::Menu, .caption = "File"},
          {.name = "N7bitn2171",
           .kind = K::MenuItem,
           .caption = "n-bit n**2 (1-n)",
           .parent = "File1"},
          {.name = "N7bitn2711",
           .kind = K::MenuItem,
           .caption = "n-bit n**2 (n-1)",
           .parent = "File1"},
          {.name = "n211", .kind = K::MenuItem, .caption = "n**2 (1-n)", .parent = "File1"},
          {.name = "n2711", .kind = K::MenuItem, .caption = "n**2 (n-1)", .parent = "File1"},
          {.name = "ImportFunction1",
           .kind = K::MenuItem,
           .caption = "Import function...",
           .parent = "File1"},
          {.name = "Functions1", .kind = K::Menu, .caption = "Functions"},
          {.name = "rand1",
           .kind = K::MenuItem,
           .caption = "rand()",
           .parent = "Functions1",
           .autoCheck = true},
          {.name = "D0D01",
           .kind = K::MenuItem,
           .caption = "D(0)=!D(0)",
           .parent = "Functions1",
           .autoCheck = true},
          {.name = "D1",
           .kind = K::MenuItem,
           .caption = "D(17)=!D(17)",
           .parent = "Functions1",
           .autoCheck = true},
          {.name = "D2D51",
           .kind = K::MenuItem,
           .caption = "D(2) <-> D(5)",
           .parent = "Functions1",
           .autoCheck = true},
          {.name = "View1", .kind = K::Menu, .caption = "View"},
          {.name = "Symmetry1", .kind = K::MenuItem, .caption = "Symmetry", .parent = "View1"},
          {.name = "istoYesNo1",
           .kind = K::MenuItem,
           .caption = "is to YesNo",
           .parent = "View1",
           .checked = true,
           .autoCheck = true},
          {.name = "BestOrder1", .kind = K::MenuItem, .caption = "Best order", .parent = "View1"},
          {.name = "Sift1", .kind = K::MenuItem, .caption = "Sift", .parent = "View1"},
          {.name = "AlignedRows1",
           .kind = K::MenuItem,
           .caption = "Aligned rows",
           .parent = "View1",
           .autoCheck = true},
      });
}

// Only F11 gets its handler from this panel; About1 is bound by the window, which knows the
// application.
void DiagramPanel::helpRows(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(),
              {
                  {.name = "Help1", .kind = K::Menu, .caption = "Help"},
                  {.name = "F11",
                   .kind = K::MenuItem,
                   .caption = "F1",
                   .parent = "Help1",
                   .autoCheck = true},
                  {.name = "About1", .kind = K::MenuItem, .caption = "About", .parent = "Help1"},
              });
}

// The panel keeps references to the controls, the view and the bench, so all three must outlive
// it. BenchWindow ensures this for the view and the bench by declaring them before its panels.
DiagramPanel::DiagramPanel(Window& window, BenchView& view, TestBench& bench)
    : Panel(window),
      view_(view),
      bits_(control("RadioGroup1")),
      case0_(control("Button13")),
      case1_(control("Button15")),
      d1_(control("LabelD1")),
      order_(control("LabelOrder")),
      listing_(control("ListBox1")),
      note_(control("RichEdit2")),
      rand_(control("rand1")),
      invert0_(control("D0D01")),
      invert17_(control("D1")),
      swap25_(control("D2D51")),
      yesNo_(control("istoYesNo1")),
      aligned_(control("AlignedRows1")),
      f1_(control("F11")),
      status_(control("StatusBar1")) {
  // Capturing b by reference refers to the TestBench itself, not to this local name, so the
  // handlers stay valid after the constructor returns.
  TestBench& b = bench;
  for (int k = 0; k < 8; k++) {
    const int level = 3 + k;
    next_.push_back(&control(kNextRows[k].next));
    d_.push_back(&control(kNextRows[k].d));
    // level is captured by value because each handler needs its own number and the variable ends
    // with the loop pass.
    window.bind(kNextRows[k].next, [&b, level] { b.nextPair(level); });
    window.bind(kNextRows[k].d, [&b, level] { b.reduceLevel(level); });
  }
  for (int k = 0; k <= 9; k++) result_.push_back(&control(resultName(k)));
  for (int k = 0; k < 4; k++) {
    fileItems_.push_back(&control(kFileItems[k]));
    // The position in kFileItems becomes the enum value, so reordering either the table or
    // FileItem alone would make a menu item choose another function.
    const FileItem item = static_cast<FileItem>(k);
    window.bind(kFileItems[k], [&b, item] { b.chooseFunction(item); });
  }
  note_.setLines({"Type \"All\"!"});
  // "Best order" and "Sift" each exist as a button and as a View item, and both forms call the
  // same command. RadioGroup1 is read when the event arrives, which is why its handler captures
  // this.
  bind({
      {"RadioGroup1", [this, &b] { b.chooseBits(bits_.index()); }},
      {"Button13", [&b] { b.applyCase0(); }},
      {"Button15", [&b] { b.applyCase1(); }},
      {"Button42", [&b] { b.reduceTopDown(); }},
      {"Button32", [&b] { b.reduceBottomUp(); }},
      {"ButtonBestOrder", [&b] { b.showBestOrder(); }},
      {"BestOrder1", [&b] { b.showBestOrder(); }},
      {"ButtonSift", [&b] { b.showSiftedOrder(); }},
      {"Sift1", [&b] { b.showSiftedOrder(); }},
      {"rand1", [&b] { b.toggleRandomClasses(); }},
      {"D0D01", [&b] { b.toggleInvertRow0(); }},
      {"D1", [&b] { b.toggleInvertRow17(); }},
      {"D2D51", [&b] { b.toggleSwapColumns25(); }},
      {"Symmetry1", [&b] { b.drawSymmetric(); }},
      {"istoYesNo1", [&b] { b.toggleLeavesOnTerminals(); }},
      {"AlignedRows1", [&b] { b.toggleAlignedRows(); }},
      {"F11", [&b] { b.toggleNote(); }},
      {"ImportFunction1",
       [this, &b] {
         // this-> is needed since the constructor's parameter window hides the member function of
         // that name. The host's answer is passed on as it is, so importFunction also receives the
         // case where no file was chosen.
         b.importFunction(this->window().host().openFileName("Truth tables|*.csv *.arff"));
       }},
  });
}

// Runs after the bench has finished its command, and rewrites the controls from the view whatever
// the command was.
void DiagramPanel::show() {
  const BenchView& v = view_;
  // A level's "Next" and "D" buttons share one flag, so they are enabled and disabled together.
  for (int k = 0; k < 8; k++) {
    next_[k]->setEnabled(v.nextEnabled[k]);
    d_[k]->setEnabled(v.nextEnabled[k]);
  }
  case0_.setEnabled(v.case0Enabled);
  case1_.setEnabled(v.case1Enabled);
  for (int k = 0; k < 9; k++) showCaption(*result_[k], v.result[k]);
  showCaption(*result_[9], v.resultTotal);
  // listingShown_ lives as long as the panel and is handed in on each call together with the new
  // listing and the row alignment.
  showListing(listing_, v.drawing.listing, listingShown_, v.alignedRows);
  aligned_.setChecked(v.alignedRows);
  showCaption(d1_, v.drawing.d1);
  showText(order_, v.order);
  note_.setVisible(v.note);
  bits_.setIndex(v.bitsItem);
  // At most one item ends up checked, and none if fileItem equals none of the four values.
  for (int k = 0; k < 4; k++) fileItems_[k]->setChecked(v.fileItem == static_cast<FileItem>(k));
  rand_.setChecked(v.randomClasses);
  invert0_.setChecked(v.invertRow0);
  invert17_.setChecked(v.invertRow17);
  swap25_.setChecked(v.swapColumns25);
  yesNo_.setChecked(v.leavesOnTerminals);
  // The same flag shows the note, so the check mark of "F1" and the visible note agree.
  f1_.setChecked(v.note);
  showText(status_, v.status);
}

}  // namespace wb::ui
