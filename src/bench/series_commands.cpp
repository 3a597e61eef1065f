/*
 * Drives the leave-one-out series as a chain of timer ticks linked by pending flags and the shared
 * I0. startSeries begins the first run, startOneStepRun prepares table and matrix and leaves the
 * run pending, and seriesStep begins the next run or writes the summary. learningSeries instead
 * works through its rows within one call. Progress and faults share one status text, so the last
 * assignment decides what is shown.
 */
#include "bench/series_commands.h"

#include <algorithm>
#include <utility>

#include "core/progress.h"
#include "trees/transform.h"
#include "trees/tree_files.h"

namespace wb {

namespace {
// The series' progress in the status bar: the held-out rows done of the table's rows.
std::string looProgress(int32_t done, int32_t rows) {
  // std::clamp needs an upper bound that is not below the lower one, so a negative row count
  // becomes 0 first.
  const int32_t total = std::max(rows, 0);
  return progressText("Leave-one-out series", std::clamp(done, 0, total), total);
}

// Only "1 st PR (3) 78" raises I0; a series over another run would never end.
constexpr const char* kNoAdvance =
    "the run \"iRRab (3)\" chooses does not advance I0 (choose \"Pok 256 tRR\" or "
    "\"Pok 256 PRog\")";
}  // namespace

void SeriesCommands::runGenerator(Generator g) {
  const TailSettings t{e_.settings.I0, e_.settings.I1, set_.estNOT3, set_.testNEBR};
  const TailResult done = wb::runGenerator(g, e_.dt, e_.trees, gen_, e_.rng, t);
  if (!done.files) {
    // Both places get the same text, so a later generation without a fault can tell whether the
    // bar still shows this one and clears it only then.
    sh_.status = e_.run.fileFault = done.files.message();
  } else if (!e_.run.fileFault.empty() && sh_.status == e_.run.fileFault) {
    // The fault the bar shows is an earlier one that this generation no longer meets.
    sh_.status.clear();
    e_.run.fileFault.clear();
  }
  if (done.testRow) {
    e_.lists.specialRow = specialRowLine(e_.trees, e_.dt.RAZz);
    sh_.specialRowListed = true;
  }
  table_.listTableAndStats();
}

void SeriesCommands::chooseTable(SeriesTable t) {
  set_.gl = t;
  if (std::optional<Generator> g = glGenerator(t))
    sh_.status = std::string("GL: a series starts by filling the table with \"") +
                 generatorCaption(*g) + "\"";
}

void SeriesCommands::runSelectedGenerator() {
  if (std::optional<Generator> g = glGenerator(set_.gl)) runGenerator(*g);
}

void SeriesCommands::startOneStepRun() {
  if (stepFor(set_.iRRab) == StepKind::None) return;
  // Only series items refill the table here; for another choice the run takes the table as it
  // stands, which is why startFromButton fills it beforehand.
  if (seriesItem(set_.iRRab)) runSelectedGenerator();
  table_.writeTable();
  runs_.setUpMatrix();
  e_.run.continueFlag = true;
  sh_.runPending = true;
}

// Neither I0 nor the sums are reset here, so a series begun directly starts at the current I0;
// startFromButton zeroes them first.
void SeriesCommands::startSeries() {
  if (stepFor(set_.iRRab) != StepKind::Run3) {
    sh_.status = std::string("Leave-one-out series not started: ") + kNoAdvance + ".";
    return;
  }
  e_.lists.result.clear();
  sh_.specialRowListed = true;
  series_.seriesOn = true;
  sh_.seriesPending = false;
  startOneStepRun();
  series_.rowsDone = e_.settings.I0;
  // Set after startOneStepRun, whose generator may have put a fault or nothing in the bar; a fault
  // recorded in run.fileFault is left for seriesStep to append.
  sh_.status = looProgress(e_.settings.I0, e_.dt.nra);  // the rows of the generated table
}

void SeriesCommands::startFromButton() {
  if (seriesItem(set_.iRRab)) {
    e_.run.sumNOT = 0;
    e_.run.sumEqtRR = 0;
    e_.settings.I0 = 0;
    sh_.I0.put(e_.settings.I0);
    startSeries();
  } else if (set_.iRRab == RunChoice::PokTRR || set_.iRRab == RunChoice::PokPRod) {
    runSelectedGenerator();
    e_.lists.result.clear();
    sh_.specialRowListed = true;
    startOneStepRun();
  }
}

void SeriesCommands::seriesStep() {
  sh_.I0.put(e_.settings.I0);
  sh_.seriesPending = false;
  series_.rowsDone = e_.settings.I0;
  // The choice may have changed since the last tick, and with a run that leaves I0 alone
  // seriesGoesOn would stay true.
  if (stepFor(set_.iRRab) != StepKind::Run3) {
    sh_.status = std::string("Leave-one-out series ended: ") + kNoAdvance + ".";
    return;
  }
  // A file fault of the last run stays in the status bar beside the progress.
  const std::string fault =
      e_.run.fileFault.empty() ? std::string() : "; " + std::exchange(e_.run.fileFault, {});
  // With nra 64, I0=63 begins the last run and I0=64 falls through to the summary.
  if (seriesGoesOn(e_.settings.I0, e_.dt.nra)) {
    startOneStepRun();
    sh_.status = looProgress(e_.settings.I0, e_.dt.nra) + fault;
    return;
  }
  sh_.status = looProgress(e_.dt.nra, e_.dt.nra) + ", ended" + fault;
  e_.lists.result.push_back("");
  e_.lists.result.push_back(seriesSummary(e_.run.sumNOT, e_.run.sumEqtRR));
  sh_.specialRowListed = true;
  if (FileStatus st = writeResultText(e_.lists.result, treepaths::kResult); !st)
    sh_.status += "; " + st.message();
}

void SeriesCommands::stopSeries() {
  // seriesStep leaves seriesOn set when a series ends, so the pending flags tell whether there is
  // still something to stop.
  if (!series_.seriesOn || !(sh_.runPending || sh_.seriesPending)) return;
  sh_.runPending = false;
  sh_.seriesPending = false;
  series_.seriesOn = false;
  const int32_t total = std::max(e_.dt.nra, 0);
  sh_.status =
      stoppedText("Leave-one-out series", std::clamp(series_.rowsDone, 0, total), total, "rows");
}

void SeriesCommands::learningSeries(LongWork* work) {
  const std::optional<Generator> g = glGenerator(set_.gl);
  if (!g) {
    sh_.status = "Learning series: \"GL\" names no generator";
    return;
  }
  const LearningSeriesSettings settings{
      .tail = {e_.settings.I0, e_.settings.I1, set_.estNOT3, set_.testNEBR},
      .NLEV = e_.settings.NLEV,
      .majorityLeaves = e_.settings.majorityLeaves};
  LearningSeriesMonitor monitor;
  // Without work the monitor stays empty, and runLearningSeries then runs through without stopping
  // early.
  if (work) monitor = [work](int32_t done, int32_t total) { return work->step(done, total); };
  const LearningSeriesResult r =
      runLearningSeries(*g, e_.dt, e_.trees, gen_, e_.rng, e_.an, settings, monitor);
  // A stopped series also replaces the log with the lines it has, but returns below before the
  // result file is written.
  e_.lists.result = r.lines;
  e_.lists.specialRow = specialRowLine(e_.trees, e_.dt.RAZz);
  sh_.specialRowListed = true;
  table_.listTableAndStats();
  if (r.stopped) {
    sh_.status = stoppedText("Learning series", r.done, r.rows, "rows");
    return;
  }
  sh_.status = r.done == 0 ? std::string("Learning series: the generator holds out no row")
                           : "Learning series: " + std::to_string(r.done - r.wrong) + " of " +
                                 std::to_string(r.done) + " held-out rows right";
  if (!r.files) sh_.status += "; " + r.files.message();
  if (FileStatus st = writeResultText(e_.lists.result, treepaths::kResult); !st)
    sh_.status += "; " + st.message();
}

}  // namespace wb
