#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "board/game_record.h"
#include "core/binfile.h"
#include "core/rng.h"
#include "core/stones.h"
#include "records/sgf.h"
#include "stock/stock_files.h"
#include "support/random_game.h"
#include "support/script_lines.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

using wb::testing::scriptLines;

class ProposalScenario : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"go_0", "go_0u", "go_1", "go_1u", "RESUL"});
  }
  // Game n: `records` records a stream, record i with stones on every (i % 4 + 2)th point.
  static void writeGame(int n, int records) {
    for (int stream = 0; stream < 2; stream++) {
      std::vector<uint8_t> bytes(static_cast<size_t>(records) * kStockRecordBytes, 0);
      for (int i = 0; i < records; i++)
        for (int k = stream; k < 361; k += i % 4 + 2)
          bytes[i * kStockRecordBytes + 2 * k + (k / 19 + stream) % 2] = 1;
      const auto names = stockFileNames(StockFamily::Go, n);
      ASSERT_TRUE(files::writeCreate(names[stream == 0 ? 0 : 2], bytes));
      ByteWriter w;
      w.i32(records);
      ASSERT_TRUE(files::writeCreate(names[stream == 0 ? 1 : 3], w.bytes()));
    }
  }
};

TEST_F(ProposalScenario, PokShowsTheStartHighlights) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press board \"Pok 41\"", "show board Label29", "show board Label30",
                        "show board Label32", "show board Label33", "show board Label34",
                        "show board Label35"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "Label29 = 2\nLabel30 = 3\nLabel32 = 3\nLabel33 = 4\nLabel34 = 4\nLabel35 = 5\n");
}

// The table from two games, its analysis saved, and the proposal run from the board
// window: the labels of both windows and the highlights agree.
TEST_F(ProposalScenario, StockTableAnalysisAndProposalFromTheBoardWindow) {
  writeGame(0, 16);
  writeGame(1, 14);
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press board \"Show parameters\"", "type table Edit9 2",
                        "type table Edit7 2", "type table Edit14 12", "press table \"СУММИРУЕМ 9\"",
                        "data nra", "data RAZz", "show table Label22", "show table Label25",
                        "show table StatusBar1", "show table RAZz="}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "40\n723\nLabel22 = 16\nLabel25 = 14\nStatusBar1 = 1\nRAZz= = 722\n");

  // The position: a few stones, the candidates a row of empty points, swapAxes set.
  StockState& stock = runner.app().wb.stock;
  stock.stockBoard[3][3] = BLACK;
  stock.stockBoard[4][3] = WHITE;
  for (int b = 1; b <= 9; b++) {
    stock.candidatePoints[0][stock.candidateCount] = 2;
    stock.candidatePoints[1][stock.candidateCount] = static_cast<uint8_t>(b);
    stock.candidateCount++;
  }
  stock.swapAxes = 1;
  out.str("");
  ASSERT_EQ(runner.run({"press table \"Расшифровать 22\"", "press board \"Pok +F2 43\"",
                        "data bestCandidates", "show table Label56", "show table Label57",
                        "show table Label58", "show table StatusBar1", "data highlightPoints"}),
            0)
      << err.str();
  const ProposalState& p = runner.app().wb.proposal;
  ASSERT_EQ(p.scored, 9);
  std::ostringstream expected;
  expected << p.best[0] << " " << p.best[1] << " " << p.best[2] << "\n";
  for (int r = 0; r < 3; r++) expected << "Label" << 56 + r << " = " << p.best[r] << "\n";
  expected << "StatusBar1 = 8\n";
  // Candidate k is the point (2, k + 1): swapped back it is (k + 1, 2).
  for (int r = 0; r < 3; r++) expected << p.best[r] + 1 << " 2\n";
  EXPECT_EQ(out.str(), expected.str());
  EXPECT_EQ(runner.app().wb.tableWindow.shown.chart.values.size(), 9u);

  out.str("");
  ASSERT_EQ(runner.run({"show board Label29", "show board Label30"}), 0);
  EXPECT_EQ(out.str(), "Label29 = " + std::to_string(p.best[0] + 1) + "\nLabel30 = 2\n");
}

// examples/pipeline.steps on six small games: the stock, the table, its analysis, the
// position and the proposal, whose three points are empty interior points of the
// position the board shows.
TEST_F(ProposalScenario, PipelineExampleRunsEndToEnd) {
  makeDirs({"games", "velmaran"});
  Rng rng;
  rng.seed(11);
  for (int g = 0; g < 6; g++) {
    GameRecord record;
    const std::vector<std::string> entries = testing::randomGame(rng, 150);
    for (const std::string& e : entries) record.appendLine(e);
    record.resultText = g % 2 ? "B+R" : "W+R";
    ASSERT_TRUE(files::writeText("games/game" + std::to_string(g) + ".sgf", recordToSgf(record)));
    if (g == 0) {
      std::string text = "(;GM[1] Comment[W+R] one two three four\n";
      for (const std::string& e : entries)
        text += (e[0] == 'B' ? "Black" : "White") + e.substr(1) + "\n";
      ASSERT_TRUE(files::writeText("velmaran/velmaran000.sgf", text + ")\n"));
    }
  }
  const std::vector<std::string> steps =
      scriptLines(WORKBENCH_SOURCE_DIR "/examples/pipeline.steps");
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  Application& app = runner.app();
  EXPECT_GT(app.wb.dt.nra, 500);
  EXPECT_EQ(app.wb.dt.RAZz, 723);
  EXPECT_GT(app.wb.stock.candidateCount, 200);
  EXPECT_TRUE(std::filesystem::exists("proposal.png"));
  for (const BoardPoint& pt : app.board.view().highlightPoints) {
    EXPECT_TRUE(pt.a >= 1 && pt.a <= 17 && pt.b >= 1 && pt.b <= 17) << pt.a << " " << pt.b;
    EXPECT_EQ(app.wb.board.p[pt.a][pt.b], EMPTY) << pt.a << " " << pt.b;
  }
  const std::string text = out.str();
  EXPECT_NE(text.find(std::to_string(app.wb.dt.nra) + "\n"), std::string::npos) << text;
}

// examples/pipeline.steps as its comment says to run it: in a copy of the shipped games
// with the stock folders made, it reaches a proposal (58 rows from the three games).
TEST_F(ProposalScenario, PipelineExampleRunsFromTheShippedFiles) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u", "RESUL"});
  for (const char* shipped : {"games", "velmaran"})
    std::filesystem::copy(std::filesystem::path(WORKBENCH_SOURCE_DIR "/examples") / shipped,
                          shipped, std::filesystem::copy_options::recursive);
  const std::vector<std::string> steps =
      scriptLines(WORKBENCH_SOURCE_DIR "/examples/pipeline.steps");
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  EXPECT_EQ(out.str().substr(0, 3), "58\n") << out.str();
  EXPECT_EQ(runner.app().board.view().statusText.find("Could not read"), std::string::npos)
      << runner.app().board.view().statusText;
  EXPECT_GT(runner.app().wb.stock.candidateCount, 100);
  EXPECT_TRUE(std::filesystem::exists("proposal.png"));
}

// examples/recover.steps: random registers classified by the register template, a tree
// decoded from them, and the rows the decoded tree answers as the template does.
TEST_F(ProposalScenario, RecoverExampleCountsTheRowsTheTreesAnswerAlike) {
  makeDirs({"TR"});
  const std::vector<std::string> steps =
      scriptLines(WORKBENCH_SOURCE_DIR "/examples/recover.steps");
  std::ostringstream out, err;
  Runner runner(out, err, 7);
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  const Application& app = runner.app();
  const std::string text = out.str();
  ASSERT_EQ(text.substr(0, 8), "2048\n32\n") << text;
  const int32_t alike = std::stoi(text.substr(8));
  // Every row's class is the template's answer, so the count is also the rows the
  // decoded tree classifies right; the decoding recovers most of them.
  int32_t right = 0;
  for (int32_t r = 0; r < app.wb.dt.nra; r++)
    right += heapTreeAnswer(app.wb.trees.tree, app.wb.dt.row(r), app.wb.dt.stride(),
                            app.wb.dt.RAZz) == app.wb.dt.at(r, 0);
  EXPECT_EQ(alike, right);
  EXPECT_GT(alike, 2048 * 9 / 10);
  EXPECT_LT(alike, 2048);
}

}  // namespace
}  // namespace wb::ui
