/*
 * Checks the move proposal from its small steps up to the whole run. The plain tests pin down the
 * choice of the three best candidates, the mapping of a point back through the orientation flags
 * and the layout of a trial row. The fixture tests build a random table, save its analysis as the
 * statistics file and then run proposeMoves on a random position. Most of them run
 * ref::proposeMoves on equal copies and compare scores, choices and remaining arrays bit for bit.
 * The two sides share that file, so saveAnalysis has to come before the proposals unless its
 * absence is the case under test.
 */
#include "bittable/move_proposal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "bittable/stats_file.h"
#include "bittable/table_listing.h"
#include "board/board_view.h"
#include "core/rng.h"
#include "core/stones.h"
#include "reference_proposal.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// The class in column 0 plus two cells for each of the 19 * 19 points: 1 + 2 * 361 = 723.
constexpr int32_t kCols = 723;

// A stock-shaped table: each row a random position as a record (stones denser in the
// corner at (0, 0), the first `bias` rows of each class leaning on one point), class
// alternating.
BitTable stockTable(Rng& rng, int32_t rows, int density) {
  BitTable dt;
  dt.reserve(rows, kCols);
  dt.nra = rows;
  dt.RAZz = kCols;
  for (int32_t r = 0; r < rows; r++) {
    uint8_t board[19][19] = {};
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) {
        // A percentage: density 12 gives 24 in the 10 by 10 corner and 12 elsewhere.
        const int chance = (a < 10 && b < 10) ? density * 2 : density;
        if (rng.rand() % 100 < chance) board[a][b] = rng.rand() % 2 ? BLACK : WHITE;
      }
    // About a third of the class 1 rows get a black stone on (3, 3), so that this point's columns
    // carry some signal about the class.
    if (r % 2 == 1 && rng.rand() % 3 == 0) board[3][3] = BLACK;
    uint8_t row[kCols];
    makeTrialRow(board, row);
    // Has to follow makeTrialRow, which sets cell 0 to 1 whatever the board holds.
    row[0] = r % 2;
    std::memcpy(dt.row(r), row, kCols);
  }
  return dt;
}

// A position with random stones and its empty interior points as the candidates, first
// index outer (as "op mqq (26)" lists them).
StockState stockPosition(Rng& rng, int stones, int maxCandidates = kCandidateSlots) {
  // Draws may hit the same point twice, so `stones` is an upper limit. The interior has 17 * 17 =
  // 289 points, which bounds the candidates as well.
  StockState s;
  for (int k = 0; k < stones; k++)
    s.stockBoard[rng.rand() % 19][rng.rand() % 19] = rng.rand() % 2 ? BLACK : WHITE;
  for (int a = 1; a <= 17; a++)
    for (int b = 1; b <= 17; b++)
      if (s.stockBoard[a][b] == EMPTY && s.candidateCount < maxCandidates) {
        s.candidatePoints[0][s.candidateCount] = static_cast<uint8_t>(a);
        s.candidatePoints[1][s.candidateCount] = static_cast<uint8_t>(b);
        s.candidateCount++;
      }
  s.flipFirst = rng.rand() % 2;
  s.flipSecond = rng.rand() % 2;
  s.swapAxes = rng.rand() % 2;
  return s;
}

// Gives each test the RESUL directory that the statistics file is written to, and holds the
// helpers that save an analysis and compare the two proposals.
class ProposalTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"RESUL"});
  }
  // "Расшифровать 22" with "is ZAP" on the table: RESUL/DT.dat written.
  static void saveAnalysis(const BitTable& dt, uint8_t correction, uint8_t positivesOnly) {
    ColumnStats stats;
    columnStats(dt, stats);
    Correlation an;
    an.correction = correction;
    an.positivesOnly = positivesOnly;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(rankColumns(an, dt, stats.iVER, true));
  }

  // Both proposals on copies of the same state; every result and the arrays they leave
  // must be identical.
  static void expectSameProposal(const StockState& stock, uint8_t correction,
                                 uint8_t positivesOnly) {
    // Each side gets its own analysis, table, column array and stock, so neither can see what the
    // other wrote.
    Correlation fastAn, slowAn;
    for (Correlation* an : {&fastAn, &slowAn}) {
      an->correction = correction;
      an->positivesOnly = positivesOnly;
    }
    BitTable fastDt, slowDt;
    std::vector<int32_t> fastIver(BitTable::kMaxCols), slowIver(BitTable::kMaxCols);
    StockState fastStock = stock, slowStock = stock;
    ProposalState fast, slow;
    // The return values are dropped below because the comparison also serves the case without a
    // statistics file, where proposeMoves returns false but still scores.
    BoardPoint fastPoints[3], slowPoints[3];
    (void)proposeMoves(fastAn, fastDt, fastIver, fastStock, fast, fastPoints);
    (void)ref::proposeMoves(slowAn, slowDt, slowIver, slowStock, slow, slowPoints);

    // Fatal on a mismatch, since the loop reads both score arrays up to this count.
    ASSERT_EQ(fast.scored, slow.scored);
    EXPECT_EQ(fast.baseScore, slow.baseScore);
    for (int32_t k = 0; k < fast.scored; k++) {
      // Bit for bit, NaN included.
      ASSERT_EQ(std::memcmp(&fast.candidateScore[k], &slow.candidateScore[k], sizeof(double)), 0)
          << "candidate " << k << ": " << fast.candidateScore[k] << " vs "
          << slow.candidateScore[k];
    }
    EXPECT_EQ(fast.best, slow.best);
    for (int r = 0; r < 3; r++) EXPECT_EQ(fastPoints[r], slowPoints[r]) << r;
    EXPECT_EQ(fastDt.RAZz, 723);
    EXPECT_EQ(fastAn.agreePos, slowAn.agreePos);
    EXPECT_EQ(fastAn.Nvih, slowAn.Nvih);
    EXPECT_EQ(fastAn.Nvih2, slowAn.Nvih2);
    EXPECT_EQ(fastAn.Nvih3, slowAn.Nvih3);
    // Compared as bytes because a NaN would not equal itself, and only over the columns in use.
    EXPECT_EQ(std::memcmp(fastAn.vih.data(), slowAn.vih.data(), kCols * sizeof(double)), 0);
    // The literal loop gives every point its colour back.
    EXPECT_EQ(std::memcmp(slowStock.stockBoard, stock.stockBoard, sizeof stock.stockBoard), 0);
    EXPECT_EQ(std::memcmp(fastStock.stockBoard, stock.stockBoard, sizeof stock.stockBoard), 0);
  }
};

TEST(ProposalChoice, ThreeSmallestScoresFromCandidateOneOn) {
  // The start value of the search. A score has to be strictly below it to be taken, so an equal
  // score, or a NaN, leaves the place at candidate 0.
  const double none = 2147483647.0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> scores;
    // Indices into scores, best first. For {9, 5, 3, 4, 8} the order is 3, 4, 5, at indices 2, 3,
    // 1; a place that finds nothing stays 0.
    std::array<int32_t, 3> best;
  };
  const Case cases[] = {
      {"ordered", {9, 5, 3, 4, 8}, {2, 3, 1}},
      {"equal scores: the first listed wins", {1, 3, 3, 2, 3}, {3, 1, 2}},
      {"candidate 0 is never taken over another", {0, 7, 7, 7}, {1, 2, 3}},
      {"two candidates", {0, 4}, {1, 0, 0}},
      {"nothing scores below the start value", {1, none, none, nan}, {0, 0, 0}},
      {"no candidates", {}, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseCandidates(c.scores), c.best) << c.name;
}

TEST(ProposalChoice, PointsMapBackThroughTheFlags) {
  struct Case {
    uint8_t flipFirst, flipSecond, swapAxes;
    BoardPoint in, out;
  };
  // The axes are swapped first and the flips then act on the swapped point: with flipFirst and
  // swapAxes, (2, 7) becomes (7, 2) and then (18 - 7, 2) = (11, 2). Flipping first would give (7,
  // 16).
  const Case cases[] = {
      {0, 0, 1, {3, 5}, {5, 3}},  {1, 1, 1, {0, 1}, {17, 18}}, {1, 0, 0, {0, 0}, {18, 0}},
      {0, 1, 0, {2, 3}, {2, 15}}, {1, 0, 1, {2, 7}, {11, 2}},  {0, 0, 0, {4, 9}, {4, 9}},
  };
  for (const Case& c : cases) {
    StockState s;
    s.flipFirst = c.flipFirst;
    s.flipSecond = c.flipSecond;
    s.swapAxes = c.swapAxes;
    EXPECT_EQ(mapBack(c.in, s), c.out) << int(c.flipFirst) << int(c.flipSecond) << int(c.swapAxes);
  }
}

TEST(ProposalChoice, PokShowsTheHighlightsOfAFreshBoardWindow) {
  BoardWindowView view;
  EXPECT_EQ(highlightTexts(view.highlightPoints),
            (std::array<std::string, 6>{"2", "3", "3", "4", "4", "5"}));
}

TEST(ProposalChoice, TrialRowPairsEachPoint) {
  uint8_t board[19][19] = {};
  board[0][0] = WHITE;
  board[0][1] = BLACK;
  board[18][18] = BLACK;
  board[5][5] = EXCLUDED;
  // Filled with 9 so that a checked cell which makeTrialRow failed to write shows up.
  std::vector<uint8_t> row(kCols, 9);
  makeTrialRow(board, row);
  EXPECT_EQ(row[0], 1);
  // Point (a, b) owns cells 2 * (19 * a + b) + 1 for white and the next one for black. Point (18,
  // 18) has index 360 and so cells 721 and 722; an excluded point leaves both of its cells 0.
  EXPECT_EQ(row[1], 1);
  EXPECT_EQ(row[2], 0);
  EXPECT_EQ(row[3], 0);
  EXPECT_EQ(row[4], 1);
  EXPECT_EQ(row[721], 0);
  EXPECT_EQ(row[722], 1);
  EXPECT_EQ(row[2 * (19 * 5 + 5) + 1] + row[2 * (19 * 5 + 5) + 2], 0);
}

// The proposal on a real analysis: the highlights are the best candidates' points, and
// a stone that makes the position more like the winners' scores lower.
TEST_F(ProposalTest, ProposalSetsHighlightsAndChart) {
  Rng rng;
  rng.seed(5);
  saveAnalysis(stockTable(rng, 160, 12), 1, 0);
  // At most 30 of the 289 interior points are taken, so the limit of 25 candidates is always
  // reached.
  StockState stock = stockPosition(rng, 30, 25);
  Correlation an;
  BitTable dt;
  std::vector<int32_t> iVER(BitTable::kMaxCols);
  ProposalState p;
  BoardPoint points[3] = {{2, 3}, {3, 4}, {4, 5}};
  ASSERT_TRUE(proposeMoves(an, dt, iVER, stock, p, points));
  EXPECT_EQ(dt.RAZz, 723);
  EXPECT_EQ(p.scored, 25);
  const ChartSeries chart = proposalChart(p);
  ASSERT_EQ(chart.values.size(), 25u);
  for (int32_t k = 0; k < 25; k++) EXPECT_EQ(chart.values[k], p.candidateScore[k] - p.baseScore);
  for (int r = 0; r < 3; r++) {
    const int32_t k = p.best[r];
    EXPECT_GE(k, 1);
    EXPECT_EQ(points[r],
              mapBack({stock.candidatePoints[0][k], stock.candidatePoints[1][k]}, stock));
    for (int32_t other = 1; other < 25; other++) {
      // A place competes only with candidates not already chosen for an earlier place.
      const bool earlier = (r > 0 && other == p.best[0]) || (r > 1 && other == p.best[1]);
      if (!earlier) {
        EXPECT_LE(p.candidateScore[k], p.candidateScore[other]);
      }
    }
  }
  EXPECT_NE(p.best[0], p.best[1]);
  EXPECT_NE(p.best[1], p.best[2]);

  // No candidates: no scores, an empty chart and candidate 0's stored point three times.
  stock.candidateCount = 0;
  // With no scores all three choices are index 0, so slot 0 is read although the count is 0. The
  // cleared flags make mapBack return the point unchanged.
  stock.candidatePoints[0][0] = 7;
  stock.candidatePoints[1][0] = 8;
  stock.flipFirst = stock.flipSecond = stock.swapAxes = 0;
  (void)proposeMoves(an, dt, iVER, stock, p, points);
  EXPECT_TRUE(proposalChart(p).values.empty());
  for (const BoardPoint& pt : points) EXPECT_EQ(pt, (BoardPoint{7, 8}));
}

TEST_F(ProposalTest, MissingStatisticsFileIsReportedAndScoresTheArraysAsTheyAre) {
  Rng rng;
  rng.seed(6);
  StockState stock = stockPosition(rng, 10, 3);
  Correlation an;
  BitTable dt;
  std::vector<int32_t> iVER(BitTable::kMaxCols);
  ProposalState p;
  BoardPoint points[3];
  // No analysis was saved in this test, so the load fails, yet the three candidates are still
  // scored.
  EXPECT_FALSE(proposeMoves(an, dt, iVER, stock, p, points));
  EXPECT_EQ(p.scored, 3);
  expectSameProposal(stock, 1, 0);
}

// The fast scores against the literal rescoring of the whole matrix, bit for bit.
TEST_F(ProposalTest, FastProposalMatchesTheLiteralOne) {
  // One generator runs through all the cases, so adding or reordering a case changes the data of
  // those after it.
  Rng rng;
  rng.seed(2025);
  struct Case {
    const char* name;
    int rows, density, stones, candidates;
    uint8_t correction, positivesOnly;
  };
  // The single row of the last case has class 0, which leaves the other class without rows.
  const Case cases[] = {
      {"every candidate of a sparse position", 120, 8, 40, kCandidateSlots, 1, 0},
      {"no correction", 200, 15, 80, 30, 0, 0},
      {"positives only", 90, 20, 60, 30, 1, 1},
      {"a few rows: many equal scores", 6, 3, 5, 40, 1, 0},
      {"one row", 1, 10, 20, 20, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveAnalysis(stockTable(rng, c.rows, c.density), c.correction, c.positivesOnly);
    expectSameProposal(stockPosition(rng, c.stones, c.candidates), c.correction, c.positivesOnly);
  }
}

// Candidates the collector never makes: on stones, off the board, the same point twice;
// and statistics with values that are not numbers.
TEST_F(ProposalTest, FastProposalMatchesOnOddCandidatesAndBadStatistics) {
  Rng rng;
  rng.seed(31);
  saveAnalysis(stockTable(rng, 80, 12), 1, 0);
  StockState stock = stockPosition(rng, 50, 12);
  stock.stockBoard[4][4] = WHITE;
  stock.stockBoard[5][5] = BLACK;
  // Two occupied points, two beyond the 19 by 19 board and a repeat of the first, added after the
  // 12 regular candidates.
  const uint8_t odd[][2] = {{4, 4}, {5, 5}, {19, 3}, {200, 200}, {4, 4}};
  for (const auto& pt : odd) {
    stock.candidatePoints[0][stock.candidateCount] = pt[0];
    stock.candidatePoints[1][stock.candidateCount] = pt[1];
    stock.candidateCount++;
  }
  expectSameProposal(stock, 1, 0);

  // zeroPos of column 9 (offset 112 + 8 * 9) and an agreement of column 2 made extreme.
  std::vector<uint8_t> bytes = bytesOf(kStatsPath);
  const int32_t W = 723;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Lands at byte 8 + 5784 + 72 = 5864, entry 9 of the second run of 8-byte values.
  std::memcpy(&bytes[8 + 8 * W + 8 * 9], &nan, 8);
  const int32_t big = INT32_MAX;
  // The matrix starts after 8 bytes and 28 bytes per column, at 8 + 28 * 723 = 20252. Row 2,
  // column 7 is entry 1453, so the write below goes to byte 26064.
  const size_t matrix = 8 + (3 * 8 + 4) * static_cast<size_t>(W);
  std::memcpy(&bytes[matrix + 4 * (2 * W + 7)], &big, 4);
  // Both proposals take their statistics from the file, so the changed bytes count only once
  // written back. The stock is the same as in the first comparison.
  put(kStatsPath, bytes);
  expectSameProposal(stock, 1, 0);
}

}  // namespace
}  // namespace wb
