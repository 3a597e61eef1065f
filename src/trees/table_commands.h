#pragma once
#include <optional>
#include <string>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/random_registers.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_state.h"
#include "trees/tree_growing.h"
#include "trees/tree_store.h"

namespace wb {

// The tables the bit-table window works on.
struct TableEnv {
  BitTable& dt;
  ColumnStats& stats;
  Correlation& an;
  TreeDecoding& decoding;
  TreeStore& trees;
  TreeSettings& settings;
  const RegisterState& registers;
  TableWindowState& window;  // the window's settings and what its commands last showed
};

// The commands of the bit-table window: its sizes, listing, statistics and files, the
// correlation analysis and the tree decoding with its tree files.
class TableCommands {
 public:
  explicit TableCommands(TableEnv env)
      : e_(env), set_(env.window.settings), sh_(env.window.shown) {}

  // Opening: "is ZAP" and "If RAND" checked, the rule group on its third item, ppor
  // shown beside "ppor=" and GGG3 beside "GGG33=" (the radio groups and the other
  // fields show their values).
  void open();

  void typeBitCount(const std::string& text);  // "RAZz=": RAZz = value + 1
  void typeRowCount(const std::string& text);  // "nra="
  void doubleRows();                           // "*2"
  void halveRows();                            // "/2"
  void clearRows();                            // "nra = 0": the list emptied
  void typeNNac(const std::string& text);      // "NNac="
  void listTable();                            // "пок dt0n  3"
  void makeStatsTexts();                       // "Вер. опред 10"
  void makeStatsTextsThenList();               // menu "Ver. opred."
  void saveTable();                            // "Wr DT"
  void loadTable();                            // "Re DT"
  // "Export table..." and "Import table...": the table to or from a CSV, ARFF (or, out
  // only, LibSVM) file; the status bar says what happened. No path: nothing happens.
  void exportTable(const std::optional<std::string>& path);
  void importTable(const std::optional<std::string>& path);

  void chooseCorrection(int item);                                    // "Есть \"корр.\""
  void choosePositivesOnly(int item);                                 // "Есть 1/2"
  void typeGGG3(const std::string& text);                             // "GGG3="
  void toggleSaveStats() { set_.isZAP = !set_.isZAP; }                // "is ZAP"
  void toggleAlignedRows() { set_.alignedRows = !set_.alignedRows; }  // "Aligned rows"
  // "Расшифровать 22": ranks the columns (saving the statistics with "is ZAP"); the
  // chart of the scores, the best column for "Nvih=", then the statistics texts.
  void rankColumns();
  // "Rashifr |2|": scores the saved statistics of a 723-column table.
  void scoreStoredAnalysis();
  void showIverHistogram();  // "qhust 15"

  void typeNLEV(const std::string& text);  // "NLEV="
  // "Majority leaves": toggles whether the decoding gives nodes left pending at NLEV the
  // majority class of their rows.
  void toggleMajorityLeaves() { e_.settings.majorityLeaves = !e_.settings.majorityLeaves; }
  void decodeTree();  // "RASHIFR DEREVO (6)"
  void saveTree();    // "WR +1 18"
  void loadTree();    // "RE Numtr 19"

 private:
  void noteNvih(int ranks);
  TableEnv e_;
  TableWindowSettings& set_;
  TableWindowShown& sh_;
};

}  // namespace wb
