// Long work from the windows: progress in the status bar and the host's stop.
#include <gtest/gtest.h>

#include "bittable/table_edits.h"
#include "bittable/table_files.h"
#include "support/work_dir.h"
#include "trees/tree_files.h"
#include "tree_scenario.h"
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
  EXPECT_EQ(run({"press bench Do1", "show bench StatusBar1"}), "StatusBar1 = Flip series: 0 of 64\n");
  EXPECT_EQ(run({"tick bench Timer2 3", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 3 of 64\n");
  EXPECT_EQ(run({"run bench Timer2", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: 64 of 64, ended\n");
  // A row typed past the table while it runs ends it where it stands.
  EXPECT_EQ(run({"press bench Do1", "tick bench Timer2 2", "type bench Edit4 2147483647",
                 "tick bench Timer2 2", "show bench StatusBar1"}),
            "StatusBar1 = Flip series: ended at row 2147483647\n");
}

TEST_F(SeriesProgress, LeaveOneOutSeriesCountsItsHeldOutRows) {
  run({"press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 2",
       "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"", "show tree StatusBar1"});
  EXPECT_EQ(run({"show tree StatusBar1"}), "StatusBar1 = Leave-one-out series: 0 of 31\n");
  // "N sqrt 32" with its held-out row out leaves 31 rows. Each held-out row: Timer1 runs the one-step run, then Timer2 starts the next.
  std::string seen;
  for (int k = 0; k < 3; k++) seen = run({"run tree Timer1", "tick tree Timer2", "show tree StatusBar1"});
  // Without the XXX folders each run's file faults follow the progress.
  EXPECT_EQ(seen.rfind("StatusBar1 = Leave-one-out series: 3 of 31; Could not ", 0), 0u) << seen;
  const std::string end = run({"settle 100000", "show tree StatusBar1"});
  EXPECT_EQ(end.rfind("StatusBar1 = Leave-one-out series: 31 of 31, ended; Could not ", 0), 0u)
      << end;
}

}  // namespace
}  // namespace wb::ui
