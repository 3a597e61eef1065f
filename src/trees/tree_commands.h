#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/random_registers.h"
#include "bittable/table_edits.h"
#include "bittable/table_listing.h"
#include "core/messages.h"
#include "core/rng.h"
#include "trees/one_step_run.h"
#include "trees/tree_conversion.h"
#include "trees/tree_growing.h"
#include "trees/tree_store.h"
#include "trees/tree_view.h"
#include "trees/tree_walk.h"
#include "trees/tree_window_state.h"

namespace wb {

// What the tree window does in the bit-table window: its "ZANESTI" runs the
// random-register entry there, and its rule group sets the twin group there. Empty
// functions do nothing.
struct TreeLinks {
  std::function<void()> fillRandomTable;
  std::function<void(int)> chooseTableRule;
};

// Everything the tree window's commands work on.
struct TreeEnv {
  BitTable& dt;
  TreeStore& trees;
  TreeSettings& settings;
  ColumnStats& stats;      // column statistics of the last table view
  Correlation& an;         // GGG3
  TreeDecoding& decoding;  // colState and NumTr
  Rng& rng;
  TreeStats& treeStats;      // D0, D1, record statistics, walk counts, inner counts
  WalkSettings& walk;        // kTRmax, kTstrob, viewRecords, quietRun
  TableOperands& ops;        // i0, i1, Nmno
  RunState& run;             // the one-step runs
  RunLists& lists;           // matrix list, result list, special row
  RegisterState& registers;  // ppor of the random registers
  Messages& messages;
  TreeLinks& links;
};

// Numbers typed into the tree window's fields that only set a value: "ppor=",
// "Nmno=", "GGG3=", "NGLEV=", "I0=", "I1=", "kOk=", "GR1=", the field of "testest.h",
// "kTstrob=", the column operands "i0=" and "i1=", and "Iobr=".
enum class TreeNumber {
  Ppor,
  Nmno,
  GGG3,
  NGLEV,
  I0,
  I1,
  kOk,
  GR1,
  Testest,
  KTstrob,
  I0Column,
  I1Column,
  Iobr
};

// Check marks of the menus "PAR", "I0" and "MATR" and the check boxes "v a", "a", "v".
enum class TreeMark { IasPAR, IesAbB, IesBbA, IesdAB, TestNEBR, EstVIK, EstNOT3, EstAmb, Va, A, V };

// The tree window's commands on its trees: the triangle and its navigation, the
// example trees, the conversions between treein and the record list, the record walk,
// the statistics, the stored trees, the record view and the path of a slot; and the
// settings typed into the window's fields.
class TreeCommands {
 public:
  TreeCommands(TreeEnv env, TreeWindowState& state)
      : e_(env), set_(state.settings), sh_(state.shown) {}

  // Opening: the settings and check marks of a fresh window, an empty table, treein drawn.
  void open();

  // File -> "Export DOT" -> the grown tree or treein: that tree written to path as
  // Graphviz DOT, slot for slot; the status bar says what was written or what failed.
  // Nothing when there is no path (the dialog was cancelled).
  void exportDot(ShownTree which, const std::optional<std::string>& path);
  // The caption of that item: the tree's name and the nodes its file would hold.
  std::string dotCaption(ShownTree which) const;

  // "Export JSON..." and "Export text...": the tree "Vi tree" names as JSON or as
  // indented text (tree_export.h), with the rows of the table reaching each node; the
  // status bar says what was written or what failed. Nothing without a path.
  void exportJson(const std::optional<std::string>& path);
  void exportText(const std::optional<std::string>& path);

  // "k-fold" and "Leave-one-out": the decoding evaluated on the table (grown again for
  // each fold with NLEV, the analysis flags and "Majority leaves"); the report goes to
  // the log and stays for `data evaluation`, the summary to the status bar. `work`
  // shows the progress and may stop it after a fold.
  void evaluate(bool leaveOneOut, LongWork* work);
  void chooseFolds(int32_t k) { set_.evalFolds = k; }  // "k = 3" .. "k = 20"
  void newFolds() { set_.evalSeed++; }                 // "New folds": the next seed

  void drawTreein();       // "treein 1"
  void drawTree();         // "tree 2"
  void drawTreeinPlain();  // "Sh tR 65": node texts off, no counts or level labels
  void clearTrees();       // "A=0"
  // Navigation: the new top node; drawn from the record list when `fromRecords`, else
  // as the view flag says.
  void navigate(int64_t rootNom, bool fromRecords);
  void goUp();                                // "-"
  void goDown(int levels, int32_t branch);    // the digit buttons (from the records)
  void goChild(int branch);                   // "+" and "+" (1 level, as the view flag says)
  void goTop();                               // "=0"
  void typeRootNom(const std::string& text);  // "rootNom="
  // "1", "4", "R15", ...: the example into treein, drawn; the status bar sums it up.
  void loadExample(ExampleTree which);

  void copyTreeToTreein();    // "treein=tree+TT0"
  void classifyWithTreein();  // "nah ttes 18": the copy, then the rows classified
  void treeinToRecords();     // "trin -> tRR 52"
  void recordsToTriangle();   // "tRR -> trin 67"
  void readRecords();         // "r tR 77"
  void writeRecords();        // "w tR 24"
  void clearRecords();        // "N=0"
  void walkRecords();         // "pos DEREV 66"
  void resetPendingTree();    // "RA (P) 68"
  void resetTreeAndCount();   // "RASH 10"
  void countInnerNodes();     // "op tr 47"
  void showSlotPath();        // "x53"
  void countSlotRows();       // "Button61"
  void showStoredTree();      // "Show 19"
  void testStoredTrees();     // "test tr 20"
  void showRecord();          // the record view of record OO ("Button71")

  // Settings typed into their fields or set by their up-downs.
  void typeNumber(TreeNumber which, const std::string& text);
  void typeNLEV(const std::string& text);      // "NLEV="
  void stepNLEV(int position);                 // its up-down
  void typeIntre(const std::string& text);     // "intre="
  void stepIntre(int position);                // its up-down, then "Show 19"
  void typeKTRmax(const std::string& text);    // "kTRmax"
  void stepKTRmax(int position);               // its up-down, then "pos DEREV 66"
  void typeOO(const std::string& text);        // the field beside "OO=", then the record view
  void stepOO(int position);                   // its up-down, then the record view
  void typePathSlot(const std::string& text);  // the slot field of "x53"
  void typeTableSize(bool columns, const std::string& text);  // "RAZz-1" / "nra"
  void toggleNodeTexts(bool checked);                         // "estRECO"
  void chooseRule(int item);  // "Занесение случайных", and its twin
  // "Vi tree": the array chosen is drawn as "treein 1" or "tree 2" draws it, so the
  // group still names the array drawn last.
  void chooseShownTree(ShownTree which) {
    if (which == ShownTree::Tree)
      drawTree();
    else
      drawTreein();
  }
  void chooseMatrixInput(MaMItem item) { set_.inMaM = item; }  // "in MaM"
  void chooseRun(RunChoice run) { set_.iRRab = run; }          // "iRRab (3)"
  // Check marks and check boxes that only keep their state for the commands that read them.
  void setMark(TreeMark which, bool on);

  // The record statistics as they stand, kept as shown (Nddd too when `withNddd`).
  void noteRecordStats(bool withNddd);
  // "Pok dt": the column statistics of the table and its listing as it stands now (a
  // command may change the table after listing it; the list keeps this listing).
  void listTable();
  // "9": the statistics line of the last listing, as it stands now.
  void makeStatsLine();

 private:
  // The status-bar note of a NLEV the tree growing takes as another.
  void noteNLEV();
  void drawFromRecordsOrTreein();
  void resetTree(bool pending);
  void setIntre(int32_t value, bool showIt);
  void setKTRmax(int32_t value, bool showIt);
  void askDrawing(TriangleDrawing drawing);
  TreeEnv e_;
  TreeWindowSettings& set_;
  TreeWindowShown& sh_;
};

}  // namespace wb
