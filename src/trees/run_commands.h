#pragma once
#include <cstdint>

#include "trees/tree_commands.h"
#include "trees/tree_table_commands.h"

namespace wb {

// The tree window's transform matrix, PR set, checks of the record tree and one-step
// runs, with what each shows afterwards.
class RunCommands {
 public:
  // nBits and bitOrder are the generators' (read by "0 82"); seriesOn is the
  // leave-one-out series' flag: a finished run starts the series timer while it is set.
  RunCommands(TreeEnv env, TreeWindowState& state, TreeCommands& trees, TreeTableCommands& table,
              const int32_t& nBits, const std::array<int16_t, 16>& bitOrder, const bool& seriesOn)
      : e_(env),
        set_(state.settings),
        sh_(state.shown),
        trees_(trees),
        table_(table),
        nBits_(nBits),
        bitOrder_(bitOrder),
        seriesOn_(seriesOn) {}

  void setUpMatrix();          // "0 82": MaM by "in MaM", then "w m 80"
  void convertTable();         // "conv MA 85"
  void writeMatrix();          // "w m 80", then "w83"
  void readMatrix();           // "r m 81"
  void writeMatrixText();      // "w83"
  void writeMatrixTextPR();    // "w 88"
  void writePrSet();           // "98 w4 2"
  void readPrSet();            // "99 r4 2"
  void readSpecialRow();       // "r DT 92"
  void writeSpecialRow();      // "w DT 93", then "r DT 92"
  void checkSpecialRow();      // "ch s zap 21"
  void checkRows();            // "Check 70"
  void addAnswerColumn();      // "ADD", then "RASH 10" and "pos DEREV 66"
  void removeUnusedColumns();  // "VIK 94"
  void oneStepRun2();          // "1 st PR (2) 75"
  void oneStepRun3();          // "1 st PR (3) 78"
  // One tick of the run timer: the one-step run that "iRRab (3)" chooses.
  void runStep();

 private:
  RunContext context();
  // A failed read or write named in the status bar.
  void report(const FileStatus& st);
  void report(const FileReport& files);
  void afterPrSet();
  void noteSpecialRowCheck();
  void finishRun(bool variant3);
  TreeEnv e_;
  TreeWindowSettings& set_;
  TreeWindowShown& sh_;
  TreeCommands& trees_;
  TreeTableCommands& table_;
  const int32_t& nBits_;
  const std::array<int16_t, 16>& bitOrder_;
  const bool& seriesOn_;
};

}  // namespace wb
