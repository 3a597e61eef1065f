/*
 * Lays out and drives the runs page with two panels that share one button grid and one
 * TreeWindowState. RunPanel sends its buttons to RunCommands and its marks to TreeCommands, then
 * shows the matrix, the result log and the verdict of the special row. GeneratorPanel starts
 * generators and series through SeriesCommands. Long runs advance by timer: a pending flag in the
 * state switches the timer in show(), and each tick calls one step command. Both panels need their
 * rows in the window before they are constructed.
 */
#include "ui/model/tree/run_panel.h"

#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// The runs page: a grid of command buttons three wide from (x0, y0), the choices and the
// special row under it, the matrix and the result log on the page's right.
constexpr int x0 = 6, y0 = 6, kButtonW = 140, kStep = 144;
// Cells count row by row from zero: k = 14 is column 2, row 4, so x = 6 + 288 = 294 and y = 6 +
// 104 = 110. The step of 144 leaves 4 pixels between buttons.
Geometry gridCell(int k) { return {x0 + (k % 3) * kStep, y0 + (k / 3) * 26, kButtonW, 24}; }
// Equals 166. The grid's sixth row ends at 6 + 130 + 24 = 160, so a seventh row, from cell 18 on,
// would run into the radio groups unless this moves down.
constexpr int kChoicesY = y0 + 160;        // the three radio groups
constexpr int kLogX = x0 + 3 * kStep + 6;  // the two logs
// The logs take what is left of the page: they start at 6 + 432 + 6 = 444, and 1354 - 444 - 6
// gives a width of 904.
constexpr int kLogW = kPageWidth - kLogX - 6;

// The cell is stored apart from the position in the array, because the grid has a place that this
// table does not fill.
struct RunButton {
  int cell;
  const char* name;
  const char* caption;
};
constexpr RunButton kRunButtons[16] = {{0, "Button82", "0 82"},
                                       {1, "Button85", "conv MA 85"},
                                       {2, "Button94", "VIK 94"},
                                       {3, "Button80", "w m 80"},
                                       {4, "Button81", "r m 81"},
                                       {5, "Button83", "w83"},
                                       {6, "Button88", "w 88"},
                                       {7, "Button98", "98 w4 2"},
                                       {8, "Button99", "99 r4 2"},
                                       {9, "Button92", "r DT 92"},
                                       {10, "Button93", "w DT 93"},
                                       {11, "Button21", "ch s zap 21"},
                                       {12, "Button70", "Check 70"},
                                       {13, "Button76", "ADD"},
                                       {15, "Button75", "1 st PR (2) 75"},
                                       {16, "Button78", "1 st PR (3) 78"}};
// The place kRunButtons leaves free between cells 13 and 15. GeneratorPanel::layout() puts
// Button89 there; giving the number to a run button would stack the two.
constexpr int kDoButtonCell = 14;

}  // namespace

// These items name MATR1 as their menu but do not add it, so whoever collects the rows has to
// supply that menu too.
void RunPanel::menuRows(std::vector<ControlSpec>& v) {
  menuItem(v, "estRECO1", "estRECO", "MATR1", true, true);
  menuItem(v, "estVIK1", "estVIK", "MATR1", true);
  menuItem(v, "estNOT31", "estNOT3", "MATR1", true);
  menuItem(v, "estAmb1", "estAmb", "MATR1", true, true);
}

// Both labels start as X, the same text show() writes while there is no class or verdict. The
// constructor looks them up, so these rows are needed as well as those of layout().
void RunPanel::verdictRows(std::vector<ControlSpec>& v) {
  // The special-row check's class and verdict, under the special row.
  v.push_back({.name = "Label91",
               .kind = K::Label,
               .caption = "X",
               .geo = {x0, kChoicesY + 206, 40, 18},
               .bold = true});
  v.push_back({.name = "Label92",
               .kind = K::Label,
               .caption = "X",
               .geo = {x0 + 46, kChoicesY + 206, 56, 18},
               .bold = true});
}

void RunPanel::layout(std::vector<ControlSpec>& v) {
  for (const RunButton& b : kRunButtons) button(v, b.name, b.caption, "", gridCell(b.cell));
  // The handler casts the index to MaMItem, so the items must keep the order of that enum. The
  // value 1 selects the second item, captioned 2.
  v.push_back({.name = "RadioGroup5",
               .kind = K::RadioGroup,
               .caption = "in MaM",
               .geo = {x0, kChoicesY, kButtonW, 104},
               .items = {"1", "2", "P", "1+22"},
               .value = 1});
  v.push_back({.name = "CheckBox1",
               .kind = K::CheckBox,
               .caption = "v a",
               .geo = {x0, kChoicesY + 110, 48, 20}});
  v.push_back({.name = "CheckBox2",
               .kind = K::CheckBox,
               .caption = "a",
               .geo = {x0 + 54, kChoicesY + 110, 40, 20},
               .checked = true});
  v.push_back({.name = "CheckBox3",
               .kind = K::CheckBox,
               .caption = "v",
               .geo = {x0 + 100, kChoicesY + 110, 40, 20}});
  captioned(v, "sumNOTCaption", "sumNOT=", "sumNOTValue", K::Label, "0", "", x0, kChoicesY + 134,
            64, 60);
  captioned(v, "sumEqtRRCaption", "sumEqtRR=", "sumEqtRRValue", K::Label, "0", "", x0 + kStep,
            kChoicesY + 134, 76, 50);
  // Spans two grid columns, 2 * 144 - 4 = 284 wide, and stops at 290. The third column is taken by
  // RadioGroupGL, which starts at 294 and reaches down to 370.
  v.push_back(
      {.name = "ListBox2", .kind = K::ListBox, .geo = {x0, kChoicesY + 160, 2 * kStep - 4, 40}});
  v.push_back({.name = "RichEdit2", .kind = K::RichList, .geo = {kLogX, y0, kLogW, 316}});
  // The lower log starts at 6 + 322 = 328, 6 pixels under the end of the matrix at 322, and ends
  // at 640, within the page height of 650.
  v.push_back({.name = "RichEdit1", .kind = K::RichList, .geo = {kLogX, y0 + 322, kLogW, 312}});
  // The timer is a row like any other control, which lets the constructor bind its tick by name
  // and show() switch it.
  v.push_back({.name = "Timer1", .kind = K::Timer, .value = 10});
}

RunPanel::RunPanel(Window& window, const TreeWindowState& state, const RunLists& lists,
                   TreeCommands& trees, RunCommands& runs)
    : Panel(window),
      state_(state),
      lists_(lists),
      label91_(control("Label91")),
      label92_(control("Label92")),
      estRECO_(control("estRECO1")),
      estVIK_(control("estVIK1")),
      estNOT3_(control("estNOT31")),
      estAmb_(control("estAmb1")),
      inMaM_(control("RadioGroup5")),
      va_(control("CheckBox1")),
      a_(control("CheckBox2")),
      v_(control("CheckBox3")),
      sumNOT_(control("sumNOTValue")),
      sumEqtRR_(control("sumEqtRRValue")),
      specialRow_(control("ListBox2")),
      matrix_(control("RichEdit2")),
      result_(control("RichEdit1")),
      timer1_(control("Timer1")) {
  // The handlers capture what these references refer to, so trees and runs must outlive the
  // window's bindings. Handlers that capture this also need the panel to stay where it was built.
  TreeCommands& c = trees;
  RunCommands& r = runs;
  // The marks pass the control's checked state to setMark(), except estRECO1, which has a command
  // of its own, toggleNodeTexts(). A tick of Timer1 calls runStep(), the same route a button press
  // takes.
  bind({
      {"Button82", [&r] { r.setUpMatrix(); }},
      {"Button85", [&r] { r.convertTable(); }},
      {"Button94", [&r] { r.removeUnusedColumns(); }},
      {"Button80", [&r] { r.writeMatrix(); }},
      {"Button81", [&r] { r.readMatrix(); }},
      {"Button83", [&r] { r.writeMatrixText(); }},
      {"Button88", [&r] { r.writeMatrixTextPR(); }},
      {"Button98", [&r] { r.writePrSet(); }},
      {"Button99", [&r] { r.readPrSet(); }},
      {"Button92", [&r] { r.readSpecialRow(); }},
      {"Button93", [&r] { r.writeSpecialRow(); }},
      {"Button21", [&r] { r.checkSpecialRow(); }},
      {"Button70", [&r] { r.checkRows(); }},
      {"Button76", [&r] { r.addAnswerColumn(); }},
      {"Button75", [&r] { r.oneStepRun2(); }},
      {"Button78", [&r] { r.oneStepRun3(); }},
      {"Timer1", [&r] { r.runStep(); }},
      {"estRECO1", [this, &c] { c.toggleNodeTexts(estRECO_.checked()); }},
      {"estVIK1", [this, &c] { c.setMark(TreeMark::EstVIK, estVIK_.checked()); }},
      {"estNOT31", [this, &c] { c.setMark(TreeMark::EstNOT3, estNOT3_.checked()); }},
      {"estAmb1", [this, &c] { c.setMark(TreeMark::EstAmb, estAmb_.checked()); }},
      {"RadioGroup5", [this, &c] { c.chooseMatrixInput(static_cast<MaMItem>(inMaM_.index())); }},
      {"CheckBox1", [this, &c] { c.setMark(TreeMark::Va, va_.checked()); }},
      {"CheckBox2", [this, &c] { c.setMark(TreeMark::A, a_.checked()); }},
      {"CheckBox3", [this, &c] { c.setMark(TreeMark::V, v_.checked()); }},
  });
}

void RunPanel::show() {
  const TreeWindowSettings& set = state_.settings;
  const TreeWindowShown& sh = state_.shown;
  showText(label91_, numOrX(sh.cornerNumber));
  // Three outcomes from an optional bool: unset gives X, true gives NOT! and false gives OK!. The
  // inner test reads the value only after the outer one found it set.
  showText(label92_, sh.testNOT ? (*sh.testNOT ? "NOT!" : "OK!") : "X");
  estRECO_.setChecked(set.estRECO);
  estVIK_.setChecked(set.estVIK);
  estNOT3_.setChecked(set.estNOT3);
  estAmb_.setChecked(set.estAmb);
  inMaM_.setIndex(static_cast<int>(set.inMaM));
  va_.setChecked(set.va);
  a_.setChecked(set.a);
  v_.setChecked(set.v);
  showText(sumNOT_, num(sh.sumNOT));
  showText(sumEqtRR_, num(sh.sumEqtRR));
  if (sh.specialRowListed &&
      (specialRow_.lines().empty() || specialRow_.lines()[0] != lists_.specialRow))
    specialRow_.setLine(0, lists_.specialRow);
  showLines(matrix_, lists_.matrix);
  showLog(result_, lists_.result);
  // This closes the loop of a run: a tick calls runStep(), the state changes, and the next show()
  // keeps the timer going or stops it according to runPending.
  timer1_.setTimer(sh.runPending);
}

// Four items go to the MATR1 menu, which this function does not add; the two N**2 menus are added
// here, each ahead of its items.
void GeneratorPanel::menuRows(std::vector<ControlSpec>& v) {
  menuItem(v, "Timer1en1", "T1->en post PR (iR=2)", "MATR1");
  menuItem(v, "Timer2en1", "T2->en post 256 PR (iR=3)", "MATR1");
  menuItem(v, "StopSeries1", "Stop series", "MATR1");
  menuItem(v, "LearningSeries1", "Learning series", "MATR1");
  v.push_back({.name = "NN2Menu", .kind = K::Menu, .caption = "N**2"});
  // The first entry spells out std::pair so that the element type of the list can be deduced; the
  // plain braces after it convert to that type. The names have to match the constructor's list,
  // where N2 is the entry for 128.
  for (auto [name, caption] : {std::pair{"Nsqrt1", "N sqrt 16"},
                               {"Nsqrt321", "N sqrt 32"},
                               {"Nsqrt641", "N sqrt 64"},
                               {"N2", "N sqrt 128"},
                               {"Nsqrt2561", "N sqrt 256"},
                               {"Nsqrt5121", "N sqrt 512"},
                               {"Nsqrt10241", "N sqrt 1024"},
                               {"Nsqrt20481", "N sqrt 2048"},
                               {"cteporst1", "cteporst"}})
    menuItem(v, name, caption, "NN2Menu");
  v.push_back({.name = "pNN2Menu", .kind = K::Menu, .caption = "p N**2"});
  for (auto [name, caption] :
       {std::pair{"N641", "6- 64"}, {"N91281", "7-128"}, {"N82561", "8-256"}, {"N95121", "9-512"}})
    menuItem(v, name, caption, "pNN2Menu");
}

void GeneratorPanel::layout(std::vector<ControlSpec>& v) {
  button(v, "Button89", "DO 89", "", gridCell(kDoButtonCell));
  // Stands in the second column, beside the group of RunPanel at the same height. Its index is
  // cast to RunChoice, so the item order must follow that enum.
  v.push_back({.name = "RadioGroup3",
               .kind = K::RadioGroup,
               .caption = "iRRab (3)",
               .geo = {x0 + kStep, kChoicesY, kButtonW, 104},
               .items = {"Pok tRR", "Pok 256 tRR", "Pok PRod", "Pok 256 PRog"},
               .value = 0});
  // Nine items, hence the height of 204 against 104 for the other groups. The index is cast to
  // SeriesTable: 3, for example, is the item captioned 64.
  v.push_back({.name = "RadioGroupGL",
               .kind = K::RadioGroup,
               .caption = "GL",
               .geo = {x0 + 2 * kStep, kChoicesY, kButtonW, 204},
               .items = {"", "16", "32", "64", "128", "256", "512", "1024", "2048"},
               .itemNames = {"cteporst"},
               .value = 0});
  v.push_back({.name = "Timer2", .kind = K::Timer, .value = 10});
}

GeneratorPanel::GeneratorPanel(Window& window, const TreeWindowState& state, TreeCommands& trees,
                               SeriesCommands& series)
    : Panel(window),
      state_(state),
      iRRab_(control("RadioGroup3")),
      gl_(control("RadioGroupGL")),
      timer2_(control("Timer2")) {
  SeriesCommands& s = series;
  TreeCommands& c = trees;
  // Pairs each menu item's name with its Generator value. The names repeat those in menuRows(),
  // and an item added there needs an entry here to get a handler.
  for (auto [name, g] : {std::pair{"Nsqrt1", Generator::Nsqrt16},
                         {"Nsqrt321", Generator::Nsqrt32},
                         {"Nsqrt641", Generator::Nsqrt64},
                         {"N2", Generator::Nsqrt128},
                         {"Nsqrt2561", Generator::Nsqrt256},
                         {"Nsqrt5121", Generator::Nsqrt512},
                         {"Nsqrt10241", Generator::Nsqrt1024},
                         {"Nsqrt20481", Generator::Nsqrt2048},
                         {"cteporst1", Generator::cteporst},
                         {"N641", Generator::N64},
                         {"N91281", Generator::N128},
                         {"N82561", Generator::N256},
                         {"N95121", Generator::N512}}) {
    // The handler runs long after this iteration has ended, so it captures a copy of the value and
    // not the loop's own variable.
    const Generator gen = g;
    window.bind(name, [&s, gen] { s.runGenerator(gen); });
  }
  bind({
      {"Timer1en1", [&s] { s.startOneStepRun(); }},
      {"Timer2en1", [&s] { s.startSeries(); }},
      {"StopSeries1", [&s] { s.stopSeries(); }},
      {"LearningSeries1",
       [this, &s] {
         // The work object lives in the handler, so learningSeries() may use the pointer only
         // until it returns and must not keep it for a later step.
         LongWork work = longWork("Learning series");
         s.learningSeries(&work);
       }},
      {"Button89", [&s] { s.startFromButton(); }},
      {"Timer2", [&s] { s.seriesStep(); }},
      {"RadioGroup3", [this, &c] { c.chooseRun(static_cast<RunChoice>(iRRab_.index())); }},
      {"RadioGroupGL", [this, &s] { s.chooseTable(static_cast<SeriesTable>(gl_.index())); }},
  });
}

// Reads the state and calls no command. Timer2 follows seriesPending just as Timer1 follows
// runPending, so the two timers are switched independently of each other.
void GeneratorPanel::show() {
  iRRab_.setIndex(static_cast<int>(state_.settings.iRRab));
  gl_.setIndex(static_cast<int>(state_.settings.gl));
  timer2_.setTimer(state_.shown.seriesPending);
}

}  // namespace wb::ui
