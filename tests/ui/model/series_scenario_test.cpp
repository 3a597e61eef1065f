/*
 * Drives the tree window with scripted steps and checks the resulting tables, log lines, status
 * texts and files. SetUp starts a program in a fresh working folder; a test then passes steps to
 * run(), which returns what they printed, and reads controls through tree(). The steps of a test
 * act on one program and one folder, so their order matters: a row typed into Edit83 or an item
 * chosen in a group affects the commands after it. Series tests press a start button and let timer
 * ticks do the runs, either tick by tick or to the end with "settle".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/binfile.h"
#include "tree_scenario.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

namespace fs = std::filesystem;

// The program started by the runner in a fresh working folder, with the tree window
// open; `withFolders` makes XXX, XXX/PR and XXX/data.
class SeriesScenario : public TreeScenarioTest {
 protected:
  void SetUp() override { start(true); }
  // A fresh working folder (with or without the XXX folders) and a fresh program.
  void start(bool withFolders) {
    // The old program goes first, so that it no longer exists when its working folder is torn down
    // and replaced. SetUp has already started one by the time a test calls start(false).
    runner_.reset();
    WorkDirTest::TearDown();
    WorkDirTest::SetUp();
    if (withFolders) makeDirs({"XXX/data", "XXX/PR"});
    startProgram();
  }
  // The printed value keeps its line end, hence the "\n" in the expected texts.
  std::string data(const std::string& name) { return run({"data " + name}); }
  static std::string text(const char* path) {
    std::string t;
    (void)files::readText(path, t);
    return t;
  }
};

// Row r of the table as the runner prints it (class first).
std::string tableRow(const std::string& dump, int r) {
  std::istringstream in(dump);
  std::string line;
  // Rows count from 0, so row r takes r + 1 reads: row 0 is the first line.
  for (int k = 0; k <= r; k++) std::getline(in, line);
  return line;
}

TEST_F(SeriesScenario, GeneratorCommandsFillTheTableThroughTheirTails) {
  run({"press tree \"N sqrt 16\""});
  // Class 1, then the bits of the row number with the lowest first: 5 = 1 + 4 gives 1010.
  EXPECT_EQ(tableRow(data("dt"), 5), "11010");
  EXPECT_EQ(tree()["Edit65"].text(), "16");
  EXPECT_EQ(tree()["Edit64"].text(), "4");
  EXPECT_EQ(tree()["ListBox1"].lines().size(), 16u);

  run({"press tree \"6- 64\""});
  const std::string dt = data("dt");
  std::string positive;
  for (int r = 0; r < 64; r++)
    if (tableRow(dt, r)[0] == '1') positive += std::to_string(r) + " ";
  // These are the triangular numbers k(k+1)/2 below 64: k = 10 gives 55, and k = 11 would give 66.
  EXPECT_EQ(positive, "0 1 3 6 10 15 21 28 36 45 55 ");
  EXPECT_EQ(data("rowTemp"), "9999999\n");  // no test row

  run({"press tree \"N sqrt 1024\""});
  const std::string wide = data("dt");
  // Character 0 is the class, so character 3 is the third feature column. Here it is the inverse
  // of bit 2 of the row number: row 3 expects 1, row 4 expects 0.
  for (int r = 0; r < 256; r++) ASSERT_EQ(tableRow(wide, r)[3] - '0', 1 - ((r >> 2) & 1)) << r;

  std::string fsimpl;
  // Twenty filler words come before the four groups of three that start with 3, 7, -1 and 4. The
  // file must exist before "cteporst" is pressed.
  for (int k = 0; k < 20; k++) fsimpl += "x ";
  fsimpl += "3 a b 7 a b -1 a b 4 a b";
  ASSERT_TRUE(files::writeText("fsimpl.dat", fsimpl));
  run({"press tree cteporst"});
  const std::string ct = data("dt");
  // The empty string in front makes the + signs join characters; without it the char values would
  // be added as integers.
  EXPECT_EQ(std::string() + tableRow(ct, 0)[0] + tableRow(ct, 1)[0] + tableRow(ct, 2)[0] +
                tableRow(ct, 3)[0],
            "1100");
}

TEST_F(SeriesScenario, HeldOutRowAndNoPrFilesWithoutOne) {
  run({"press tree \"N sqrt 32\""});
  EXPECT_FALSE(fs::exists("XXX/PR/nraPR.dat"));
  EXPECT_FALSE(fs::exists("XXX/PR/DT_PR.dat"));
  // The generator has to be pressed again, because the held-out row takes effect when the table is
  // filled: 32 rows become 31.
  run({"type tree Edit83 5", "press tree \"N sqrt 32\""});
  EXPECT_EQ(data("nra"), "31\n");
  EXPECT_EQ(tree()["Edit65"].text(), "31");
  std::vector<uint8_t> counts;
  ASSERT_TRUE(files::read("XXX/PR/nraPR.dat", counts));
  // Two little-endian 32-bit counts: 31 rows, and 6 columns made up of the class and five bits.
  EXPECT_EQ(counts, (std::vector<uint8_t>{31, 0, 0, 0, 6, 0, 0, 0}));
  EXPECT_EQ(tree()["ListBox2"].lines().at(0), "-1   0    10100");  // row 5 kept apart
}

TEST_F(SeriesScenario, TimerTicksRunTheStepOfIRRab) {
  run({"choose tree \"iRRab (3)\" 3", "press tree \"T1->en post PR (iR=2)\""});
  EXPECT_EQ(data("nra"), "256\n");  // "GL" item 0: cteporst ran first
  EXPECT_TRUE(tree()["Timer1"].timerOn());
  run({"tick tree Timer1"});
  EXPECT_FALSE(tree()["Timer1"].timerOn());
  EXPECT_FALSE(tree()["Timer2"].timerOn());  // no series yet
  ASSERT_EQ(tree()["RichEdit1"].lines().size(), 1u);
  // rfind(..., 0) == 0 is a prefix test. The line shows I0 as it was during the run, -1, while the
  // variable already stands at 0 afterwards.
  EXPECT_EQ(tree()["RichEdit1"].lines()[0].rfind(" I0= -1 nK=1 ", 0), 0u);
  EXPECT_EQ(data("I0"), "0\n");

  // Item 0 picks a run that logs no I0 and leaves it at 0.
  run({"choose tree \"iRRab (3)\" 0", "press tree \"T1->en post PR (iR=2)\"", "tick tree Timer1"});
  ASSERT_EQ(tree()["RichEdit1"].lines().size(), 2u);
  EXPECT_EQ(tree()["RichEdit1"].lines()[1].find("I0="), std::string::npos);  // run 2's line
  EXPECT_EQ(data("I0"), "0\n");
}

TEST_F(SeriesScenario, LeaveOneOutSeriesOverNSqrt32) {
  run({"press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 2",
       "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"", "settle 100000"});
  EXPECT_EQ(data("I0"), "31\n");
  EXPECT_FALSE(tree()["Timer1"].timerOn());
  EXPECT_FALSE(tree()["Timer2"].timerOn());
  const std::vector<std::string>& log = tree()["RichEdit1"].lines();
  // 31 runs, an empty line and the summary.
  ASSERT_EQ(log.size(), 33u);
  for (int k = 0; k < 31; k++)
    EXPECT_EQ(log[k].rfind(" I0= " + std::to_string(k) + " nK=" + std::to_string(k + 1) + " ", 0),
              0u)
        << log[k];
  EXPECT_EQ(log[31], "");
  // The sums are compared with the window's own labels, so the test depends on their agreement and
  // not on fixed numbers.
  EXPECT_EQ(log[32], " sumNot2= " + tree()["sumNOTValue"].text() +
                         " sumEqtRR=  " + tree()["sumEqtRRValue"].text());
  std::string expected;
  // The file must repeat the log with CR LF after each line, the empty one and the last included.
  for (const std::string& line : log) expected += line + "\r\n";
  EXPECT_EQ(text("XXX/result.txt"), expected);
}

// Only "1 st PR (3) 78" raises I0: a series over the other run is not started, and one
// whose item changes to it ends at its next step, each with a word in the status bar.
TEST_F(SeriesScenario, ASeriesOverARunThatCannotAdvanceEndsAtOnce) {
  run({"press tree \"N sqrt 32\"", "choose tree \"iRRab (3)\" 0",
       "press tree \"T2->en post 256 PR (iR=3)\"", "settle 1000"});
  EXPECT_FALSE(tree()["Timer1"].timerOn());
  EXPECT_FALSE(tree()["Timer2"].timerOn());
  EXPECT_EQ(tree()["StatusBar1"].text(),
            "Leave-one-out series not started: the run \"iRRab (3)\" chooses does not advance I0 "
            "(choose \"Pok 256 tRR\" or \"Pok 256 PRog\").");

  // Item 3 lets the series start, and one Timer1 tick completes a run. The switch to item 2 comes
  // between runs, so the next step has to notice it.
  run({"choose tree \"iRRab (3)\" 3", "press tree \"T2->en post 256 PR (iR=3)\"",
       "run tree Timer1 1", "choose tree \"iRRab (3)\" 2", "settle 1000"});
  EXPECT_EQ(tree()["RichEdit1"].lines().size(), 1u) << "one run, then the series ended";
  EXPECT_FALSE(tree()["Timer1"].timerOn());
  EXPECT_FALSE(tree()["Timer2"].timerOn());
  EXPECT_EQ(tree()["StatusBar1"].text(),
            "Leave-one-out series ended: the run \"iRRab (3)\" chooses does not advance I0 "
            "(choose \"Pok 256 tRR\" or \"Pok 256 PRog\").");
}

// A failed write of a run names its file in the status bar, also while a series runs.
TEST_F(SeriesScenario, FailedWritesOfARunAreNamedInTheStatusBar) {
  // Without the XXX folders the writes of a run have nowhere to go, which provokes the messages.
  start(false);
  run({"choose tree GL 2", "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"",
       "run tree Timer1 1"});
  EXPECT_EQ(tree()["StatusBar1"].text().rfind("Could not ", 0), 0u) << tree()["StatusBar1"].text();
  run({"tick tree Timer2"});
  // The "; " shows that a further failure is appended to the text already there instead of
  // replacing it.
  EXPECT_NE(tree()["StatusBar1"].text().find("; Could not "), std::string::npos)
      << tree()["StatusBar1"].text();
  run({"settle 100000"});
  EXPECT_NE(tree()["StatusBar1"].text().find("Could not write XXX/result.txt: "), std::string::npos)
      << tree()["StatusBar1"].text();
}

TEST_F(SeriesScenario, SeriesWithoutFoldersRunsOnMemory) {
  start(false);
  run({"choose tree GL 2", "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"", "settle 100000"});
  // Same final I0 and log length as in the series with folders, so the runs do not depend on files
  // written earlier.
  EXPECT_EQ(data("I0"), "31\n");
  EXPECT_EQ(tree()["RichEdit1"].lines().size(), 33u);
  EXPECT_FALSE(fs::exists("XXX"));
}

TEST_F(SeriesScenario, MatrixSetUpFromTheGeneratedFunction) {
  // "1+22" after "N sqrt 32" (bitOrder 5 4 3 2 1): column 1, then four pairs.
  run({"press tree \"N sqrt 32\"", "choose tree \"in MaM\" 3", "press tree \"0 82\""});
  // RAZz counts the class column too, Edit64 just the features: 5 + 1 = 6.
  EXPECT_EQ(data("RAZz"), "6\n");
  EXPECT_EQ(tree()["Edit64"].text(), "5");
  EXPECT_EQ(text("XXX/MaMt.txt"), " 1 1 0 0 0\n 0 1 1 0 0\n 0 0 1 1 0\n 0 0 0 1 1\n 0 0 0 0 1\n");
}

TEST_F(SeriesScenario, TheBenchRunsTheTreeWindowsGeneratorWithItsTail) {
  run({"type tree Edit83 5", "choose bench \"Number of bits\" 0"});
  // 64 rows less the held-out row 5, which was typed in the tree window but applies to the bench's
  // command as well.
  EXPECT_EQ(data("nra"), "63\n");
  EXPECT_EQ(tree()["Edit65"].text(), "63");
}

TEST_F(SeriesScenario, ExampleScriptLeavesACompleteResultFile) {
  std::ifstream script(std::string(WORKBENCH_SOURCE_DIR) + "/examples/loo-series.steps");
  ASSERT_TRUE(script.good());
  std::vector<std::string> steps;
  for (std::string line; std::getline(script, line);)
    if (line.rfind("open ", 0) != 0) steps.push_back(line);  // the window is open already
  run(steps);
  const std::string result = text("XXX/result.txt");
  // The last run: I0 counts from 0 and nK from 1, so run 31 shows I0= 30.
  EXPECT_NE(result.find(" I0= 30 nK=31 Nt= 9 "), std::string::npos);
  EXPECT_NE(result.find("\r\n\r\n sumNot2= "), std::string::npos);
  EXPECT_EQ(result.substr(result.size() - 2), "\r\n");
  EXPECT_EQ(data("I0"), "31\n");
}

}  // namespace
}  // namespace wb::ui
