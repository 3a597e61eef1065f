/*
 * Builds the test bench window, turns its events into TestBench calls and copies the results back
 * to the controls. benchControls() makes the table that the Window base is built from; the
 * constructor then completes env_ and binds the handlers by control name. Each event bound here
 * goes through run(), which calls the bench and then showView(). State comes from two places:
 * diagram_ holds the chosen options and the node data, view_ holds what the bench prepared for
 * display.
 */
#include "ui/model/bench_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {

// "Next" buttons with their "D" buttons, level 3 to 10.
struct NextRow {
  const char* next;
  const char* d;
};
// Index k is level 3 + k and also the index into view_.nextEnabled. The button numbers do not
// follow the level: level 8 is {"Button12", "Button21"} at index 5.
constexpr NextRow kNextRows[8] = {{"Button7", "Button28"},  {"Button8", "Button27"},
                                  {"Button9", "Button26"},  {"Button10", "Button25"},
                                  {"Button11", "Button24"}, {"Button12", "Button21"},
                                  {"Button33", "Button34"}, {"Button35", "Button36"}};

// Counters of the group "Timer": rows Not/Eq/Yes, columns total, d0, d1.
constexpr const char* kCounterRows[3] = {"Not =", "Eq =", "Yes ="};

// Counters are numbered row by row: row 2, column 1 is 3 * 2 + 1, so "LabelCount7" is the d0
// counter of "Yes =".
std::string counterName(int k) { return "LabelCount" + std::to_string(k); }
std::string resultName(int k) { return "LabelResult" + std::to_string(k); }

// The names in these rows are the keys for each on() and (*this)[...] below, so a renamed row has
// to be renamed there too. Groups and menus are added before the rows that name them as parent.
std::vector<ControlSpec> benchControls() {
  using K = ControlKind;
  std::vector<ControlSpec> s = {
      {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 820, 432}},
      {.name = "LabelNo", .kind = K::Label, .caption = "NO", .geo = {280, 408, 30, 18},
       .color = colors::red, .bold = true},
      {.name = "LabelYes", .kind = K::Label, .caption = "YES", .geo = {464, 408, 34, 18},
       .color = colors::green, .bold = true},
      {.name = "RadioGroup1", .kind = K::RadioGroup, .caption = "Number of bits",
       .geo = {828, 4, 150, 112},
       .items = {"6 bit (64)", "7 bit (128)", "8 bit (256)", "9 bit (512)"}, .value = -1},
  };
  for (int k = 0; k < 8; k++) {
    int y = 122 + 29 * k;
    s.push_back({.name = kNextRows[k].next, .kind = K::Button,
                 .caption = "Next" + std::to_string(3 + k), .geo = {828, y, 96, 26}});
    s.push_back({.name = kNextRows[k].d, .kind = K::Button, .caption = "D", .geo = {928, y, 50, 26}});
  }
  // A second list, because the computed button rows stand between the two fixed parts. It also
  // brings in GroupResult and GroupTimer before the loops below add their children.
  std::vector<ControlSpec> rest = {
      {.name = "Button13", .kind = K::Button, .caption = "Case 0", .geo = {828, 360, 74, 28}},
      {.name = "Button15", .kind = K::Button, .caption = "Case 1", .geo = {904, 360, 74, 28}},
      {.name = "Button42", .kind = K::Button, .caption = "ALL ", .geo = {828, 394, 74, 28}},
      {.name = "Button32", .kind = K::Button, .caption = "ALL (2)", .geo = {904, 394, 74, 28}},
      {.name = "GroupResult", .kind = K::Group, .caption = "Result", .geo = {988, 4, 150, 250}},
      {.name = "GroupD1", .kind = K::Group, .caption = "d=1", .geo = {988, 258, 150, 46}},
      {.name = "LabelD1", .kind = K::Label, .caption = "0", .parent = "GroupD1",
       .geo = {12, 20, 120, 18}},
      {.name = "GroupData", .kind = K::Group, .caption = "DATA", .geo = {988, 308, 198, 384}},
      {.name = "ListBox1", .kind = K::ListBox, .parent = "GroupData", .geo = {6, 20, 186, 358}},
      {.name = "RichEdit2", .kind = K::RichList, .geo = {828, 430, 150, 40}, .visible = false},
      {.name = "GroupTimer", .kind = K::Group, .caption = "Timer", .geo = {4, 436, 816, 256},
       .visible = false},
      {.name = "RichEdit1", .kind = K::RichList, .parent = "GroupTimer", .geo = {8, 20, 420, 228}},
      {.name = "NCheckCaption", .kind = K::Label, .caption = "N check =", .parent = "GroupTimer",
       .geo = {440, 24, 70, 18}, .buddy = "Edit3"},
      {.name = "Edit3", .kind = K::Edit, .caption = "30", .parent = "GroupTimer",
       .geo = {512, 22, 60, 22}},
      {.name = "Edit4", .kind = K::Edit, .caption = "-1", .parent = "GroupTimer",
       .geo = {440, 52, 60, 22}},
      {.name = "LabelEdit4", .kind = K::Label, .caption = "-1", .parent = "GroupTimer",
       .geo = {512, 54, 60, 18}},
      {.name = "HeadD0", .kind = K::Label, .caption = "d0", .parent = "GroupTimer",
       .geo = {580, 84, 50, 18}},
      {.name = "HeadD1", .kind = K::Label, .caption = "d1", .parent = "GroupTimer",
       .geo = {640, 84, 50, 18}},
      {.name = "Timer2", .kind = K::Timer, .value = 5},

      {.name = "File1", .kind = K::Menu, .caption = "File"},
      {.name = "N7bitn2171", .kind = K::MenuItem, .caption = "n-bit n**2 (1-n)", .parent = "File1"},
      {.name = "N7bitn2711", .kind = K::MenuItem, .caption = "n-bit n**2 (n-1)", .parent = "File1"},
      {.name = "n211", .kind = K::MenuItem, .caption = "n**2 (1-n)", .parent = "File1"},
      {.name = "n2711", .kind = K::MenuItem, .caption = "n**2 (n-1)", .parent = "File1"},
      {.name = "Functions1", .kind = K::Menu, .caption = "Functions"},
      {.name = "rand1", .kind = K::MenuItem, .caption = "rand()", .parent = "Functions1",
       .autoCheck = true},
      {.name = "D0D01", .kind = K::MenuItem, .caption = "D(0)=!D(0)", .parent = "Functions1",
       .autoCheck = true},
      {.name = "D1", .kind = K::MenuItem, .caption = "D(17)=!D(17)", .parent = "Functions1",
       .autoCheck = true},
      {.name = "D2D51", .kind = K::MenuItem, .caption = "D(2) <-> D(5)", .parent = "Functions1",
       .autoCheck = true},
      {.name = "View1", .kind = K::Menu, .caption = "View"},
      {.name = "Symmetry1", .kind = K::MenuItem, .caption = "Symmetry", .parent = "View1"},
      {.name = "istoYesNo1", .kind = K::MenuItem, .caption = "is to YesNo", .parent = "View1",
       .checked = true, .autoCheck = true},
      {.name = "Timer1", .kind = K::Menu, .caption = "Timer"},
      {.name = "Beginning1", .kind = K::MenuItem, .caption = "Begin", .parent = "Timer1"},
      {.name = "Do1", .kind = K::MenuItem, .caption = "Do", .parent = "Timer1"},
      {.name = "End1", .kind = K::MenuItem, .caption = "End", .parent = "Timer1"},
      {.name = "Help1", .kind = K::Menu, .caption = "Help"},
      {.name = "F11", .kind = K::MenuItem, .caption = "F1", .parent = "Help1", .autoCheck = true},
      {.name = "About1", .kind = K::MenuItem, .caption = "About", .parent = "Help1"},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  // k = 4 gives the caption "7=" at y = 20 + 24 * 4 = 116; k = 9 gives the bold total line "S=". A
  // caption and its value share y and are tied by buddy.
  for (int k = 0; k <= 9; k++) {
    std::string caption = k < 9 ? std::to_string(3 + k) + "=" : "S=";
    int y = 20 + 24 * k;
    s.push_back({.name = "Caption" + resultName(k), .kind = K::Label, .caption = caption,
                 .parent = "GroupResult", .geo = {12, y, 40, 18}, .buddy = resultName(k),
                 .bold = k == 9});
    s.push_back({.name = resultName(k), .kind = K::Label, .caption = "0", .parent = "GroupResult",
                 .geo = {56, y, 80, 18}, .bold = k == 9});
  }
  // The row caption has the total of its row, counter 3 * row, as its buddy; columns 1 and 2 start
  // at x = 580 and 640, under the heads d0 and d1.
  for (int row = 0; row < 3; row++) {
    int y = 106 + 24 * row;
    s.push_back({.name = "CounterCaption" + std::to_string(row), .kind = K::Label,
                 .caption = kCounterRows[row], .parent = "GroupTimer", .geo = {440, y, 60, 18},
                 .buddy = counterName(3 * row)});
    for (int col = 0; col < 3; col++)
      s.push_back({.name = counterName(3 * row + col), .kind = K::Label, .caption = "0",
                   .parent = "GroupTimer", .geo = {520 + 60 * col, y, 56, 18}});
  }
  s.push_back({.name = "NoteText", .kind = K::Label, .caption = "", .geo = {0, 0, 0, 0},
               .visible = false});
  return s;
}

}  // namespace

// env_ starts with null pointers for the canvas and the node-text flag and with empty callbacks.
// The body fills them in first and binds the handlers after that, so no event bound here meets a
// half-filled environment.
BenchWindow::BenchWindow(Application& app)
    : Window("bench", "OBBD", 1192, 696, benchControls()),
      app_(app),
      env_{app.wb.dt, app.wb.trees, app.wb.gen, app.wb.rng, nullptr, nullptr, {}, {}},
      bench_(diagram_, view_, env_) {
  env_.canvas = canvas();
  // A pointer to the workbench's own flag, so there is one value and not two copies. The
  // application declares wb before its windows, so the flag outlives this one.
  env_.nodeTextsOn = &app.wb.nodeTextsOn;
  // The bench runs the tree window's generator commands, tails and displays included.
  env_.runGenerator = [this](Generator g) { app_.tree.generatorClick(g); };
  // Sees to it that Edit4Change() runs even when the wanted text is already in the field. With
  // "-1" in Edit4 and "-1" to be shown, setText() would change nothing, so the bench is called
  // directly; with "5" to be shown the field is changed instead.
  env_.showInEdit4 = [this](const std::string& text) {
    Control& edit4 = (*this)["Edit4"];
    if (edit4.text() == text) {
      bench_.Edit4Change(text);
    } else {
      edit4.setText(text);
    }
  };
  (*this)["RichEdit2"].setLines({"Type \"All\"!"});

  // level is copied into the outer and the inner lambda, because the loop variable no longer
  // exists when the button is clicked. k = 0 binds Button7 and Button28 to level 3.
  for (int k = 0; k < 8; k++) {
    int level = 3 + k;
    on(kNextRows[k].next, [this, level] { run([this, level] { bench_.nextClick(level); }); });
    on(kNextRows[k].d, [this, level] { run([this, level] { bench_.dClick(level); }); });
  }
  // The index is read when the event arrives, so the handler gets the item chosen at that moment.
  on("RadioGroup1", [this] {
    run([this] { bench_.RadioGroup1Click((*this)["RadioGroup1"].index()); });
  });
  on("N7bitn2171", [this] { run([this] { bench_.N7bitn2171Click(); }); });
  on("N7bitn2711", [this] { run([this] { bench_.N7bitn2711Click(); }); });
  on("n211", [this] { run([this] { bench_.n211Click(); }); });
  on("n2711", [this] { run([this] { bench_.n2711Click(); }); });
  on("Button13", [this] { run([this] { bench_.Button13Click(); }); });
  on("Button15", [this] { run([this] { bench_.Button15Click(); }); });
  on("Button42", [this] { run([this] { bench_.Button42Click(); }); });
  on("Button32", [this] { run([this] { bench_.Button32Click(); }); });
  on("rand1", [this] { run([this] { bench_.rand1Click(); }); });
  on("D0D01", [this] { run([this] { bench_.D0D01Click(); }); });
  on("D1", [this] { run([this] { bench_.D1Click(); }); });
  on("D2D51", [this] { run([this] { bench_.D2D51Click(); }); });
  on("Symmetry1", [this] { run([this] { bench_.Symmetry1Click(); }); });
  on("istoYesNo1", [this] { run([this] { bench_.istoYesNo1Click(); }); });
  on("Beginning1", [this] { run([this] { bench_.Beginning1Click(); }); });
  on("Do1", [this] { run([this] { bench_.Do1Click(); }); });
  on("End1", [this] { run([this] { bench_.End1Click(); }); });
  on("F11", [this] { run([this] { bench_.F11Click(); }); });
  // A tick is handled like a click, so log, counters and timer state are refreshed after each
  // step. When a step clears timer2On, showView() stops the timer in the same call.
  on("Timer2", [this] { run([this] { bench_.Timer2Timer(); }); });
  on("Edit3", [this] { run([this] { bench_.Edit3Change((*this)["Edit3"].text()); }); });
  on("Edit4", [this] { run([this] { bench_.Edit4Change((*this)["Edit4"].text()); }); });
}

// The handler runs to its end first, so showView() sees the finished state. If it throws,
// showView() is skipped and the controls are not refreshed.
void BenchWindow::run(const std::function<void()>& handler) {
  handler();
  showView();
}

// Sets the controls from diagram_ and view_ without tracking what changed. Code that changes
// either object outside run() must call this itself, or the window goes on showing the old state.
// The texts of Edit3 and Edit4 are not written here, so typing is not disturbed.
void BenchWindow::showView() {
  const Diagram& d = diagram_;
  const BenchView& v = view_;
  for (int k = 0; k < 8; k++) {
    (*this)[kNextRows[k].next].setEnabled(v.nextEnabled[k]);
    (*this)[kNextRows[k].d].setEnabled(v.nextEnabled[k]);
  }
  (*this)["Button13"].setEnabled(v.case0Enabled);
  (*this)["Button15"].setEnabled(v.case1Enabled);
  // Labels 0 to 8 come from the array and label 9, the total, from its own field, so result is not
  // read at index 9.
  for (int k = 0; k < 9; k++) (*this)[resultName(k)].setCaption(std::to_string(v.result[k]));
  (*this)[resultName(9)].setCaption(std::to_string(v.resultTotal));
  for (int k = 0; k < 9; k++) (*this)[counterName(k)].setCaption(std::to_string(v.counters[k]));
  // Lines are replaced only when they differ, so an unchanged log is not set again at every timer
  // step; the table listing is treated the same way.
  if ((*this)["RichEdit1"].lines() != v.log) (*this)["RichEdit1"].setLines(v.log);
  if ((*this)["ListBox1"].lines() != v.drawing.listing) (*this)["ListBox1"].setLines(v.drawing.listing);
  (*this)["LabelD1"].setCaption(std::to_string(v.drawing.d1));
  (*this)["LabelEdit4"].setCaption(v.edit4Label);
  (*this)["GroupTimer"].setVisible(v.timerGroupVisible);
  (*this)["RichEdit2"].setVisible(v.noteVisible);
  (*this)["Timer2"].setTimer(v.timer2On);

  (*this)["RadioGroup1"].setIndex(d.bitsItem);
  (*this)["N7bitn2171"].setChecked(d.fileItem == FileItem::N7bitn2171);
  (*this)["N7bitn2711"].setChecked(d.fileItem == FileItem::N7bitn2711);
  (*this)["n211"].setChecked(d.fileItem == FileItem::n211);
  (*this)["n2711"].setChecked(d.fileItem == FileItem::n2711);
  (*this)["rand1"].setChecked(d.rand1);
  (*this)["D0D01"].setChecked(d.D0D01);
  (*this)["D1"].setChecked(d.D1);
  (*this)["D2D51"].setChecked(d.D2D51);
  (*this)["istoYesNo1"].setChecked(d.istoYesNo1);
  (*this)["F11"].setChecked(d.F11);
}

void BenchWindow::FormShow() {
  run([this] { bench_.FormShow(); });
}

// Goes through run() so that the listing and the d=1 count, which view_ keeps with the drawing,
// follow a repaint.
void BenchWindow::FormPaint() {
  run([this] { bench_.FormPaint(); });
}

// The bench finishes before the board window is closed. This does not go through run(), so the
// controls are not refreshed on the way out.
void BenchWindow::FormClose() {
  bench_.FormClose();
  app_.board.close();
}

// Registers functions, not values: each reads diagram_ when it is called, so the text is current
// at that moment. They hold this, so they must not be called after the window is gone.
void BenchWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  data["levelCount"] = [this] {
    std::string out;
    // The separator goes before each count but the first, so counts 1, 2, 4 read "1 2 4" with no
    // space at either end. All 12 entries are written, zeros included.
    for (int k = 0; k < 12; k++) out += (k ? " " : "") + std::to_string(diagram_.levelCount[k]);
    return out + "\n";
  };
  data["totalNodes"] = [this] { return std::to_string(diagram_.totalNodes); };
  data["flipRow"] = [this] { return std::to_string(diagram_.flipRow); };
  data["nCheck"] = [this] { return std::to_string(diagram_.nCheck); };
  data["nodeA"] = [this] { return std::to_string(diagram_.nodeA); };
  data["nodeB"] = [this] { return std::to_string(diagram_.nodeB); };
  data["parentNode"] = [this] { return std::to_string(diagram_.parentNode); };
  data["alive"] = [this] {
    std::string out;
    // Slot 0 is left out, and nodeSlots is the first index not read. With nodeSlots = 5 and slots
    // 1, 3 and 4 alive the text is 1, 3 and 4 on a line each; with none alive it is empty.
    for (int32_t i = 1; i < diagram_.nodeSlots; i++)
      if (diagram_.alive[i]) out += std::to_string(i) + "\n";
    return out;
  };
}

}  // namespace wb::ui
