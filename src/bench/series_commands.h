#pragma once
#include "bench/generator_tails.h"
#include "bench/generators.h"
#include "bench/learning_series.h"
#include "bench/series.h"
#include "trees/run_commands.h"
#include "trees/tree_commands.h"
#include "trees/tree_table_commands.h"

namespace wb {

// The tree window's test-function generators and the leave-one-out series that runs
// one-step runs over the rows of a generated table.
class SeriesCommands {
 public:
  SeriesCommands(TreeEnv env, TreeWindowState& state, GeneratorState& gen, SeriesState& series,
                 TreeTableCommands& table, RunCommands& runs)
      : e_(env),
        set_(state.settings),
        sh_(state.shown),
        gen_(gen),
        series_(series),
        table_(table),
        runs_(runs) {}

  // A generator command of the menus "N**2" and "p N**2": the fill, the tail with the
  // window's I0, I1, "estNOT3" and "test NE BR", the special row line of a held-out
  // row, the table listed and its statistics line.
  void runGenerator(Generator g);
  // "GL": the generator a series starts with; the status bar names it.
  void chooseTable(SeriesTable t);
  void startOneStepRun();  // "T1->en post PR (iR=2)"
  // "T2->en post 256 PR (iR=3)"; not started, with a word in the status bar, when
  // "iRRab (3)" chooses a run that does not advance I0.
  void startSeries();
  void startFromButton();  // "DO 89": a series or a single run, by "iRRab (3)"
  // One tick of the series timer: the next run, or the summary; the series ends at once (status
  // bar) when "iRRab (3)" now chooses a run that does not advance I0.
  void seriesStep();
  // "Stop series": a running series ends where it stands (its timers off), the status
  // bar saying how many held-out rows it finished; no summary is written.
  void stopSeries();
  // "Learning series": the leave-one-out series that grows the tree anew for every
  // held-out row of the "GL" generator's table (NLEV, the analysis flags, "Majority
  // leaves"), its lines in the log and in XXX/result.txt, the count right in the
  // status bar. `work` shows the progress and may stop it after a row.
  void learningSeries(LongWork* work);

 private:
  void runSelectedGenerator();  // the generator of "GL", when an item is selected
  TreeEnv e_;
  TreeWindowSettings& set_;
  TreeWindowShown& sh_;
  GeneratorState& gen_;
  SeriesState& series_;
  TreeTableCommands& table_;
  RunCommands& runs_;
};

}  // namespace wb
