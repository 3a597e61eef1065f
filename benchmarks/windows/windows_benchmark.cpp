// The real windows against the headless runner, in one run:
// - the same step scripts through `workbench --script FILE --exit` on Qt's offscreen
//   platform and through `workbench-cli --script FILE`, each five times: the stock from
//   120 games of 250 moves, then on that stock the 12,000 x 722 table ("СУММИРУЕМ 9"),
//   the pair sweep "3 v od 62" on it (written to XXX/data by "W 13"), the analysis, the
//   decoding and three 9-bit flip series through the bench's Timer2;
// - the 9-bit flip series in this process: the plain path (the bench's commands tick by
//   tick, the picture painted once at the end), through the runner (`run bench Timer2`)
//   and through the runner over the real windows.
// The summary after the table gives windows / headless per script (also with each
// host's start-up, measured by a one-step script, taken off), each repeat against the
// first, and the series' paths against the plain one.
// The games are random legal games played by the board's own rules, generated once into
// the build folder (WINDOWS_FIXTURE_DIR) and reused by later runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_fixture.h"
#include "core/binfile.h"
#include "core/text.h"
#include "records/sgf.h"
#include "support/random_game.h"
#include "ui/model/runner.h"
#include "ui/qt/qt_host.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace wb;

constexpr int kGames = 120;
constexpr int kMoves = 250;
constexpr int kRepeats = 5;

const fs::path kFixture = WINDOWS_FIXTURE_DIR;

// One step that prints: the hosts' start-up and shutdown, which every script pays once.
const char* const kStartScript = "data nra\n";

const char* const kStockScript =
    "answer games\n"
    "press board StockFromSGFFolder1\n"
    "settle 1000000\n"
    "show board StatusBar1\n";

// The tree window is opened before the table is built: its start-up sequence sets RAZz
// to 1, which would leave the pair sweep no pairs.
const char* const kWorkScript =
    "open tree\n"
    "press board \"Show parameters\"\n"
    "type table Edit13 0\n"
    "type table Edit9 1000000\n"
    "press table \"СУММИРУЕМ 9\"\n"
    "data nra\n"
    "data RAZz\n"
    "press tree Button13\n"
    "press tree Button62\n"
    "show tree StatusBar1\n"
    "press table \"Расшифровать 22\"\n"
    "show table Nvih=\n"
    "type table Edit8 6\n"
    "press table \"RASHIFR DEREVO (6)\"\n"
    "show table Label9\n"
    "choose bench \"Number of bits\" 3\n"
    "press bench Do1\n"
    "run bench Timer2\n"
    "press bench Do1\n"
    "run bench Timer2\n"
    "press bench Do1\n"
    "run bench Timer2\n"
    "show bench StatusBar1\n";

// The game files, the two scripts, and a stock built once for the work script.
void makeFixture() {
  const fs::path games = kFixture / "games";
  fs::create_directories(games);
  if (std::distance(fs::directory_iterator(games), fs::directory_iterator()) != kGames) {
    fs::remove_all(games);
    fs::create_directories(games);
    Rng rng;
    rng.seed(20261215);
    for (int g = 0; g < kGames; g++) {
      GameRecord record;
      for (const std::string& e : testing::randomGame(rng, kMoves)) record.appendLine(e);
      record.resultText = g % 3 ? "B+R" : "W+R";
      if (!files::writeText((games / ("game" + pad3(g) + ".sgf")).string(), recordToSgf(record)))
        std::abort();
    }
  }
  if (!files::writeText((kFixture / "start.steps").string(), kStartScript)) std::abort();
  if (!files::writeText((kFixture / "stock.steps").string(), kStockScript)) std::abort();
  if (!files::writeText((kFixture / "work.steps").string(), kWorkScript)) std::abort();
}

// A fresh working folder: the stock folders (empty, or a copy of the stock built once),
// the folders the work script writes to, and the games.
fs::path freshFolder(const std::string& name, bool withStock) {
  const fs::path dir = kFixture / "run" / name;
  fs::remove_all(dir);
  for (const char* d :
       {"go_0", "go_0u", "go_1", "go_1u", "TR/data", "TRR", "XXX/PR", "XXX/data", "RESUL"})
    fs::create_directories(dir / d);
  fs::create_directory_symlink(kFixture / "games", dir / "games");
  if (withStock) {
    const fs::path stock = kFixture / "stock";
    for (const char* d : {"go_0", "go_0u", "go_1", "go_1u"})
      fs::copy(stock / d, dir / d,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  return dir;
}

// Runs a program in a folder, its output to a file there; its exit status.
int runIn(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "out.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "err.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void buildStockOnce() {
  const fs::path stock = kFixture / "stock";
  if (fs::exists(stock / "done")) return;
  fs::remove_all(stock);
  const fs::path dir = freshFolder("stock-once", false);
  if (runIn(dir, {WORKBENCH_CLI_BIN, "--script", (kFixture / "stock.steps").string()}) != 0)
    std::abort();
  fs::create_directories(stock);
  for (const char* d : {"go_0", "go_0u", "go_1", "go_1u"})
    fs::copy(dir / d, stock / d, fs::copy_options::recursive);
  if (!files::writeText((stock / "done").string(), "")) std::abort();
}

// One script through one host, in a fresh folder each time (outside the timing).
void runScript(benchmark::State& state, const char* script, bool windows) {
  const bool withStock = std::string(script) == "work";
  const std::string name = std::string(script) + (windows ? "-windows" : "-headless");
  const std::string scriptPath = (kFixture / (std::string(script) + ".steps")).string();
  std::string printed;
  auto runHost = [&](const fs::path& dir) {
    return windows ? runIn(dir, {WORKBENCH_BIN, "-platform", "offscreen", "--script", scriptPath,
                                 "--exit"})
                   : runIn(dir, {WORKBENCH_CLI_BIN, "--script", scriptPath});
  };
  // The first run of a script in this process is made untimed: it loads the programs
  // and the games into the page cache, which would make the first timed repeat the
  // slowest for reasons that are not the host's.
  static std::set<std::string> warmed;
  if (warmed.insert(name).second) runHost(freshFolder(name, withStock));
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = freshFolder(name, withStock);
    state.ResumeTiming();
    const int status = runHost(dir);
    state.PauseTiming();
    if (status != 0) state.SkipWithError(("status " + std::to_string(status)).c_str());
    std::string out;
    if (!files::readText((dir / "out.txt").string(), out, 1 << 26))
      state.SkipWithError("the script printed nothing");
    printed = out;
    state.ResumeTiming();
  }
  // The last line the script printed (a check that both hosts did the same work).
  const size_t end = printed.find_last_not_of('\n');
  if (end == std::string::npos) return;
  const size_t start = printed.rfind('\n', end);
  const size_t first = start == std::string::npos ? 0 : start + 1;
  state.SetLabel(printed.substr(first, end + 1 - first));
}

// Each script run once a repetition, kRepeats times, by the wall clock.
void oneRunEachRepetition(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(kRepeats)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_StartHeadless(benchmark::State& s) { runScript(s, "start", false); }
void BM_StartWindows(benchmark::State& s) { runScript(s, "start", true); }
void BM_StockHeadless(benchmark::State& s) { runScript(s, "stock", false); }
void BM_StockWindows(benchmark::State& s) { runScript(s, "stock", true); }
void BM_WorkHeadless(benchmark::State& s) { runScript(s, "work", false); }
void BM_WorkWindows(benchmark::State& s) { runScript(s, "work", true); }
BENCHMARK(BM_StartHeadless)->Apply(oneRunEachRepetition);
BENCHMARK(BM_StartWindows)->Apply(oneRunEachRepetition);
BENCHMARK(BM_StockHeadless)->Apply(oneRunEachRepetition);
BENCHMARK(BM_StockWindows)->Apply(oneRunEachRepetition);
BENCHMARK(BM_WorkHeadless)->Apply(oneRunEachRepetition);
BENCHMARK(BM_WorkWindows)->Apply(oneRunEachRepetition);

// The 9-bit flip series as the bench's commands run it, the picture painted once.
void BM_FlipSeries9Plain(benchmark::State& state) {
  BenchFixture b(true);
  b.env.deferPictures = true;
  b.bench->open();
  b.bench->chooseBits(3);
  for (auto _ : state) {
    b.bench->showSeriesGroup();
    b.bench->startFlipSeries();
    while (b.view.seriesTimerOn) b.bench->flipSeriesStep();
    b.bench->paint(*b.canvas);
    benchmark::DoNotOptimize(b.canvas->pixels().data());
  }
}
BENCHMARK(BM_FlipSeries9Plain)->UseRealTime()->Unit(benchmark::kMillisecond);

const std::vector<std::string> kSeriesSetup = {"choose bench \"Number of bits\" 3"};
// "Begin" first, as the plain path clears the log before each series: otherwise the log
// would grow by 512 lines every iteration and the paths would not do the same work.
const std::vector<std::string> kSeries = {"press bench Beginning1", "press bench Do1",
                                          "run bench Timer2"};

// The same series through the runner's steps on the headless windows.
void BM_FlipSeries9Runner(benchmark::State& state) {
  std::ostringstream out, err;
  ui::Runner runner(out, err, 1u);
  runner.run(kSeriesSetup);
  for (auto _ : state) {
    if (runner.run(kSeries) != 0) state.SkipWithError("a step was refused");
    benchmark::DoNotOptimize(runner.app().bench.surface());
  }
}
BENCHMARK(BM_FlipSeries9Runner)->UseRealTime()->Unit(benchmark::kMillisecond);

// And through the runner over the real windows (offscreen), each step followed by the
// windows' refresh and their pending events.
void BM_FlipSeries9Windows(benchmark::State& state) {
  ui::QtHost host;
  ui::Application app(host);
  host.attach(app);
  ui::ScriptHost answers(std::cout);
  host.setScript(&answers);
  host.run([&app] { app.start(); });
  std::ostringstream out, err;
  ui::Runner runner(out, err, app, answers, [&host](const std::function<void()>& step) {
    host.run(step);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  runner.run(kSeriesSetup);
  for (auto _ : state) {
    if (runner.run(kSeries) != 0) state.SkipWithError("a step was refused");
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_FlipSeries9Windows)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the real time of every run by name, for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::vector<double>> times;
};

double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  makeFixture();
  buildStockOnce();
  Collector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  std::printf("\nsummary (real time)\n");
  // The start-up rows give each host's fixed cost of a process (start, one step, exit):
  // a script's work is its time less that.
  const double startH = mean(t["BM_StartHeadless"]), startW = mean(t["BM_StartWindows"]);
  for (const char* script : {"Start", "Stock", "Work"}) {
    const auto& h = t["BM_" + std::string(script) + "Headless"];
    const auto& w = t["BM_" + std::string(script) + "Windows"];
    if (h.empty() || w.empty()) continue;
    std::printf("%-6s windows / headless %.2f", script, mean(w) / mean(h));
    if (std::string(script) != "Start" && startH > 0 && startW > 0)
      std::printf(", work alone (less each host's start-up, %.0f and %.0f ms) %.2f", startW, startH,
                  (mean(w) - startW) / (mean(h) - startH));
    std::printf("\n");
    for (const auto* runs : {&h, &w}) {
      std::printf("  %s repeats / first:", runs == &h ? "headless" : "windows ");
      for (double x : *runs) std::printf(" %.2f", x / runs->front());
      std::printf("\n");
    }
  }
  const auto& plain = t["BM_FlipSeries9Plain"];
  for (const char* path : {"BM_FlipSeries9Runner", "BM_FlipSeries9Windows"})
    if (!plain.empty() && !t[path].empty())
      std::printf("%s / plain %.2f\n", path, mean(t[path]) / mean(plain));
  benchmark::Shutdown();
  return 0;
}
