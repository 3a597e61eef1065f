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
#include "trees/tree_walk.h"
#include "trees/tree_window_view.h"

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
  ColumnStats& stats;       // column statistics of the last table view
  Correlation& an;          // GGG3
  TreeDecoding& decoding;   // colState and NumTr
  Rng& rng;
  TreeStats& treeStats;     // D0, D1, record statistics, walk counts, inner counts
  WalkSettings& walk;       // kTRmax, kTstrob, viewRecords, quietRun
  TableOperands& ops;       // i0, i1, Nmno
  RunState& run;            // the one-step runs
  RunLists& lists;          // matrix list, result list, special row
  RegisterState& registers; // ppor of the random registers
  Messages& messages;
  TreeLinks& links;
};

// The tree window's commands on its trees: the triangle and its navigation, the
// example trees, the conversions between treein and the record list, the record walk,
// the statistics, the stored trees, the record view and the path of a slot; and the
// settings typed into the window's fields.
class TreeCommands {
 public:
  TreeCommands(TreeEnv env, TreeWindowView& view) : e_(env), v_(view) {}

  // Opening: the settings and check marks of a fresh window, an empty table, treein drawn.
  void open();

  // "Export DOT...": the tree the triangle shows ("Vi tree": treein or tree) written to
  // path as Graphviz DOT, slot for slot; the status bar says what was written or what
  // failed. Nothing when there is no path (the dialog was cancelled).
  void exportDot(const std::optional<std::string>& path);

  void drawTreein();       // "treein 1"
  void drawTree();         // "tree 2"
  void drawTreeinPlain();  // "Sh tR 65": node texts off, no counts or level labels
  void clearTrees();       // "A=0"
  // Navigation: the new top node; drawn from the record list when `fromRecords`, else
  // as the view flag says.
  void navigate(int64_t rootNom, bool fromRecords);
  void goUp();                            // "-"
  void goDown(int levels, int32_t branch);  // the digit buttons (from the records)
  void goChild(int branch);               // "+" and "+" (1 level, as the view flag says)
  void goTop();                           // "=0"
  void typeRootNom(const std::string& text);  // Edit76
  void loadExample(ExampleTree which);    // "1", "4", "R15", ...

  void copyTreeToTreein();   // "treein=tree+TT0"
  void classifyWithTreein(); // "nah ttes 18": the copy, then the rows classified
  void treeinToRecords();    // "trin -> tRR 52"
  void recordsToTriangle();  // "tRR -> trin 67"
  void readRecords();        // "r tR 77"
  void writeRecords();       // "w tR 24"
  void clearRecords();       // "N=0"
  void walkRecords();        // "pos DEREV 66"
  void resetPendingTree();   // "RA (P) 68"
  void resetTreeAndCount();  // "RASH 10"
  void countInnerNodes();    // "op tr 47"
  void showSlotPath();       // "x53"
  void countSlotRows();      // "Button61"
  void showStoredTree();     // "Show 19"
  void testStoredTrees();    // "test tr 20"
  void showRecord();         // the record view of record OO

  // Settings typed into their fields or set by their up-downs.
  void typeSetting(std::string& field, int32_t& value, const std::string& text);
  void typeNLEV(const std::string& text);   // Edit70
  void stepNLEV(int position);              // UpDown2
  void typeIntre(const std::string& text);  // Edit72
  void stepIntre(int position);             // UpDown1, then "Show 19"
  void typeKTRmax(const std::string& text);  // Edit81
  void stepKTRmax(int position);             // UpDown4, then "pos DEREV 66"
  void typeOO(const std::string& text);      // Edit80, then the record view
  void stepOO(int position);                 // UpDown3, then the record view
  void typeIobr(const std::string& text);    // Edit84
  void typeStrobe(const std::string& text);  // Edit79: kTstrob
  void typeI0(const std::string& text);      // Edit73: the column operand i0
  void typeI1(const std::string& text);      // Edit74: the column operand i1
  void typeTableSize(bool columns, const std::string& text);  // Edit64 / Edit65
  void toggleNodeTexts(bool checked);        // "estRECO"
  void chooseRule(int item);                 // "Занесение случайных", and its twin

  // Shown by several commands of the window.
  void showRecordStats(bool withNddd);
  void showColumns();  // Label100: RAZz0 - 1
  void tableView();    // "Pok dt"
  void statsLine();    // "9"

 private:
  void redraw();
  void resetTree(bool pending);
  TreeEnv e_;
  TreeWindowView& v_;
};

}  // namespace wb
