// The tree learner against scikit-learn's DecisionTreeClassifier (entropy, the same
// depth) and Weka's J48 on the same tables: the generators' arithmetic functions of 6
// to 9 bits, random registers classified by the register template, and the table from
// the stock of the example games. For each table: the decoding to NLEV levels on the
// whole table (training accuracy, time per fit), the decoding left one row out for
// every row (leave-one-out accuracy), the window's leave-one-out series of one-step
// runs where a generator makes the table, and the two peers on the table exported as
// ARFF by "Export table...". The peers run as processes (benchmarks/learners/
// install-peers installs them) and are skipped with a message when absent; their
// time is the fitting time they measure themselves, without their start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../must_succeed.h"
#include "bench/generators.h"
#include "bench/learning_series.h"
#include "bittable/correlation.h"
#include "bittable/table_exchange.h"
#include "bittable/table_listing.h"
#include "core/tree_codes.h"
#include "trees/evaluation.h"
#include "trees/tree_growing.h"
#include "ui/model/runner.h"

#ifndef LEARNERS_SOURCE_DIR
#define LEARNERS_SOURCE_DIR "."
#endif

namespace wb {
namespace {

namespace fs = std::filesystem;

struct LearnTable {
  std::string name;
  BitTable dt;
  int32_t depth = 9;  // NLEV of the decoding and max_depth of scikit-learn's tree
  // The "GL" item whose generator makes this table, -1 none. "N sqrt 256" has one but
  // its short tail holds out no row, so its series checks no left-out row.
  int seriesItem = -1;
  std::string arff;  // the table as exported, for the peers
  std::string csv;
  std::optional<Generator> generator;  // the generator that makes the table, if any
};

fs::path workDir() {
  static const fs::path dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("wb_bench_learners_" + std::to_string(::getpid()));
    fs::remove_all(d);
    for (const char* sub : {"XXX/PR", "XXX/data", "TR/data", "TRR", "RESUL", "go_0", "go_0u",
                            "go_1", "go_1u", "tables"})
      fs::create_directories(d / sub);
    fs::copy(fs::path(LEARNERS_SOURCE_DIR) / "examples/games", d / "games");
    return d;
  }();
  return dir;
}

BitTable generated(Generator g) {
  BitTable dt;
  GeneratorState gen;
  mustSucceed(fillGenerator(g, dt, gen));
  return dt;
}

// Runs window steps in the work folder and returns the table they leave.
BitTable tableFromSteps(const std::vector<std::string>& steps, unsigned seed) {
  std::ostringstream out, err;
  ui::Runner runner(out, err, seed);
  if (runner.run(steps) != 0) {
    std::fprintf(stderr, "steps failed: %s\n", err.str().c_str());
    std::exit(1);
  }
  return runner.app().wb.dt;
}

std::vector<LearnTable>& tables() {
  static std::vector<LearnTable> all = [] {
    const fs::path home = fs::current_path();
    fs::current_path(workDir());
    std::vector<LearnTable> t;
    const struct {
      Generator g;
      const char* name;
      int item;
    } gens[] = {{Generator::Nsqrt64, "N sqrt 64", 3},    {Generator::Nsqrt128, "N sqrt 128", 4},
                {Generator::Nsqrt256, "N sqrt 256", -1}, {Generator::Nsqrt512, "N sqrt 512", 6},
                {Generator::N64, "6- 64", -1},           {Generator::N128, "7-128", -1},
                {Generator::N256, "8-256", -1},          {Generator::N512, "9-512", -1}};
    for (const auto& g : gens) t.push_back({g.name, generated(g.g), 9, g.item, {}, {}, g.g});
    t.push_back({"registers 2048",
                 tableFromSteps({"press board \"Show parameters\"", "press table \"Sluc. reg.\"",
                                 "type table Edit2 2048", "choose table RadioGroup1 0",
                                 "press table \"Sl reg + ZANESTI17\""},
                                7),
                 9,
                 -1,
                 {},
                 {},
                 std::nullopt});
    t.push_back(
        {"stock (3 games)",
         tableFromSteps(
             {"type board Edit4 0", "answer games", "press board StockFromSGFFolder1",
              "settle 1000000", "press board \"Show parameters\"", "type table Edit13 0",
              "type table Edit9 1000000", "type table Edit7 0", "press table \"СУММИРУЕМ 9\""},
             1),
         9,
         -1,
         {},
         {},
         std::nullopt});
    // The move choice as a table of candidates (workbench-learn --table), when one is named.
    if (const char* moves = std::getenv("LEARNERS_MOVE_TABLE")) {
      std::ifstream in(fs::path(home) / moves, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      ParsedTable parsed;
      ImportFault fault;
      if (!parseTableText(text, parsed, fault)) {
        std::fprintf(stderr, "%s: %s\n", moves, fault.message().c_str());
        std::exit(1);
      }
      LearnTable table{"move choice", {}, 9, -1, {}, {}, std::nullopt};
      applyParsedTable(table.dt, parsed);
      t.push_back(std::move(table));
    }
    for (size_t k = 0; k < t.size(); k++) {
      const std::string base = (workDir() / "tables" / ("t" + std::to_string(k))).string();
      t[k].arff = base + ".arff";
      t[k].csv = base + ".csv";
      for (const std::string& path : {t[k].arff, t[k].csv}) {
        const ExchangeResult st = exportTable(t[k].dt, path);
        if (!st.ok) {
          std::fprintf(stderr, "%s\n", st.message.c_str());
          std::exit(1);
        }
      }
    }
    fs::current_path(home);
    return t;
  }();
  return all;
}

// The decoding to `depth` levels of the table, as "RASHIFR DEREVO (6)" does after a
// listing; returns how many of the rows `check` the tree answers right.
struct Decoder {
  Correlation an;
  TreeDecoding dec;
  ColumnStats stats;
  HeapTree tree{};
  void fit(const BitTable& dt, int32_t depth) {
    if (dt.usedRows() > 0) columnStats(dt, stats);
    decodeTree(dt, an, stats.iVER, depth, tree, dec);
  }
  bool right(const BitTable& dt, int32_t r) const {
    return heapTreeAnswer(tree, dt.row(r), dt.stride(), dt.usedCols()) == dt.at(r, 0);
  }
};

void BM_Decode(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  Decoder d;
  for (auto _ : state) d.fit(t.dt, t.depth);
  int32_t right = 0;
  for (int32_t r = 0; r < t.dt.usedRows(); r++) right += d.right(t.dt, r);
  state.counters["rows"] = t.dt.usedRows();
  state.counters["cols"] = t.dt.usedCols();
  state.counters["train_acc"] = static_cast<double>(right) / t.dt.usedRows();
}

// Every row left out in turn: the table without it decoded, the row answered.
void BM_DecodeLeaveOneOut(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  const int32_t n = t.dt.usedRows();
  Decoder d;
  int32_t right = 0;
  for (auto _ : state) {
    BitTable rest = t.dt;
    for (int32_t r = 1; r < n; r++) std::copy_n(t.dt.row(r), t.dt.stride(), rest.row(r - 1));
    rest.nra = n - 1;
    right = 0;
    for (int32_t r = 0; r < n; r++) {
      d.fit(rest, t.depth);
      right += d.right(t.dt, r);
      // Row r goes back in at its place, the next one becomes the row left out.
      if (r + 1 < n) std::copy_n(t.dt.row(r), t.dt.stride(), rest.row(r));
    }
  }
  state.counters["loo_acc"] = static_cast<double>(right) / n;
}

// The tree window's series: "DO 89" over the generator, one one-step run "1 st PR (3)
// 78" per held-out row on the simulated clock; a run counts as right when its
// special-row check answers OK.
void BM_Series(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  const fs::path home = fs::current_path();
  fs::current_path(workDir());
  int32_t runs = 0, wrong = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ostringstream out, err;
    ui::Runner runner(out, err, 1u);
    runner.run({"open tree", "press tree 4", "press tree \"trin -> tRR 52\"",
                "choose tree GL " + std::to_string(t.seriesItem), "choose tree \"iRRab (3)\" 3"});
    state.ResumeTiming();
    runner.run({"press tree \"DO 89\"", "settle 10000000"});
    runs = runner.app().wb.run.nK;
    wrong = runner.app().wb.run.sumNOT;
  }
  fs::current_path(home);
  state.counters["runs"] = runs;
  state.counters["loo_acc"] = runs ? 1.0 - static_cast<double>(wrong) / runs : 0.0;
}

// The tree window's "k-fold" (k = 10, seed 1) or "Leave-one-out" on the table, with
// or without "Majority leaves": accuracy, its 95% Wilson interval, the majority rate.
void BM_Evaluate(benchmark::State& state, size_t k, int32_t folds, bool majority) {
  const LearnTable& t = tables()[k];
  Evaluation e;
  for (auto _ : state)
    e = evaluateDecoding(t.dt, Correlation{}, t.depth, majority, {.folds = folds, .seed = 1});
  state.counters["acc"] = e.accuracy();
  state.counters["low"] = e.interval().low;
  state.counters["high"] = e.interval().high;
  state.counters["majority"] = e.majorityRate();
}

// "Learning series" over the table's generator: the tree grown anew for every held-out row.
void BM_LearningSeries(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  LearningSeriesResult r;
  for (auto _ : state) {
    BitTable dt;
    auto s = std::make_unique<TreeStore>();
    GeneratorState gen;
    Rng rng;
    r = runLearningSeries(*t.generator, dt, *s, gen, rng, Correlation{},
                          {.tail = {}, .NLEV = t.depth});
  }
  state.counters["rows"] = r.done;
  state.counters["acc"] = r.done ? 1.0 - static_cast<double>(r.wrong) / r.done : 0.0;
  const AccuracyInterval i = wilsonInterval(r.done - r.wrong, r.done);
  state.counters["low"] = i.low;
  state.counters["high"] = i.high;
}

std::string capture(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The number after `key` in text, or -1.
double numberAfter(const std::string& text, const std::string& key, size_t from = 0) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  return std::strtod(text.c_str() + at + key.size(), nullptr);
}

bool havePython() {
  static const bool ok =
      std::system("/usr/bin/python3 -c 'import sklearn, scipy.io.arff' 2>/dev/null") == 0;
  return ok;
}

void BM_Sklearn(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  if (!havePython()) {
    state.SkipWithError("scikit-learn is not installed (benchmarks/learners/install-peers)");
    return;
  }
  const std::string script =
      std::string(LEARNERS_SOURCE_DIR) + "/benchmarks/learners/sklearn_peer.py";
  std::string out;
  for (auto _ : state) {
    out = capture("/usr/bin/python3 '" + script + "' '" + t.arff + "' '" + t.csv + "' " +
                  std::to_string(t.depth));
    state.SetIterationTime(numberAfter(out, "\"fit_s\": "));
  }
  if (numberAfter(out, "\"arff_matches_csv\": ") != 1) {
    state.SkipWithError(("the exported ARFF did not load as the table: " + out).c_str());
    return;
  }
  state.counters["train_acc"] = numberAfter(out, "\"train_acc\": ");
  state.counters["loo_acc"] = numberAfter(out, "\"loo_acc\": ");
  state.counters["loo_s"] = numberAfter(out, "\"loo_s\": ");
}

constexpr const char* kWekaJar = "/usr/share/java/weka.jar";

void BM_J48(benchmark::State& state, size_t k) {
  const LearnTable& t = tables()[k];
  if (!fs::exists(kWekaJar)) {
    state.SkipWithError("Weka is not installed (benchmarks/learners/install-peers)");
    return;
  }
  std::string out;
  double loo = -1;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    out = capture(std::string("java -Xmx2g -cp ") + kWekaJar + " weka.classifiers.trees.J48 -t '" +
                  t.arff + "' -c 1 -x " + std::to_string(t.dt.usedRows()) + " 2>&1");
    loo = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(numberAfter(out, "Time taken to build model: "));
  }
  const size_t training = out.find("Error on training data");
  const size_t cv = out.find("Stratified cross-validation");
  if (training == std::string::npos || cv == std::string::npos) {
    state.SkipWithError(("J48 gave no evaluation: " + out.substr(0, 300)).c_str());
    return;
  }
  // "Correctly Classified Instances   N   P %": the percentage after the count.
  auto percent = [&out](size_t from) {
    const size_t at = out.find("Correctly Classified Instances", from);
    std::istringstream line(out.substr(at + 30, 80));
    double count = 0, pct = 0;
    line >> count >> pct;
    return pct / 100.0;
  };
  state.counters["train_acc"] = percent(training);
  state.counters["loo_acc"] = percent(cv);
  state.counters["loo_s"] = loo;  // the whole process: start-up, fit and every fold
}

void registerAll() {
  for (size_t k = 0; k < tables().size(); k++) {
    const std::string name = tables()[k].name;
    benchmark::RegisterBenchmark(("Decode/" + name).c_str(), BM_Decode, k)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DecodeLeaveOneOut/" + name).c_str(), BM_DecodeLeaveOneOut, k)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    for (auto [label, folds, majority] : {std::tuple{"Evaluate10", 10, false},
                                          {"EvaluateLOO", 0, false},
                                          {"Evaluate10Majority", 10, true},
                                          {"EvaluateLOOMajority", 0, true}})
      benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(), BM_Evaluate, k, folds,
                                   majority)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    if (tables()[k].generator)
      benchmark::RegisterBenchmark(("LearningSeries/" + name).c_str(), BM_LearningSeries, k)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    if (tables()[k].seriesItem >= 0)
      benchmark::RegisterBenchmark(("Series/" + name).c_str(), BM_Series, k)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    benchmark::RegisterBenchmark(("Sklearn/" + name).c_str(), BM_Sklearn, k)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(("J48/" + name).c_str(), BM_J48, k)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  }
}

}  // namespace
}  // namespace wb

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  wb::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(wb::workDir());
  return 0;
}
