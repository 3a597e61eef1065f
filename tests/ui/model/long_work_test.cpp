// Long work from the windows: progress in the status bar and the host's stop.
#include <gtest/gtest.h>

#include "bittable/table_edits.h"
#include "bittable/table_files.h"
#include "stock/stock_files.h"
#include "support/work_dir.h"
#include "tree_scenario.h"
#include "trees/tree_files.h"
#include "ui/model/application.h"

namespace wb::ui {
namespace {

// A host whose clock runs a second per reading, so that every step of long work is
// past its quiet time, and which asks to stop at the text number `stopAt`.
class StoppingHost : public Host {
 public:
  explicit StoppingHost(size_t stopAt) : stopAt_(stopAt) {}
  bool showProgress(Window& w, const std::string& text) override {
    windows.push_back(w.id());
    texts.push_back(text);
    return texts.size() < stopAt_;
  }
  int64_t progressMs() override { return now_ += 1000; }
  std::vector<std::string> windows, texts;

 private:
  size_t stopAt_;
  int64_t now_ = 0;
};

class LongWorkFromWindows : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"XXX/data", "XXX/PR", "TRR"});
  }
  // A 13-column table of 40 rows with mixed bits, as the tree window's files.
  static void writeTable() {
    BitTable t;
    t.nra = 40;
    t.RAZz = 13;
    for (int32_t r = 0; r < t.nra; r++)
      for (int32_t c = 0; c < t.RAZz; c++)
        t.at(r, c) = ((uint32_t(r + 1) * uint32_t(c + 3) * 2654435761u) >> 13) & 1;
    ASSERT_TRUE(writeTableFiles(t, kXxxTable).ok());
  }
};

// "3 v od 62" stopped by the host at its second progress text: the status bar says how
// far it came, and the table holds exactly the pairs done up to there.
TEST_F(LongWorkFromWindows, PairSweepStopsWhereTheHostAsks) {
  writeTable();
  StoppingHost host(2);
  Application app(host);
  app.tree.open(false);
  ASSERT_TRUE(app.tree.press(app.tree["Button62"]));
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.windows, (std::vector<std::string>{"tree", "tree"}));
  const std::string last = host.texts[1];  // "3 v od 62: D of T"
  ASSERT_EQ(last.rfind("3 v od 62: ", 0), 0u) << last;
  EXPECT_EQ(app.tree["StatusBar1"].text(),
            "3 v od 62: stopped after " + last.substr(11) + " pairs");

  // The same sweep stopped at the same place, done directly.
  BitTable expected;
  ASSERT_TRUE(readTableFiles(expected, kXxxTable).ok());
  TableOperands ops;
  int calls = 0;
  pairSweep(expected, SweepItems{}, ops, [&calls](const SweepProgress&) { return ++calls < 2; });
  ASSERT_EQ(app.wb.dt.nra, expected.nra);
  ASSERT_EQ(app.wb.dt.RAZz, expected.RAZz);
  for (int32_t r = 0; r < expected.nra; r++)
    for (int32_t c = 0; c < expected.RAZz; c++)
      ASSERT_EQ(app.wb.dt.at(r, c), expected.at(r, c)) << r << " " << c;

  // Not stopped, the sweep runs on past that point.
  BitTable whole;
  ASSERT_TRUE(readTableFiles(whole, kXxxTable).ok());
  pairSweep(whole, SweepItems{}, ops);
  bool differs = false;
  for (int32_t r = 0; r < whole.nra; r++)
    for (int32_t c = 0; c < whole.RAZz; c++) differs |= whole.at(r, c) != expected.at(r, c);
  EXPECT_TRUE(differs);
}

// A host on a simulated clock: each reading of the clock is `stepMs` later, so the
// readings stand for the work's steps. It asks to stop at the text number `stopAt`
// and keeps the time of every text it showed.
class SimulatedClockHost : public Host {
 public:
  SimulatedClockHost(size_t stopAt, int64_t stepMs) : stopAt_(stopAt), stepMs_(stepMs) {}
  bool showProgress(Window&, const std::string& text) override {
    texts.push_back(text);
    shownAt.push_back(now_);
    return texts.size() < stopAt_;
  }
  int64_t progressMs() override { return now_ += stepMs_; }
  int64_t now() const { return now_; }
  std::vector<std::string> texts;
  std::vector<int64_t> shownAt;

 private:
  size_t stopAt_;
  int64_t stepMs_;
  int64_t now_ = 0;
};

// "СУММИРУЕМ 9" over five stock games, stopped at its second progress text: the rows
// of the games read so far stay in the table and the status bar says how far it came.
// The progress shows at least every 250 ms of simulated time once it shows at all,
// and nothing runs after the stop.
TEST_F(LongWorkFromWindows, StockTableStopsAfterTheGamesRead) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u"});
  constexpr int kGames = 5;
  for (int g = 0; g < kGames; g++) {
    const auto names = stockFileNames(StockFamily::Go, g);
    put(names[0], std::vector<uint8_t>(2 * 722, uint8_t(g + 1)));  // two records won
    put(names[1], ints({2}));
    put(names[2], std::vector<uint8_t>(722, 0));  // one record lost
    put(names[3], ints({1}));
  }
  SimulatedClockHost host(2, 100);
  Application app(host);
  app.table.open(false);
  for (auto [field, value] :
       {std::pair{"Edit13", "0"}, {"Edit9", "5"}, {"Edit7", "0"}, {"Edit14", "100"}})
    app.table[field].setText(value);
  ASSERT_TRUE(app.table.press(app.table["Button9"]));
  ASSERT_EQ(host.texts, (std::vector<std::string>{"СУММИРУЕМ 9: 2 of 5", "СУММИРУЕМ 9: 3 of 5"}));
  EXPECT_LE(host.shownAt[1] - host.shownAt[0], 250);
  EXPECT_EQ(host.now(), host.shownAt.back()) << "the work went on after the stop";
  EXPECT_EQ(app.table["StatusBar1"].text(), "СУММИРУЕМ 9: stopped after 3 of 5 games");
  EXPECT_EQ(app.wb.dt.nra, 3 * 3);
  EXPECT_EQ(app.wb.dt.RAZz, 723);

  // Not stopped, the same press reads every game.
  SimulatedClockHost patient(1000, 100);
  Application whole(patient);
  whole.table.open(false);
  for (auto [field, value] :
       {std::pair{"Edit13", "0"}, {"Edit9", "5"}, {"Edit7", "0"}, {"Edit14", "100"}})
    whole.table[field].setText(value);
  ASSERT_TRUE(whole.table.press(whole.table["Button9"]));
  EXPECT_EQ(whole.wb.dt.nra, kGames * 3);
  EXPECT_EQ(whole.table["StatusBar1"].text(), "4");
}

// "3 v od 62" on a simulated clock where each of its steps takes 60 ms: its progress
// shows at least every 250 ms once it shows at all, and the Stop asked at the fourth
// text ends the sweep at once (no step after it), with the stopped text in the status bar.
TEST_F(LongWorkFromWindows, PairSweepShowsEveryQuarterSecondAndStopsAtOnce) {
  writeTable();
  SimulatedClockHost host(4, 60);
  Application app(host);
  app.tree.open(false);
  ASSERT_TRUE(app.tree.press(app.tree["Button62"]));
  ASSERT_EQ(host.texts.size(), 4u);
  for (size_t k = 1; k < host.shownAt.size(); k++)
    EXPECT_LE(host.shownAt[k] - host.shownAt[k - 1], 250) << host.texts[k];
  EXPECT_EQ(host.now(), host.shownAt.back()) << "the sweep went on after the stop";
  const std::string& last = host.texts.back();
  ASSERT_EQ(last.rfind("3 v od 62: ", 0), 0u) << last;
  EXPECT_EQ(app.tree["StatusBar1"].text(),
            "3 v od 62: stopped after " + last.substr(11) + " pairs");
}

class SeriesProgress : public TreeScenarioTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"XXX/data", "XXX/PR"});
    startProgram();
  }
};

// The timer series show "done of total" in their window's status bar at every tick
// and say when they have ended.
TEST_F(SeriesProgress, FlipSeriesCountsItsRows) {
  EXPECT_EQ(run({"press bench Do1", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 0 of 64\n");
  EXPECT_EQ(run({"tick bench Timer2 3", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 3 of 64\n");
  EXPECT_EQ(run({"run bench Timer2", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 64 of 64, ended\n");
  // A row typed past the table while it runs ends it where it stands.
  EXPECT_EQ(run({"press bench Do1", "tick bench Timer2 2", "type bench Edit4 2147483647",
                 "tick bench Timer2 2", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: ended at row 2147483647\n");
}

// "Stop series" ends a running flip series at the row it reached: its timer off, the
// status bar saying so, the log keeping the rows done; a later "Do" starts afresh.
TEST_F(SeriesProgress, FlipSeriesStopsWhereItStands) {
  run({"press bench Do1", "tick bench Timer2 3", "press bench StopSeries1"});
  const std::string stopped = "StatusBar1 = Flip series: stopped after 3 of 64 rows\n";
  EXPECT_EQ(run({"show bench StatusBar1", "show bench Timer2"}), stopped + "Timer2 = off 5 ms\n");
  EXPECT_EQ(run({"show bench RichEdit1"}).substr(0, 22), "RichEdit1 = 3 lines\n0 ");
  // Nothing runs on, and a second stop changes nothing.
  EXPECT_EQ(run({"settle", "press bench StopSeries1", "show bench StatusBar1"}), stopped);
  EXPECT_EQ(run({"press bench Do1", "run bench Timer2", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 64 of 64, ended\n");
}

// "Stop series" in the tree window ends a leave-one-out series during a held-out row's
// run: both timers off, the held-out rows finished so far in the status bar.
TEST_F(SeriesProgress, LeaveOneOutSeriesStopsWhereItStands) {
  run({"press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 2",
       "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\""});
  for (int k = 0; k < 2; k++) run({"run tree Timer1", "tick tree Timer2"});
  run({"tick tree Timer1", "press tree StopSeries1"});
  const std::string stopped = "StatusBar1 = Leave-one-out series: stopped after 2 of 31 rows\n";
  EXPECT_EQ(run({"show tree StatusBar1"}), stopped);
  EXPECT_FALSE(tree()["Timer1"].timerOn());
  EXPECT_FALSE(tree()["Timer2"].timerOn());
  EXPECT_EQ(run({"settle", "show tree StatusBar1"}), stopped);
}

TEST_F(SeriesProgress, LeaveOneOutSeriesCountsItsHeldOutRows) {
  run({"press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 2",
       "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"", "show tree StatusBar1"});
  EXPECT_EQ(run({"show tree StatusBar1"}), "StatusBar1 = Leave-one-out series: 0 of 31\n");
  // "N sqrt 32" with its held-out row out leaves 31 rows. Each held-out row: Timer1 runs the
  // one-step run, then Timer2 starts the next.
  std::string seen;
  for (int k = 0; k < 3; k++)
    seen = run({"run tree Timer1", "tick tree Timer2", "show tree StatusBar1"});
  // Without the XXX folders each run's file faults follow the progress.
  EXPECT_EQ(seen.rfind("StatusBar1 = Leave-one-out series: 3 of 31; Could not ", 0), 0u) << seen;
  const std::string end = run({"settle 100000", "show tree StatusBar1"});
  EXPECT_EQ(end.rfind("StatusBar1 = Leave-one-out series: 31 of 31, ended; Could not ", 0), 0u)
      << end;
}

}  // namespace
}  // namespace wb::ui
