/*
 * Describes the bit-table window's controls as rows of data and wires them to functions that work
 * on the table, the correlation analysis and the decoded tree. The constructor attaches one
 * handler per control: a handler reads the control, calls the function on the state in app_.wb and
 * writes the result back to fields, labels or the chart. Handlers shared by a button and a menu
 * item are separate methods. FormShow copies the current state into the controls when the window
 * is shown, and registerData offers the column statistics as text.
 */
#include "ui/model/table_window.h"

#include "bittable/table_files.h"
#include "trees/tree_files.h"
#include "core/text.h"
#include "ui/model/application.h"

namespace wb::ui {

namespace {

// Rows refer to each other by name through parent and buddy, so renaming a control means changing
// those references, the handlers and the lookups below. The captions "13", "2048" and "1024" are
// only initial texts: FormShow overwrites them with the real limits. Button10 and Button14 start
// hidden, but the menu items Veropred1 and Pok1401 reach the same code.
std::vector<ControlSpec> tableControls() {
  using K = ControlKind;
  return {
      {.name = "GroupLimits", .kind = K::Group, .caption = "RAZ NRA ", .geo = {8, 6, 180, 90}},
      {.name = "RazmaCaption", .kind = K::Label, .caption = "RAZMA=", .parent = "GroupLimits",
       .geo = {10, 20, 70, 18}, .buddy = "LabelRazma"},
      {.name = "LabelRazma", .kind = K::Label, .caption = "13", .parent = "GroupLimits",
       .geo = {90, 20, 70, 18}},
      {.name = "NramaxCaption", .kind = K::Label, .caption = "NRAMAX=", .parent = "GroupLimits",
       .geo = {10, 42, 70, 18}, .buddy = "LabelNramax"},
      {.name = "LabelNramax", .kind = K::Label, .caption = "2048", .parent = "GroupLimits",
       .geo = {90, 42, 70, 18}},
      {.name = "NbrancCaption", .kind = K::Label, .caption = "NBRANC=", .parent = "GroupLimits",
       .geo = {10, 64, 70, 18}, .buddy = "LabelNbranc"},
      {.name = "LabelNbranc", .kind = K::Label, .caption = "1024", .parent = "GroupLimits",
       .geo = {90, 64, 70, 18}},

      {.name = "BitsCaption", .kind = K::Label, .caption = "Число бит", .geo = {200, 8, 80, 18}},
      {.name = "RazzCaption", .kind = K::Label, .caption = "RAZz=", .geo = {200, 30, 50, 18},
       .buddy = "Edit1"},
      {.name = "Edit1", .kind = K::Edit, .caption = "0", .geo = {252, 28, 60, 22}},
      {.name = "NraCaption", .kind = K::Label, .caption = "nra=", .geo = {200, 58, 50, 18},
       .buddy = "Edit2"},
      {.name = "Edit2", .kind = K::Edit, .caption = "0", .geo = {252, 56, 60, 22}},
      {.name = "Button20", .kind = K::Button, .caption = "*2", .geo = {318, 56, 40, 24}},
      {.name = "Button21", .kind = K::Button, .caption = "/2", .geo = {362, 56, 40, 24}},
      {.name = "Button2", .kind = K::Button, .caption = "nra = 0", .geo = {406, 56, 70, 24}},
      {.name = "NNacCaption", .kind = K::Label, .caption = "NNac=", .geo = {200, 86, 50, 18},
       .buddy = "Edit12"},
      {.name = "Edit12", .kind = K::Edit, .caption = "1", .geo = {252, 84, 60, 22}},
      {.name = "Button3", .kind = K::Button, .caption = "пок dt0n  3", .geo = {318, 84, 100, 24}},
      {.name = "Button10", .kind = K::Button, .caption = "Вер. опред 10", .geo = {422, 84, 110, 24},
       .visible = false},
      {.name = "Button23", .kind = K::Button, .caption = "FORM 3", .geo = {790, 8, 100, 28}},
      {.name = "Button14", .kind = K::Button, .caption = "Пок. 14", .geo = {790, 40, 100, 28},
       .visible = false},

      {.name = "ListBox1", .kind = K::ListBox, .geo = {8, 112, 300, 480}},
      {.name = "Edit3Caption", .kind = K::Label, .caption = "lVER(i)", .geo = {320, 114, 120, 18},
       .buddy = "Edit3"},
      {.name = "Edit3", .kind = K::Edit, .geo = {320, 132, 570, 22}},
      {.name = "Edit10Caption", .kind = K::Label, .caption = "1000*dVER9i)",
       .geo = {320, 160, 120, 18}, .buddy = "Edit10"},
      {.name = "Edit10", .kind = K::Edit, .geo = {320, 178, 570, 22}},
      {.name = "Edit11Caption", .kind = K::Label, .caption = "llVER(i)", .geo = {320, 206, 120, 18},
       .buddy = "Edit11"},
      {.name = "Edit11", .kind = K::Edit, .geo = {320, 224, 570, 22}},

      {.name = "GroupNvih", .kind = K::Group, .caption = "Nvih=", .geo = {320, 256, 420, 110}},
      {.name = "NvihCaption", .kind = K::Label, .caption = "Nvih=", .parent = "GroupNvih",
       .geo = {8, 20, 90, 18}, .buddy = "Label28"},
      {.name = "IverCaption", .kind = K::Label, .caption = "iVER[Nvih]=", .parent = "GroupNvih",
       .geo = {8, 42, 90, 18}, .buddy = "Label32"},
      {.name = "VihCaption", .kind = K::Label, .caption = "vih[Nvih]=", .parent = "GroupNvih",
       .geo = {8, 64, 90, 18}, .buddy = "Label48"},
      {.name = "Ggg33Caption", .kind = K::Label, .caption = "GGG33=", .parent = "GroupNvih",
       .geo = {8, 86, 90, 18}, .buddy = "Label44"},
      {.name = "Label44", .kind = K::Label, .caption = "1", .parent = "GroupNvih",
       .geo = {100, 86, 100, 18}},
      {.name = "GroupDecode", .kind = K::Group, .caption = "RASHIFR DEREVO",
       .geo = {320, 372, 570, 220}},
      {.name = "Button6", .kind = K::Button, .caption = "RASHIFR DEREVO (6)",
       .parent = "GroupDecode", .geo = {8, 20, 150, 26}},
      {.name = "NlevCaption", .kind = K::Label, .caption = "NLEV=", .parent = "GroupDecode",
       .geo = {166, 24, 44, 18}, .buddy = "Edit8"},
      {.name = "Edit8", .kind = K::Edit, .caption = "12", .parent = "GroupDecode",
       .geo = {212, 22, 50, 22}},
      {.name = "Button18", .kind = K::Button, .caption = "WR +1 18", .parent = "GroupDecode",
       .geo = {270, 20, 90, 26}},
      {.name = "Button19", .kind = K::Button, .caption = "RE Numtr 19", .parent = "GroupDecode",
       .geo = {364, 20, 100, 26}},
      {.name = "NumTrCaption", .kind = K::Label, .caption = "NumTr=", .parent = "GroupDecode",
       .geo = {470, 24, 50, 18}, .buddy = "Label89"},
      {.name = "Label89", .kind = K::Label, .caption = "0", .parent = "GroupDecode",
       .geo = {522, 24, 40, 18}},
      {.name = "Label8", .kind = K::Label, .caption = "", .parent = "GroupDecode",
       .geo = {8, 54, 60, 18}},
      {.name = "Label9Caption", .kind = K::Label, .caption = "nodes:", .parent = "GroupDecode",
       .geo = {70, 54, 50, 18}, .buddy = "Label9"},
      {.name = "Label9", .kind = K::Label, .caption = "0", .parent = "GroupDecode",
       .geo = {122, 54, 60, 18}},
      {.name = "Chart1", .kind = K::Chart, .geo = {750, 256, 340, 110}},
      {.name = "GroupFlags", .kind = K::Group, .caption = "TEST", .geo = {540, 4, 240, 104}},
      {.name = "RadioGroup3", .kind = K::RadioGroup, .caption = "Есть \"корр.\"",
       .parent = "GroupFlags", .geo = {8, 18, 108, 60}, .items = {"Нет", "Да"}, .value = 1},
      {.name = "RadioGroup8", .kind = K::RadioGroup, .caption = "Есть 1/2",
       .parent = "GroupFlags", .geo = {124, 18, 108, 60}, .items = {"Нет", "Да"}, .value = 0},
      {.name = "Ggg3Caption", .kind = K::Label, .caption = "GGG3=", .parent = "GroupFlags",
       .geo = {8, 80, 50, 18}, .buddy = "Edit6"},
      {.name = "Edit6", .kind = K::Edit, .caption = "3", .parent = "GroupFlags",
       .geo = {60, 78, 50, 22}},
      {.name = "Button22", .kind = K::Button, .caption = "Расшифровать 22", .geo = {790, 72, 130, 28}},
      {.name = "Button8", .kind = K::Button, .caption = "Rashifr |2|", .geo = {790, 104, 130, 28}},
      {.name = "Button15", .kind = K::Button, .caption = "qhust 15", .geo = {790, 136, 130, 28}},
      {.name = "StatusBar1", .kind = K::StatusBar},

      {.name = "File1", .kind = K::Menu, .caption = "File"},
      {.name = "WrDT1", .kind = K::MenuItem, .caption = "Wr DT", .parent = "File1"},
      {.name = "ReDT1", .kind = K::MenuItem, .caption = "Re DT", .parent = "File1"},
      {.name = "TEST1", .kind = K::Menu, .caption = "TEST"},
      {.name = "RASHIFROVAT1", .kind = K::MenuItem, .caption = "RASHIFROVAT", .parent = "TEST1"},
      {.name = "isZAP1", .kind = K::MenuItem, .caption = "is ZAP", .parent = "TEST1",
       .checked = true, .autoCheck = true},
      {.name = "Pok1", .kind = K::Menu, .caption = "Pok."},
      {.name = "Pokdt0n31", .kind = K::MenuItem, .caption = "Pok. dt0n (3)", .parent = "Pok1"},
      {.name = "Veropred1", .kind = K::MenuItem, .caption = "Ver. opred.", .parent = "Pok1"},
      {.name = "Pok1401", .kind = K::MenuItem, .caption = "Pok. (140", .parent = "Pok1"},
  };
}

// The value labels of the group "Nvih=": Nvih, iVER[Nvih], vih[Nvih] for the best,
// second and third column.
constexpr const char* kNvihLabels[3][3] = {
    {"Label28", "Label32", "Label48"}, {"Label49", "Label50", "Label51"}, {"Label52", "Label53", "Label54"}};
// These names do not run in sequence, so they are listed; position k receives stateLabels[k] of
// the decoding result.
constexpr const char* kStateLabels[6] = {"Label14", "Label16", "Label38", "Label39", "Label40", "Label41"};

// Adds the label grids whose names and positions follow a pattern to the fixed rows, so that all
// controls exist before the constructor looks any of them up.
std::vector<ControlSpec> tableControlsAll() {
  using K = ControlKind;
  std::vector<ControlSpec> s = tableControls();
  // Columns are 105 apart and rows 22 apart, matching the captions at heights 20, 42 and 64. For
  // rank 2 and k 1 this gives Label53 at x 310, y 42, beside "iVER[Nvih]=".
  for (int rank = 0; rank < 3; rank++)
    for (int k = 0; k < 3; k++)
      s.push_back({.name = kNvihLabels[rank][k], .kind = K::Label, .caption = "0",
                   .parent = "GroupNvih", .geo = {100 + 105 * rank, 20 + 22 * k, 100, 18}});
  // Creates Label75 to Label87, at x 8 to 248. The Button6 handler builds the same 13 names, so
  // the count and the base 75 must agree in both places.
  for (int k = 0; k < 13; k++)
    s.push_back({.name = "Label" + std::to_string(75 + k), .kind = K::Label, .caption = "",
                 .parent = "GroupDecode", .geo = {8 + 20 * k, 80, 18, 18}});
  for (int k = 0; k < 6; k++)
    s.push_back({.name = kStateLabels[k], .kind = K::Label, .caption = "", .parent = "GroupDecode",
                 .geo = {8 + 30 * k, 104, 28, 18}});
  return s;
}

}  // namespace

// The handlers run long after the constructor has returned. Capturing dt and an by reference still
// works, because both are themselves references to objects in app_.wb, which must outlive the
// window.
TableWindow::TableWindow(Application& app)
    : Window("table", "Bit table", 1100, 620, tableControlsAll()), app_(app) {
  BitTable& dt = app_.wb.dt;
  on("Edit1", [this, &dt] {
    int32_t typed = atol32((*this)["Edit1"].text());
    int32_t bits = setBitCount(dt, typed);
    // setBitCount returns the count to show, and the field is rewritten only if it differs from
    // the typed one. If 40 were typed and 12 came back, the field would change to 12; an accepted
    // number leaves the text alone. Edit2 follows the same rule.
    if (bits != typed) showNumber("Edit1", bits);
  });
  on("Edit2", [this, &dt] {
    int32_t typed = atol32((*this)["Edit2"].text());
    int32_t rows = setRowCount(dt, typed);
    if (rows != typed) showNumber("Edit2", rows);
  });
  // Only stores the number; the listing and the statistics texts use it the next time they are
  // produced.
  on("Edit12", [this] { NNac = atol32((*this)["Edit12"].text()); });
  on("Button20", [this, &dt] { showNumber("Edit2", doubleRows(dt)); });
  on("Button21", [this, &dt] { showNumber("Edit2", halveRows(dt)); });
  on("Button2", [this, &dt] {
    // The list's lines are copied out, changed by clearRows and moved back in, so the list box
    // changes only at setLines.
    std::vector<std::string> lines = (*this)["ListBox1"].lines();
    clearRows(dt, NNac, lines, app_.wb.stats);
    (*this)["ListBox1"].setLines(std::move(lines));
    showNumber("Edit2", 0);
  });
  on("Button3", [this] { Button3Click(); });
  on("Pokdt0n31", [this] { Button3Click(); });
  on("Button10", [this] { Button10Click(); });
  // The statistics come first, so the listing that follows is made after app_.wb.stats has been
  // passed through showColumnStats.
  on("Veropred1", [this] {
    Button10Click();
    Button3Click();
  });
  on("WrDT1", [&dt] { saveTable(dt); });
  on("ReDT1", [this, &dt] {
    loadTable(dt);
    // Both size fields are rewritten from the table itself, so they match it whatever the load
    // did. RAZz counts one column more than the feature bits: a RAZz of 13 is shown as 12.
    showNumber("Edit1", dt.RAZz - 1);
    showNumber("Edit2", dt.nra);
  });
  Correlation& an = app_.wb.correlation;
  (*this)["Chart1"].series().assign(1, ChartSeries{});
  // The index is stored directly as the flag, so the order of the items matters: "Нет" is 0 and
  // "Да" is 1.
  on("RadioGroup3", [this, &an] { an.correction = static_cast<uint8_t>((*this)["RadioGroup3"].index()); });
  on("RadioGroup8", [this, &an] { an.positivesOnly = static_cast<uint8_t>((*this)["RadioGroup8"].index()); });
  on("Edit6", [this, &an] {
    an.GGG3 = atol32((*this)["Edit6"].text());
    (*this)["Label44"].setCaption(std::to_string(an.GGG3));
  });
  on("isZAP1", [this, &an] { an.isZAP = (*this)["isZAP1"].checked(); });
  on("Button22", [this] { Button22Click(); });
  on("RASHIFROVAT1", [this] { Button22Click(); });
  // The order matters: the size field is refreshed from RAZz after rashifr2 has run, and the
  // statistics are recomputed before showNvih(3) reads iVER for the three ranks.
  on("Button8", [this, &an, &dt] {
    rashifr2(an, dt, app_.wb.stats.iVER);
    showNumber("Edit1", dt.RAZz - 1);
    Button10Click();
    showChart(showScores(an, dt.usedCols()));
    showNvih(3);
  });
  on("Button15", [this, &dt] { showChart(qhust(app_.wb.stats.iVER, dt.RAZz)); });
  on("Edit8", [this] { app_.wb.settings.NLEV = atol32((*this)["Edit8"].text()); });
  // Some parts of the result are optional. An empty Label8 text, a negative statusNode or a false
  // rootSplit leaves the matching caption, status bar or chart as it was, so an earlier run's
  // contents can remain visible.
  on("Button6", [this, &an, &dt] {
    DecodeView v = decodeTree(dt, an, app_.wb.stats.iVER, app_.wb.settings.NLEV,
                              app_.wb.trees.tree, app_.wb.decoding);
    if (!v.Label8.empty()) (*this)["Label8"].setCaption(v.Label8);
    (*this)["Label9"].setCaption(v.Label9);
    for (int k = 0; k < 13; k++) (*this)["Label" + std::to_string(75 + k)].setCaption(v.xLabels[k]);
    for (int k = 0; k < 6; k++) (*this)[kStateLabels[k]].setCaption(v.stateLabels[k]);
    if (v.statusNode >= 0) (*this)["StatusBar1"].setCaption(std::to_string(v.statusNode));
    if (v.rootSplit) showChart(v.rootChart);
    (*this)["Label44"].setCaption(std::to_string(an.GGG3));
  });
  // The tree is written under the current number before the count is raised and saved. With NumTr
  // at 4, writeTreeFiles receives 4, then the label and the stored count become 5. Saving the
  // count first would announce a tree whose files are not yet written.
  on("Button18", [this] {
    TreeDecoding& dec = app_.wb.decoding;
    writeTreeFiles(app_.wb.trees.tree, colStateBytes(dec), app_.wb.settings.NLEV, dec.NumTr);
    dec.NumTr++;
    (*this)["Label89"].setCaption(std::to_string(dec.NumTr));
    writeTreeCount(dec.NumTr);
  });
  on("Button19", [this] {
    TreeDecoding& dec = app_.wb.decoding;
    readTreeFiles(app_.wb.trees.tree, colStateBytes(dec), app_.wb.settings.NLEV, dec.NumTr);
  });
  // One handler is copied to three controls, so the hidden button, the visible one and the menu
  // item cannot drift apart.
  auto openTree = [this] { app_.tree.open(true); };
  on("Button23", openTree);
  on("Button14", openTree);
  on("Pok1401", openTree);
}

// Works on a copy of the list box lines and hands it back whole; NNac selects the first column
// listed.
void TableWindow::Button3Click() {
  std::vector<std::string> lines = (*this)["ListBox1"].lines();
  listTable(app_.wb.dt, NNac, lines, app_.wb.stats);
  (*this)["ListBox1"].setLines(std::move(lines));
}

// A single call supplies all three texts, so the fields Edit3, Edit10 and Edit11 describe the same
// state of the table.
void TableWindow::Button10Click() {
  StatsTexts texts = showColumnStats(app_.wb.dt, app_.wb.stats, NNac);
  (*this)["Edit3"].setText(texts.edit3);
  (*this)["Edit10"].setText(texts.edit10);
  (*this)["Edit11"].setText(texts.edit11);
}

// The ranking has to run before the chart and the labels, which both read its results from the
// correlation object. showNvih(1) rewrites only the best column's labels, so those of the second
// and third keep their earlier texts, unlike after Button8.
void TableWindow::Button22Click() {
  Correlation& an = app_.wb.correlation;
  rashifrovat(an, app_.wb.dt, app_.wb.stats.iVER);
  showChart(showScores(an, app_.wb.dt.usedCols()));
  showNvih(1);
  Button10Click();
}

// Fills the first ranks columns of the label grid. Label rows count from 0 while nvihTexts counts
// from 1, hence rank + 1. The argument must not exceed 3, the number of rows in kNvihLabels.
void TableWindow::showNvih(int ranks) {
  for (int rank = 0; rank < ranks; rank++) {
    NvihTexts t = nvihTexts(app_.wb.correlation, app_.wb.stats.iVER, rank + 1);
    (*this)[kNvihLabels[rank][0]].setCaption(t.column);
    (*this)[kNvihLabels[rank][1]].setCaption(t.iver);
    (*this)[kNvihLabels[rank][2]].setCaption(t.vih);
  }
}

// Replaces the chart's first series. front() needs a series to exist, which the constructor
// ensures by assigning one empty series to Chart1; removing that line would make this access
// undefined.
void TableWindow::showChart(const ChartSeries& series) {
  (*this)["Chart1"].series().front() = series;
  (*this)["Chart1"].seriesChanged();
}

// isZAP is set to true on each showing, so unchecking it does not last past the next one. The two
// radio groups work the other way round: they take their positions from the correlation object and
// so keep earlier choices.
void TableWindow::FormShow() {
  Correlation& an = app_.wb.correlation;
  an.isZAP = true;
  (*this)["isZAP1"].setChecked(true);
  (*this)["RadioGroup3"].setIndex(an.correction);
  (*this)["RadioGroup8"].setIndex(an.positivesOnly);
  (*this)["Label44"].setCaption(std::to_string(an.GGG3));
  (*this)["LabelRazma"].setCaption(std::to_string(BitTable::RAZMAX));
  (*this)["LabelNramax"].setCaption(std::to_string(BitTable::NRAMA));
  (*this)["LabelNbranc"].setCaption(std::to_string(NBRANC));
  showNumber("Edit1", app_.wb.dt.RAZz - 1);
  showNumber("Edit2", app_.wb.dt.nra);
}

void TableWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  const ColumnStats& s = app_.wb.stats;
  // Builds one line from the used columns, with a space before each value but the first. It is
  // captured by copy in the entries below, since they are called after this method has returned,
  // and it asks for usedCols() at each call, so the length follows the table's present size.
  auto column = [this](auto values) {
    std::string out;
    for (int32_t c = 0; c < app_.wb.dt.usedCols(); c++) out += (c ? " " : "") + std::to_string(values(c));
    return out + "\n";
  };
  data["llVER"] = [&s, column] { return column([&s](int c) { return s.llVER[c]; }); };
  data["iVER"] = [&s, column] { return column([&s](int c) { return s.iVER[c]; }); };
  data["dVER"] = [&s, column] { return column([&s](int c) { return s.dVER[c]; }); };
  data["devVER"] = [&s, column] { return column([&s](int c) { return s.devVER[c]; }); };
  data["NNac"] = [this] { return std::to_string(NNac); };
}

}  // namespace wb::ui
