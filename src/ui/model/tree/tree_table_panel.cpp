/*
 * Describes the controls for the bit table and connects them to the commands that change it. The
 * static functions append control rows for the menus and the page; the constructor then finds
 * those controls by name and binds their events to TreeCommands or TreeTableCommands. Handlers
 * only pass on what was typed or chosen, and show() brings the results back from the table, the
 * tree store and the window state. A control's name has to be spelled alike in its row, in the
 * constructor and in the binding.
 */
#include "ui/model/tree/tree_table_panel.h"

#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {
using K = ControlKind;
}  // namespace

// Each menu row is pushed before its items, which name it as their parent in the last string
// argument. The extra true on "testNEBR1" goes with its use as a check mark: the constructor's
// handler reads checked() and show() sets it.
void TreeTablePanel::menuRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "I01", .kind = K::Menu, .caption = "I0"});
  menuItem(v, "chekcol1", "chek col", "I01");
  menuItem(v, "delI1raws1", "del I1 raws", "I01");
  menuItem(v, "delrawnra1", "del raw I0 (nra)", "I01");
  menuItem(v, "delcolRAZz1", "del col (RAZz)", "I01");
  menuItem(v, "addd111", "add d1=0", "I01");
  menuItem(v, "testNEBR1", "test NE BR", "I01", true);
  v.push_back({.name = "rand1", .kind = K::Menu, .caption = "rand ()"});
  menuItem(v, "ALLrand1", "ALL rand()", "rand1");
  menuItem(v, "r1", "1 bit exch", "rand1");
  menuItem(v, "i0colNOT1", "i0 col - NOT", "rand1");
  v.push_back({.name = "MATR1", .kind = K::Menu, .caption = "MATR"});
  menuItem(v, "N0111", "dt[1][1]=!", "MATR1");
  menuItem(v, "mkrand1", "mk rand", "MATR1");
}

void TreeTablePanel::statsButtonRow(std::vector<ControlSpec>& v) {
  button(v, "Button9", "9", "", {274, 30, 76, 24});
}

void TreeTablePanel::layout(std::vector<ControlSpec>& v) {
  v.push_back({.name = "ListBox1", .kind = K::ListBox, .geo = {6, 4, 262, 396}});
  captioned(v, "Edit64Caption", "RAZz-1", "Edit64", K::Edit, "16", "", 6, 406, 50, 50);
  captioned(v, "Label100Caption", "RAZz0-1", "Label100", K::Label, "16", "", 118, 406, 56, 40);
  captioned(v, "Edit66Caption", "9:", "Edit66", K::Edit, "", "", 6, 434, 20, 1248);
  button(v, "Button8", "Pok dt", "", {274, 4, 76, 24});
  button(v, "Button84", "Pok 2", "", {356, 4, 76, 24});
  button(v, "Button6", "ZANESTI", "", {356, 30, 76, 24});
  v.push_back({.name = "RadioGroup1",
               .kind = K::RadioGroup,
               .caption = "Занесение случайных",
               .geo = {274, 60, 158, 112},
               .items = {"Вер. = 0.5", "Вер р - 1-р", "Вер р - p+0.1", "Вер 1-p-0.1 - 1-р"},
               .value = 0});
}

// Positions inside "GroupBox5" count from the group's own corner: the children start at x 8 while
// the group itself stands at 438.
void TreeTablePanel::columnRows(std::vector<ControlSpec>& v) {
  v.push_back(
      {.name = "GroupBox5", .kind = K::Group, .caption = "i0^i1", .geo = {438, 4, 220, 232}});
  captioned(v, "i0Caption", "i0=", "Edit73", K::Edit, "0", "GroupBox5", 8, 18, 24, 50);
  captioned(v, "i1Caption", "i1=", "Edit74", K::Edit, "0", "GroupBox5", 112, 18, 24, 50);
  const char* columnButtons[10][2] = {{"Button26", "0=0^1 26"},  {"Button11", "1=1^0 11"},
                                      {"Button59", "0=!0 59"},   {"Button60", "1=!1 60"},
                                      {"Button46", "R+ 0*1"},    {"Button28", "R-- 28"},
                                      {"Button57", "+ 0 57"},    {"Button29", "- 0 29"},
                                      {"Button62", "3 v od 62"}, {"Button10", "RASH 10"}};
  // Two buttons a row: even k goes left, odd k right. For k = 3, "Button60" lands at x 8 + 104 =
  // 112 and y 46 + 26 = 72. The last row starts at 150 and ends at 174, just above "Panel1" at
  // 180, so another pair would need that label moved. The last argument is false for "Button10"
  // alone.
  for (int k = 0; k < 10; k++)
    button(v, columnButtons[k][0], columnButtons[k][1], "GroupBox5",
           {8 + (k % 2) * 104, 46 + (k / 2) * 26, 100, 24}, k != 9);
  v.push_back({.name = "Panel1",
               .kind = K::Label,
               .caption = "",
               .parent = "GroupBox5",
               .geo = {8, 180, 204, 40}});
}

// Needs the rows of the static functions to be turned into controls first, as the members are
// references found by name.
TreeTablePanel::TreeTablePanel(Window& window, const BitTable& dt, const TreeStore& trees,
                               const TreeWindowState& state, TreeCommands& commands,
                               TreeTableCommands& table)
    : Panel(window),
      dt_(dt),
      trees_(trees),
      state_(state),
      columns_(control("Edit64")),
      label100_(control("Label100")),
      list_(control("ListBox1")),
      statsLine_(control("Edit66")),
      rule_(control("RadioGroup1")),
      i0_(control("Edit73"), state.shown.i0),
      i1_(control("Edit74"), state.shown.i1),
      panel1_(control("Panel1")),
      testNEBR_(control("testNEBR1")) {
  // The lambdas capture these references, which stand for the command objects themselves and not
  // for the constructor's parameters. The command objects must therefore outlive the panel's
  // bindings.
  TreeCommands& c = commands;
  TreeTableCommands& t = table;
  Control& edit73 = control("Edit73");
  Control& edit74 = control("Edit74");
  bind({
      {"Edit64", [this, &c] { c.typeTableSize(true, columns_.text()); }},
      {"Edit73", [&c, &edit73] { c.typeNumber(TreeNumber::I0Column, edit73.text()); }},
      {"Edit74", [&c, &edit74] { c.typeNumber(TreeNumber::I1Column, edit74.text()); }},
      {"RadioGroup1", [this, &c] { c.chooseRule(rule_.index()); }},
      {"testNEBR1", [this, &c] { c.setMark(TreeMark::TestNEBR, testNEBR_.checked()); }},
      {"Button8", [&t] { t.listTable(); }},
      {"Button84", [&t] { t.workTableView(); }},
      {"Button9", [&t] { t.makeStatsLine(); }},
      {"Button6", [&t] { t.enterRandomRegisters(); }},
      {"Button26", [&t] { t.xorI0WithI1(); }},
      {"Button11", [&t] { t.xorI1WithI0(); }},
      {"Button59", [&t] { t.negateI0(); }},
      {"Button60", [&t] { t.negateI1(); }},
      {"Button46", [&t] { t.appendI0AndI1(); }},
      {"Button28", [&t] { t.dropLastColumn(); }},
      {"Button57", [&t] { t.insertOnesAtI0(); }},
      {"Button29", [&t] { t.deleteColumnI0(); }},
      {"Button62",
       [this, &t] {
         // Lives on the stack for exactly the length of the sweep, which gets its address;
         // pairSweep must not keep the pointer.
         LongWork work = longWork("3 v od 62");
         t.pairSweep(&work);
       }},
      {"Button10", [&c] { c.resetTreeAndCount(); }},
      {"chekcol1", [&t] { t.countOnesInI0(); }},
      {"delI1raws1", [&t] { t.deleteRandomRows(); }},
      {"delrawnra1", [&t] { t.keepRowI0(); }},
      {"delcolRAZz1", [&t] { t.deleteColumnAtI0(); }},
      {"addd111", [&t] { t.appendZeroColumn(); }},
      {"ALLrand1", [&t] { t.randomColumns(); }},
      {"r1", [&t] { t.swapClasses(); }},
      {"i0colNOT1", [&t] { t.negateColumnI0(); }},
      {"N0111", [&t] { t.negateCell11(); }},
      {"mkrand1", [&t] { t.randomClasses(); }},
      {"Button22", [&t] { t.negateCell40(); }},
  });
}

void TreeTablePanel::show() {
  const TreeWindowShown& sh = state_.shown;
  // Widened before the subtraction so that RAZz = 0 gives -1 instead of wrapping; 17 gives 16.
  showNumber(columns_, static_cast<int64_t>(dt_.RAZz) - 1);
  showText(label100_, num(int64_t{trees_.RAZz0} - 1));
  showListing(list_, sh.table, listShown_);
  // Writes the line only when a new one has appeared since this panel's own mark, so other
  // refreshes leave the edit box as it is.
  if (sh.statsLine.shownSince(statsLinesSeen_)) {
    showText(statsLine_, sh.statsLine.value);
  }
  rule_.setIndex(state_.settings.randomRule);
  i0_.show();
  i1_.show();
  // Without counts the label keeps its last text. With 20 before and 17 after, the first half
  // reads "20  17  -3": a negative difference means the tree lost inner nodes. The second half
  // does the same for the counts without leaves.
  if (const std::optional<InnerCountsShown>& n = sh.innerCounts)
    showText(panel1_, num(n->before) + "  " + num(n->after) + "  " + num(n->after - n->before) +
                          "    " + num(n->noLeafBefore) + "  " + num(n->noLeafAfter) + "  " +
                          num(n->noLeafAfter - n->noLeafBefore));
  testNEBR_.setChecked(state_.settings.testNEBR);
}

}  // namespace wb::ui
