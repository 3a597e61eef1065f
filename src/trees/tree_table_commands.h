#pragma once
#include <cstdint>

#include "core/progress.h"
#include "trees/tree_commands.h"

namespace wb {

// The tree window's list made current after a command: the table it listed last (the
// bit table or the work table) as it now is.
void followTreeListing(const BitTable& dt, const BitTable& dt2, TreeWindowShown& shown);

// The tree window's commands on the bit table: its files under XXX/data/, the column
// commands on i0 and i1, the row and cell commands of the menus "I0", "rand ()" and
// "MATR", and the pair sweep.
class TreeTableCommands {
 public:
  TreeTableCommands(TreeEnv env, TreeWindowState& state, TreeCommands& trees)
      : e_(env), set_(state.settings), sh_(state.shown), trees_(trees) {}

  void listTable() { trees_.listTable(); }          // "Pok dt"
  void workTableView();                             // "Pok 2": the work table dt2
  void makeStatsLine() { trees_.makeStatsLine(); }  // "9"
  void listTableAndStats();                         // "Pok dt", then "9"
  void readTable();                                 // "R 14"
  void writeTable();                                // "W 13"
  void writeTable2();                               // "n 90"

  void xorI0WithI1();     // "0=0^1 26"
  void xorI1WithI0();     // "1=1^0 11"
  void negateI0();        // "0=!0 59", then "Pok dt" and "pos DEREV 66"
  void negateI1();        // "1=!1 60", likewise
  void appendI0AndI1();   // "R+ 0*1"
  void dropLastColumn();  // "R-- 28"
  void insertOnesAtI0();  // "+ 0 57", then "Pok dt" and "pos DEREV 66"
  void deleteColumnI0();  // "- 0 29", likewise
  // "3 v od 62". With `work`, the sweep shows its pairs done in the status bar while it
  // runs long and stops between rows of pairs when asked (the table then holds the
  // pairs done; the status bar says how far it came).
  void pairSweep(LongWork* work = nullptr);

  void countOnesInI0();         // "chek col"
  void deleteRandomRows();      // "del I1 raws"
  void keepRowI0();             // "del raw I0 (nra)"
  void deleteColumnAtI0();      // "del col (RAZz)"
  void appendZeroColumn();      // "add d1=0"
  void randomColumns();         // "ALL rand()"
  void swapClasses();           // "1 bit exch"
  void negateColumnI0();        // "i0 col - NOT"
  void negateCell11();          // "dt[1][1]=!"
  void randomClasses();         // "mk rand"
  void negateCell40();          // "3=!3"
  void enterRandomRegisters();  // "ZANESTI"

 private:
  // After a column command that changed the table: the table listed (unless a one-step
  // run is quiet, or always when `thenWalk`), and with `thenWalk` the walk.
  void afterColumnEdit(bool changed, bool thenWalk);
  TreeEnv e_;
  TreeWindowSettings& set_;
  TreeWindowShown& sh_;
  TreeCommands& trees_;
};

}  // namespace wb
