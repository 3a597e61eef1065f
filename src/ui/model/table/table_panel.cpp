/*
 * Defines three panels of the bit-table window: the table with its size fields, listing and files,
 * the column analysis with its chart, and the decoding of a tree. Each appends its control
 * descriptions through static functions, finds the controls by name in its constructor and binds
 * them to TableCommands. Input travels from a control through a handler to a command, and results
 * travel back from shared state through show(). Fields a person may type in are treated with care:
 * some are rewritten on each show(), some only after a command gave new text, and some not at all.
 */
#include "ui/model/table/table_panel.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// The two filters differ on purpose in the code's use: .svm is offered for export only, so the
// open dialog does not list such files for import.
constexpr const char* kExportFilter = "Tables|*.csv *.arff *.svm";
constexpr const char* kImportFilter = "Tables|*.csv *.arff";

// The value labels of the group "Nvih=": Nvih, iVER[Nvih], vih[Nvih] for the best,
// second and third column.
constexpr const char* kNvihLabels[3][3] = {{"Label28", "Label32", "Label48"},
                                           {"Label49", "Label50", "Label51"},
                                           {"Label52", "Label53", "Label54"}};
// The position in this array is the index into rootStates, not the number in the name, which jumps
// from 16 to 38. Keep the order when changing names.
constexpr const char* kStateLabels[6] = {"Label14", "Label16", "Label38",
                                         "Label39", "Label40", "Label41"};

// Names the mark labels: k = 0 gives "Label75" and k = 12 gives "Label87". The layout and the
// DecodePanel constructor both use it, so the names they create and look up cannot drift apart.
std::string xLabel(int k) { return "Label" + std::to_string(75 + k); }

}  // namespace

// The names are the link to the constructor and its handlers, so renaming a control here means
// renaming it there as well. The captions "13", "2048" and "1024" in the limits group are fixed
// text that show() does not refresh; if the limits change, they must be edited here.
void TablePanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "GroupLimits", .kind = K::Group, .caption = "RAZ NRA ", .geo = {8, 6, 180, 90}},
          {.name = "RazmaCaption",
           .kind = K::Label,
           .caption = "RAZMA=",
           .parent = "GroupLimits",
           .geo = {10, 20, 70, 18},
           .buddy = "LabelRazma"},
          {.name = "LabelRazma",
           .kind = K::Label,
           .caption = "13",
           .parent = "GroupLimits",
           .geo = {90, 20, 70, 18}},
          {.name = "NramaxCaption",
           .kind = K::Label,
           .caption = "NRAMAX=",
           .parent = "GroupLimits",
           .geo = {10, 42, 70, 18},
           .buddy = "LabelNramax"},
          {.name = "LabelNramax",
           .kind = K::Label,
           .caption = "2048",
           .parent = "GroupLimits",
           .geo = {90, 42, 70, 18}},
          {.name = "NbrancCaption",
           .kind = K::Label,
           .caption = "NBRANC=",
           .parent = "GroupLimits",
           .geo = {10, 64, 70, 18},
           .buddy = "LabelNbranc"},
          {.name = "LabelNbranc",
           .kind = K::Label,
           .caption = "1024",
           .parent = "GroupLimits",
           .geo = {90, 64, 70, 18}},

          {.name = "BitsCaption",
           .kind = K::Label,
           .caption = "Число бит",
           .geo = {200, 8, 80, 18}},
          {.name = "RazzCaption",
           .kind = K::Label,
           .caption = "RAZz=",
           .geo = {200, 30, 50, 18},
           .buddy = "Edit1"},
          {.name = "Edit1", .kind = K::Edit, .caption = "0", .geo = {252, 28, 60, 22}},
          {.name = "NraCaption",
           .kind = K::Label,
           .caption = "nra=",
           .geo = {200, 58, 50, 18},
           .buddy = "Edit2"},
          {.name = "Edit2", .kind = K::Edit, .caption = "0", .geo = {252, 56, 60, 22}},
          {.name = "Button20", .kind = K::Button, .caption = "*2", .geo = {318, 56, 40, 24}},
          {.name = "Button21", .kind = K::Button, .caption = "/2", .geo = {362, 56, 40, 24}},
          {.name = "Button2", .kind = K::Button, .caption = "nra = 0", .geo = {406, 56, 70, 24}},
          {.name = "NNacCaption",
           .kind = K::Label,
           .caption = "NNac=",
           .geo = {200, 86, 50, 18},
           .buddy = "Edit12"},
          {.name = "Edit12", .kind = K::Edit, .caption = "1", .geo = {252, 84, 60, 22}},
          {.name = "Button3",
           .kind = K::Button,
           .caption = "пок dt0n  3",
           .geo = {318, 84, 100, 24}},
          {.name = "Button10",
           .kind = K::Button,
           .caption = "Вер. опред 10",
           .geo = {422, 84, 110, 24},
           .visible = false},
          {.name = "Button23", .kind = K::Button, .caption = "FORM 3", .geo = {790, 8, 100, 28}},
          {.name = "Button14",
           .kind = K::Button,
           .caption = "Пок. 14",
           .geo = {790, 40, 100, 28},
           .visible = false},

          {.name = "ListBox1", .kind = K::ListBox, .geo = {8, 112, 300, 480}},
          {.name = "Edit3Caption",
           .kind = K::Label,
           .caption = "lVER(i)",
           .geo = {320, 114, 120, 18},
           .buddy = "Edit3"},
          {.name = "Edit3", .kind = K::Edit, .geo = {320, 132, 570, 22}},
          {.name = "Edit10Caption",
           .kind = K::Label,
           .caption = "1000*dVER9i)",
           .geo = {320, 160, 120, 18},
           .buddy = "Edit10"},
          {.name = "Edit10", .kind = K::Edit, .geo = {320, 178, 570, 22}},
          {.name = "Edit11Caption",
           .kind = K::Label,
           .caption = "llVER(i)",
           .geo = {320, 206, 120, 18},
           .buddy = "Edit11"},
          {.name = "Edit11", .kind = K::Edit, .geo = {320, 224, 570, 22}},
          {.name = "StatusBar1", .kind = K::StatusBar},
      });
}

// These items repeat or extend the buttons: "Pokdt0n31" runs the same command as Button3, while
// "Veropred1" makes the statistics texts as Button10 does and then lists the table too.
// "AlignedRows1" has no starting check mark here because show() sets it from the settings.
void TablePanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "File1", .kind = K::Menu, .caption = "File"},
          {.name = "WrDT1", .kind = K::MenuItem, .caption = "Wr DT", .parent = "File1"},
          {.name = "ReDT1", .kind = K::MenuItem, .caption = "Re DT", .parent = "File1"},
          {.name = "ExportTable1",
           .kind = K::MenuItem,
           .caption = "Export table...",
           .parent = "File1"},
          {.name = "ImportTable1",
           .kind = K::MenuItem,
           .caption = "Import table...",
           .parent = "File1"},
          {.name = "Pok1", .kind = K::Menu, .caption = "Pok."},
          {.name = "Pokdt0n31", .kind = K::MenuItem, .caption = "Pok. dt0n (3)", .parent = "Pok1"},
          {.name = "Veropred1", .kind = K::MenuItem, .caption = "Ver. opred.", .parent = "Pok1"},
          {.name = "Pok1401", .kind = K::MenuItem, .caption = "Pok. (140", .parent = "Pok1"},
          {.name = "AlignedRows1",
           .kind = K::MenuItem,
           .caption = "Aligned rows",
           .parent = "Pok1",
           .autoCheck = true},
      });
}

// The base class is initialized before the members, which lets the member initializers call
// control(). The table and the state are kept as const references: the panel can read them at any
// time, but changes have to go through the commands.
TablePanel::TablePanel(Window& window, const BitTable& dt, const TableWindowState& state,
                       TableCommands& commands)
    : Panel(window),
      dt_(dt),
      state_(state),
      bits_(control("Edit1")),
      rows_(control("Edit2")),
      nnac_(control("Edit12")),
      listing_(control("ListBox1")),
      aligned_(control("AlignedRows1")),
      iver_(control("Edit3")),
      dver_(control("Edit10")),
      llver_(control("Edit11")),
      status_(control("StatusBar1")) {
  TableCommands& c = commands;
  // The three edit handlers read the field when they run, not when they are bound, so they pass
  // the current text. It goes to the command unparsed, which leaves empty or non-numeric input for
  // the command to deal with.
  bind({
      {"Edit1", [this, &c] { c.typeBitCount(bits_.text()); }},
      {"Edit2", [this, &c] { c.typeRowCount(rows_.text()); }},
      {"Edit12", [this, &c] { c.typeNNac(nnac_.text()); }},
      {"Button20", [&c] { c.doubleRows(); }},
      {"Button21", [&c] { c.halveRows(); }},
      {"Button2", [&c] { c.clearRows(); }},
      {"Button3", [&c] { c.listTable(); }},
      {"Pokdt0n31", [&c] { c.listTable(); }},
      {"AlignedRows1", [&c] { c.toggleAlignedRows(); }},
      {"Button10", [&c] { c.makeStatsTexts(); }},
      {"Veropred1", [&c] { c.makeStatsTextsThenList(); }},
      {"WrDT1", [&c] { c.saveTable(); }},
      {"ReDT1", [&c] { c.loadTable(); }},
      {"ExportTable1",
       [this, &c] {
         // The name is asked for first and the answer goes straight to the command, with no test
         // here for a cancelled dialog; the import handler does the same with the optional name
         // from openFileName. The explicit this-> is needed because the constructor's parameter
         // window hides the member function of that name.
         c.exportTable(askSaveName(this->window().host(), kExportFilter, "table.csv"));
       }},
      {"ImportTable1",
       [this, &c] { c.importTable(this->window().host().openFileName(kImportFilter)); }},
  });
}

// Reads the table and the state afresh, so it can be called after any command, whatever that
// command changed. The size fields are taken from the table itself, not from what was typed, so
// they follow a row count changed by "*2" or "/2".
void TablePanel::show() {
  // The field shows one less than RAZz: a value of 14 appears as 13. The cast comes before the
  // subtraction, so a RAZz of 0 gives -1 instead of wrapping round to a huge number if the field
  // is unsigned.
  showNumber(bits_, static_cast<int64_t>(dt_.RAZz) - 1);
  showNumber(rows_, dt_.nra);
  showNumber(nnac_, state_.settings.NNac);
  // The alignment setting is passed along with the listing because it affects how the rows are
  // shown, not which rows the state holds.
  showListing(listing_, state_.shown.listing, listingShown_, state_.settings.alignedRows);
  aligned_.setChecked(state_.settings.alignedRows);
  // The statistics fields keep what a person typed until a command shows new texts.
  if (const Shown<StatsTexts>& stats = state_.shown.stats; stats.shownSince(statsShownAt_)) {
    // The three texts sit in one shown value under one mark, so they are replaced together and a
    // new first line never stands beside older second and third ones.
    showText(iver_, stats.value.iver);
    showText(dver_, stats.value.dver);
    showText(llver_, stats.value.llver);
  }
  showText(status_, state_.shown.status);
}

// Rows are added in three steps: the "Nvih=" group with its captions, the nine value labels made
// by a loop, then the chart, the flags and the buttons. The captions name value labels as their
// buddies, such as "Label28", that are only added by the loop after them.
void AnalysisPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "GroupNvih", .kind = K::Group, .caption = "Nvih=", .geo = {320, 256, 420, 110}},
          {.name = "NvihCaption",
           .kind = K::Label,
           .caption = "Nvih=",
           .parent = "GroupNvih",
           .geo = {8, 20, 90, 18},
           .buddy = "Label28"},
          {.name = "IverCaption",
           .kind = K::Label,
           .caption = "iVER[Nvih]=",
           .parent = "GroupNvih",
           .geo = {8, 42, 90, 18},
           .buddy = "Label32"},
          {.name = "VihCaption",
           .kind = K::Label,
           .caption = "vih[Nvih]=",
           .parent = "GroupNvih",
           .geo = {8, 64, 90, 18},
           .buddy = "Label48"},
          {.name = "Ggg33Caption",
           .kind = K::Label,
           .caption = "GGG33=",
           .parent = "GroupNvih",
           .geo = {8, 86, 90, 18},
           .buddy = "Label44"},
          {.name = "Label44",
           .kind = K::Label,
           .caption = "1",
           .parent = "GroupNvih",
           .geo = {100, 86, 100, 18}},
      });
  // The rank moves a label to the right and k moves it down, so each rank fills one column of the
  // group. The y steps of 22 match the captions at 20, 42 and 64. For rank 2 and k 1, "Label53"
  // lands at x 310, y 42 and ends at 410, inside the group's width of 420.
  for (int rank = 0; rank < 3; rank++)
    for (int k = 0; k < 3; k++)
      rows.push_back({.name = kNvihLabels[rank][k],
                      .kind = K::Label,
                      .caption = "0",
                      .parent = "GroupNvih",
                      .geo = {100 + 105 * rank, 20 + 22 * k, 100, 18}});
  // In both radio groups item 0 is "Нет" and item 1 is "Да". The handlers pass the index on and
  // show() sets it from the stored value without translation, so swapping the items would turn the
  // answers round.
  rows.insert(
      rows.end(),
      {
          {.name = "Chart1", .kind = K::Chart, .geo = {750, 256, 340, 110}},
          {.name = "GroupFlags", .kind = K::Group, .caption = "TEST", .geo = {540, 4, 240, 104}},
          {.name = "RadioGroup3",
           .kind = K::RadioGroup,
           .caption = "Есть \"корр.\"",
           .parent = "GroupFlags",
           .geo = {8, 18, 108, 60},
           .items = {"Нет", "Да"},
           .value = 1},
          {.name = "RadioGroup8",
           .kind = K::RadioGroup,
           .caption = "Есть 1/2",
           .parent = "GroupFlags",
           .geo = {124, 18, 108, 60},
           .items = {"Нет", "Да"},
           .value = 0},
          {.name = "Ggg3Caption",
           .kind = K::Label,
           .caption = "GGG3=",
           .parent = "GroupFlags",
           .geo = {8, 80, 50, 18},
           .buddy = "Edit6"},
          {.name = "Edit6",
           .kind = K::Edit,
           .caption = "3",
           .parent = "GroupFlags",
           .geo = {60, 78, 50, 22}},
          {.name = "Button22",
           .kind = K::Button,
           .caption = "Расшифровать 22",
           .geo = {930, 72, 160, 28}},
          {.name = "Button8",
           .kind = K::Button,
           .caption = "Rashifr |2|",
           .geo = {930, 104, 160, 28}},
          {.name = "Button15",
           .kind = K::Button,
           .caption = "qhust 15",
           .geo = {930, 136, 160, 28}},
      });
}

// Creates the "TEST1" menu that RegistersPanel::menuRows also hangs items on. Renaming it here
// would leave those items with a parent that does not exist.
void AnalysisPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(), {
                              {.name = "TEST1", .kind = K::Menu, .caption = "TEST"},
                              {.name = "RASHIFROVAT1",
                               .kind = K::MenuItem,
                               .caption = "RASHIFROVAT",
                               .parent = "TEST1"},
                              {.name = "isZAP1",
                               .kind = K::MenuItem,
                               .caption = "is ZAP",
                               .parent = "TEST1",
                               .checked = true,
                               .autoCheck = true},
                              {.name = "MajorityLeaves1",
                               .kind = K::MenuItem,
                               .caption = "Majority leaves",
                               .parent = "TEST1",
                               .autoCheck = true},
                          });
}

// The tree settings come as a separate object from the window state because the "Majority leaves"
// mark is read from them, while "is ZAP" is read from the window's settings. All three sources
// must outlive the panel.
AnalysisPanel::AnalysisPanel(Window& window, const Correlation& an, const TableWindowState& state,
                             const TreeSettings& tree, TableCommands& commands)
    : Panel(window),
      an_(an),
      state_(state),
      tree_(tree),
      correction_(control("RadioGroup3")),
      positivesOnly_(control("RadioGroup8")),
      ggg3_(control("Edit6")),
      ggg3Label_(control("Label44")),
      chart_(control("Chart1")),
      isZAP_(control("isZAP1")),
      majorityLeaves_(control("MajorityLeaves1")) {
  // Flattens the 3 by 3 names so that rank and k end up at 3 * rank + k, the formula show() uses.
  // Swapping the two loops would mix the columns up without any error.
  for (int rank = 0; rank < 3; rank++)
    for (int k = 0; k < 3; k++) nvih_.push_back(&control(kNvihLabels[rank][k]));
  // Leaves the chart with exactly one empty series, the same number that show() hands over, so the
  // chart has a series before the first histogram is asked for.
  chart_.series().assign(1, ChartSeries{});
  TableCommands& c = commands;
  // Button22 and the "RASHIFROVAT" menu item share one command. The two check items send a toggle
  // and not a new value, so the command works from the stored setting and one click must reach it
  // only once.
  bind({
      {"RadioGroup3", [this, &c] { c.chooseCorrection(correction_.index()); }},
      {"RadioGroup8", [this, &c] { c.choosePositivesOnly(positivesOnly_.index()); }},
      {"Edit6", [this, &c] { c.typeGGG3(ggg3_.text()); }},
      {"isZAP1", [&c] { c.toggleSaveStats(); }},
      {"MajorityLeaves1", [&c] { c.toggleMajorityLeaves(); }},
      {"Button22", [&c] { c.rankColumns(); }},
      {"RASHIFROVAT1", [&c] { c.rankColumns(); }},
      {"Button8", [&c] { c.scoreStoredAnalysis(); }},
      {"Button15", [&c] { c.showIverHistogram(); }},
  });
}

// Sets the choices from the stored values on each call, so a choice that a command did not accept
// jumps back to what is really in force.
void AnalysisPanel::show() {
  correction_.setIndex(an_.correction);
  positivesOnly_.setIndex(an_.positivesOnly);
  // "GGG3=" keeps what was typed: GGG3 changes under it ("RASHIFR DEREVO (6)").
  showCaption(ggg3Label_, state_.shown.ggg3);
  // The inner braces make a list of one series, in line with the single series set up in the
  // constructor.
  showSeries(chart_, {state_.shown.chart});
  isZAP_.setChecked(state_.settings.isZAP);
  // Comes from the tree settings, so a change made to them elsewhere is seen here at the next
  // show().
  majorityLeaves_.setChecked(tree_.majorityLeaves);
  // The offsets 0, 1 and 2 follow the rows of kNvihLabels: column, iver, vih. Rank 2 fills entries
  // 6 to 8, which are "Label52", "Label53" and "Label54".
  for (int rank = 0; rank < 3; rank++) {
    const NvihTexts& n = state_.shown.nvih[rank];
    showText(*nvih_[3 * rank], n.column);
    showText(*nvih_[3 * rank + 1], n.iver);
    showText(*nvih_[3 * rank + 2], n.vih);
  }
}

// The first part lists the fixed controls of the group, and the loops add the marks and the state
// labels. "Label89" is the value after "NumTr=" and lies outside the run of mark names, which ends
// at "Label87", so more than two extra marks would collide with it.
void DecodePanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(), {
                              {.name = "GroupDecode",
                               .kind = K::Group,
                               .caption = "RASHIFR DEREVO",
                               .geo = {320, 372, 570, 220}},
                              {.name = "Button6",
                               .kind = K::Button,
                               .caption = "RASHIFR DEREVO (6)",
                               .parent = "GroupDecode",
                               .geo = {8, 20, 150, 26}},
                              {.name = "NlevCaption",
                               .kind = K::Label,
                               .caption = "NLEV=",
                               .parent = "GroupDecode",
                               .geo = {166, 24, 44, 18},
                               .buddy = "Edit8"},
                              {.name = "Edit8",
                               .kind = K::Edit,
                               .caption = "12",
                               .parent = "GroupDecode",
                               .geo = {212, 22, 50, 22}},
                              {.name = "Button18",
                               .kind = K::Button,
                               .caption = "WR +1 18",
                               .parent = "GroupDecode",
                               .geo = {270, 20, 90, 26}},
                              {.name = "Button19",
                               .kind = K::Button,
                               .caption = "RE Numtr 19",
                               .parent = "GroupDecode",
                               .geo = {364, 20, 100, 26}},
                              {.name = "NumTrCaption",
                               .kind = K::Label,
                               .caption = "NumTr=",
                               .parent = "GroupDecode",
                               .geo = {470, 24, 50, 18},
                               .buddy = "Label89"},
                              {.name = "Label89",
                               .kind = K::Label,
                               .caption = "0",
                               .parent = "GroupDecode",
                               .geo = {522, 24, 40, 18}},
                              {.name = "Label8",
                               .kind = K::Label,
                               .caption = "",
                               .parent = "GroupDecode",
                               .geo = {8, 54, 60, 18}},
                              {.name = "Label9Caption",
                               .kind = K::Label,
                               .caption = "nodes:",
                               .parent = "GroupDecode",
                               .geo = {70, 54, 50, 18},
                               .buddy = "Label9"},
                              {.name = "Label9",
                               .kind = K::Label,
                               .caption = "0",
                               .parent = "GroupDecode",
                               .geo = {122, 54, 60, 18}},
                          });
  // Puts the 13 marks in one line, 20 apart and 18 wide, which leaves a gap of 2. The last one
  // starts at 8 + 20 * 12 = 248. The count of 13 is repeated in the constructor and in show(), so
  // all three loops must change together.
  for (int k = 0; k < 13; k++)
    rows.push_back({.name = xLabel(k),
                    .kind = K::Label,
                    .caption = "",
                    .parent = "GroupDecode",
                    .geo = {8 + 20 * k, 80, 18, 18}});
  // The six state labels form the line below the marks, 30 apart, with the last at 8 + 30 * 5 =
  // 158. Their starting text is empty because there are no states to show before a decode.
  for (int k = 0; k < 6; k++)
    rows.push_back({.name = kStateLabels[k],
                    .kind = K::Label,
                    .caption = "",
                    .parent = "GroupDecode",
                    .geo = {8 + 30 * k, 104, 28, 18}});
}

DecodePanel::DecodePanel(Window& window, const TableWindowShown& shown, TableCommands& commands)
    : Panel(window),
      shown_(shown),
      nlev_(control("Edit8")),
      numTr_(control("Label89")),
      splitMark_(control("Label8")),
      nodes_(control("Label9")) {
  // Both lists are filled in layout order, so index k means the same label in show(), which reads
  // exactly 13 and 6 entries without checking the sizes.
  for (int k = 0; k < 13; k++) marks_.push_back(&control(xLabel(k)));
  for (int k = 0; k < 6; k++) states_.push_back(&control(kStateLabels[k]));
  TableCommands& c = commands;
  // Only the "NLEV=" handler needs the panel, to read its field; the others capture just the
  // commands. As show() does not write that field, its text can differ from the value in use until
  // someone types again.
  bind({
      {"Edit8", [this, &c] { c.typeNLEV(nlev_.text()); }},
      {"Button6", [&c] { c.decodeTree(); }},
      {"Button18", [&c] { c.saveTree(); }},
      {"Button19", [&c] { c.loadTree(); }},
  });
}

// Works only from the shown values and never from the tree, so a command has to record its result
// there for it to appear.
void DecodePanel::show() {
  // "NLEV=" keeps what was typed: NLEV changes under it (the tree window, tree files).
  showCaption(numTr_, shown_.numTr);
  const DecodeShown& d = shown_.decode;
  // The mark is cleared as well as set, so "aaa" from an earlier decode does not stay when the
  // latest result has no split node.
  showText(splitMark_, d.nodeSplit ? "aaa" : "");
  showCaption(nodes_, d.nodesExamined);
  // A single flag drives all 13 marks, so they appear and vanish together and do not tell one
  // position from another.
  for (int k = 0; k < 13; k++) showText(*marks_[k], d.decoded ? "x" : "");
  // Without a decode the labels are blank and not "0", which keeps a missing result apart from a
  // real count of zero.
  for (int k = 0; k < 6; k++)
    showText(*states_[k], d.decoded ? std::to_string(d.rootStates[k]) : std::string());
}

}  // namespace wb::ui
