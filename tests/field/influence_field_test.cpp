/*
 * Compares the influence field's territory count and best point with slow reference sums, then
 * pins down the edge cases with small hand-made kernels. A kernel value says how much a stone on
 * one point adds to another; Black's stones add it and White's subtract it. countTerritory
 * rebuilds the field from the stones, and bestPoint then scores trial stones on top of whatever
 * field is there, so the count has to come first unless a test wants a leftover field.
 */
#include "field/influence_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/rng.h"
#include "core/stones.h"
#include "field/kernels.h"

namespace wb {
namespace {

using Position = uint8_t[19][19];

// The territory count and best point written straight from their definitions: every
// field point sums over every board point, every trial point builds a whole trial field.
struct LiteralField {
  double field[19][19] = {};
  int blackCount = 0, whiteCount = 0, xB = 0, yB = 0;

  double k(const InfluenceField& f, int n, int x, int y, int i, int j) const {
    return n == 19 ? f.kernel19At(x, y, i, j) : f.kernel9At(x, y, i, j);
  }
  // Rebuilds the n x n corner and leaves the other field points as they were. A sum of exactly 0
  // goes to White, so the two counts always add up to n * n.
  void count(const InfluenceField& f, const Position& p, int n) {
    blackCount = whiteCount = 0;
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < n; j++) {
        double v = 0;
        for (int a = 0; a < n; a++)
          for (int b = 0; b < n; b++) {
            if (p[a][b] == BLACK)
              v += k(f, n, a, b, i, j);
            else if (p[a][b] == WHITE)
              v -= k(f, n, a, b, i, j);
          }
        field[i][j] = v;
        if (v > 0)
          blackCount++;
        else
          whiteCount++;
      }
    }
  }
  // Reads the field that count() left, so count() must run first with the same n. Edge lines are
  // not tried, but their points still count in a trial's score.
  void best(const InfluenceField& f, const Position& p, int blackToMove, int n) {
    xB = yB = 0;
    // Starting at 0 with a strict comparison keeps (0, 0) when no trial scores, and lets the first
    // of equal scores win.
    int bestScore = 0;
    for (int x = 1; x <= n - 2; x++)
      for (int y = 1; y <= n - 2; y++) {
        if (p[x][y] != EMPTY) continue;
        int score = 0;
        for (int i = 0; i < n; i++)
          for (int j = 0; j < n; j++) {
            double t =
                blackToMove ? field[i][j] + k(f, n, x, y, i, j) : field[i][j] - k(f, n, x, y, i, j);
            // The comparison adds 1 or 0. A trial value of exactly 0 scores for neither side.
            score += blackToMove ? t > 0 : t < 0;
          }
        if (score > bestScore) {
          bestScore = score;
          xB = x;
          yB = y;
        }
      }
  }
};

void randomPosition(Rng& rng, Position& p, int stonesPercent) {
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      int r = rng.rand() % 100;
      // The halves use integer division: with 25 percent, r below 12 is Black, 12 to 24 is White
      // and the rest is empty.
      p[a][b] = r < stonesPercent / 2 ? BLACK : r < stonesPercent ? WHITE : EMPTY;
    }
}

// Kernels with some slices zero, some local and some reaching the whole board, with
// negative values and values that cancel, so signs and ties are exercised.
void randomKernels(Rng& rng, InfluenceField& f) {
  std::vector<double> k19(InfluenceField::kKernel19Values, 0.0),
      k9(InfluenceField::kKernel9Values, 0.0);
  auto fill = [&](std::vector<double>& k, int n) {
    for (int x = 0; x < n; x++)
      for (int y = 0; y < n; y++) {
        // The kind is drawn once per stone point, so a slice is wholly of one kind; kind 0 stays
        // all zero.
        int kind = rng.rand() % 4;
        for (int i = 0; i < n; i++)
          for (int j = 0; j < n; j++) {
            double v = 0;
            int d = std::abs(x - i) + std::abs(y - j);
            if (kind == 1 && d <= 2) v = (rng.rand() % 7) - 2;
            // Multiples of 1/256 this small add up exactly in a double, as do the whole numbers
            // and halves of the other kinds. The order of the additions therefore cannot change a
            // bit of the result.
            if (kind == 2) v = ((rng.rand() % 2001) - 1000) / 256.0;
            if (kind == 3 && d == 3) v = 0.5;
            // Stone point first, field point second, with j running fastest; setKernels takes the
            // values in this order.
            k[((x * n + y) * n + i) * n + j] = v;
          }
      }
  };
  fill(k19, 19);
  fill(k9, 9);
  ASSERT_TRUE(f.setKernels(std::move(k19), std::move(k9)));
}

TEST(InfluenceField, ZeroKernelsGiveNoBlackPointsAndNoBestPoint) {
  struct Case {
    bool mode19, mode9;
    int black, white;
  } cases[] = {{true, false, 0, 361}, {false, true, 0, 81}, {true, true, 0, 81}};
  Position p = {};
  p[3][3] = BLACK;
  p[15][15] = WHITE;
  for (const Case& c : cases) {
    for (int side : {0, 1}) {
      InfluenceField f;
      // A stale best point, to show that bestPoint resets it even when no trial scores.
      f.xB = f.yB = 7;
      f.countTerritory(p, c.mode19, c.mode9);
      f.bestPoint(p, side, c.mode19, c.mode9);
      EXPECT_EQ(f.blackCount, c.black);
      EXPECT_EQ(f.whiteCount, c.white);
      EXPECT_EQ(f.xB, 0);
      EXPECT_EQ(f.yB, 0);
    }
  }
}

// The production sums skip the points where a kernel slice is zero; this compares them
// bit for bit with the literal sums over many random kernels and positions.
TEST(InfluenceField, CountsAndBestPointMatchTheLiteralSums) {
  Rng rng;
  // A fixed seed repeats the same kernels and positions on each run, so a reported round and trial
  // can be found again.
  rng.seed(12345);
  for (int round = 0; round < 6; round++) {
    InfluenceField f;
    randomKernels(rng, f);
    for (int trial = 0; trial < 4; trial++) {
      Position p;
      randomPosition(rng, p, trial * 25);
      // The same object serves both sizes, so the 9 x 9 pass starts from a field filled by the 19
      // x 19 pass.
      for (int n : {19, 9}) {
        for (int side : {0, 1}) {
          LiteralField lit;
          std::memcpy(lit.field, f.field, sizeof lit.field);  // the 9 x 9 pass keeps the rest
          // The reference takes only kernel values from f, so it can run before f's own passes
          // change the field.
          lit.count(f, p, n);
          lit.best(f, p, side, n);
          f.countTerritory(p, n == 19, n == 9);
          f.bestPoint(p, side, n == 19, n == 9);
          ASSERT_EQ(std::memcmp(&lit.field[0][0], &f.field[0][0], sizeof(double) * 19 * 19), 0)
              << "round " << round << " trial " << trial << " n " << n;
          EXPECT_EQ(f.blackCount, lit.blackCount);
          EXPECT_EQ(f.whiteCount, lit.whiteCount);
          EXPECT_EQ(f.xB, lit.xB) << "round " << round << " trial " << trial << " n " << n
                                  << " side " << side;
          EXPECT_EQ(f.yB, lit.yB);
        }
      }
    }
  }
}

TEST(InfluenceField, ZeroKernelsOverAFieldLeftByOtherKernels) {
  // Every trial then scores the field's own count: the first empty point off the edge
  // wins when that count is above 0.
  InfluenceField f;
  Position p = {};
  p[1][1] = WHITE;
  f.field[5][5] = 1.0;
  // The single positive point gives each trial the score 1. (1, 1) is occupied, so (1, 2) comes
  // first.
  f.bestPoint(p, 1, true, false);
  EXPECT_EQ(f.xB, 1);
  EXPECT_EQ(f.yB, 2);
  f.bestPoint(p, 0, true, false);
  EXPECT_EQ(f.xB, 0) << "no point below 0 for White";
  EXPECT_EQ(f.yB, 0);
  // The count starts from zero rather than adding to the old field, so the 1.0 vanishes.
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.field[5][5], 0.0);
  EXPECT_EQ(f.whiteCount, 361);
}

TEST(InfluenceField, BothModesLetTheSmallBoardPassDecide) {
  InfluenceField f;
  useDistanceDecayKernels(f);
  Position p = {};
  p[14][14] = BLACK;  // outside the 9 x 9 corner
  f.countTerritory(p, true, true);
  EXPECT_EQ(f.blackCount, 0) << "the corner pass counts only its 81 points";
  EXPECT_EQ(f.whiteCount, 81);
  EXPECT_GT(f.field[14][14], 0) << "outside the corner the 19 x 19 field stays";
  // The corner field is all 0 here, so a trial scores the corner points it lifts above 0, and the
  // middle point is the first to reach the highest score.
  f.bestPoint(p, 1, true, true);
  EXPECT_EQ(f.xB, 4) << "the 9 x 9 pass starts again from (0, 0)";
  EXPECT_EQ(f.yB, 4);
}

TEST(InfluenceField, BestPointScanOrderTieRuleAndEdges) {
  // Kernels that reward exactly the listed stone points with `gain` positive points.
  struct Reward {
    int x, y, gain;
  };
  struct Case {
    const char* what;
    std::vector<Reward> rewards;
    int side;
    int xB, yB;
  } cases[] = {
      {"first in scan order wins a tie (x outer)", {{5, 2, 3}, {2, 9, 3}}, 1, 2, 9},
      {"a larger score wins", {{2, 9, 3}, {5, 2, 4}}, 1, 5, 2},
      {"edge lines are never tried", {{0, 5, 9}, {18, 3, 9}, {4, 0, 9}, {7, 18, 9}}, 1, 0, 0},
      {"White counts the points below 0", {{6, 6, 2}, {8, 8, 5}}, 0, 8, 8},
      {"nothing above 0 leaves (0, 0)", {}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<double> k19(InfluenceField::kKernel19Values, 0.0),
        k9(InfluenceField::kKernel9Values, 0.0);
    // A stone at a rewarded point gives `gain` field points of 1.0: above 0 for Black's
    // trial (field + kernel) and below 0 for White's (field - kernel).
    for (const Reward& r : c.rewards)
      for (int g = 0; g < r.gain; g++) k19[((r.x * 19 + r.y) * 19 + g) * 19 + 0] = 1.0;
    InfluenceField f;
    ASSERT_TRUE(f.setKernels(k19, k9));
    Position p = {};
    f.bestPoint(p, c.side, true, false);
    EXPECT_EQ(f.xB, c.xB) << c.what;
    EXPECT_EQ(f.yB, c.yB) << c.what;
  }
}

TEST(InfluenceField, BestPointSkipsOccupiedPointsAndLeavesTheFieldAlone) {
  InfluenceField f;
  useDistanceDecayKernels(f);
  Position p = {};
  p[4][4] = WHITE;
  // The field must already hold White's stone, so that the trials work on non-zero values that
  // could be disturbed.
  f.countTerritory(p, true, false);
  double before[19][19];
  std::memcpy(before, f.field, sizeof before);
  f.bestPoint(p, 1, true, false);
  EXPECT_FALSE(f.xB == 4 && f.yB == 4);
  EXPECT_EQ(std::memcmp(before, f.field, sizeof before), 0);
}

TEST(InfluenceField, AddStoneIsClippedToItsKernelAndItsSize) {
  InfluenceField f;
  useDistanceDecayKernels(f);
  f.addStone(InfluenceField::Kernel::K19, 12, 12, 1, 9);
  for (int i = 0; i < 19; i++)
    for (int j = 0; j < 19; j++)
      EXPECT_EQ(f.field[i][j], 0.0) << "(12, 12) reaches no point below 9";
  // The last argument limits the field points that change: (9, 8) is next to the stone but stays
  // 0.
  f.addStone(InfluenceField::Kernel::K19, 8, 8, -1, 9);
  EXPECT_EQ(f.field[8][8], -1.0);
  EXPECT_EQ(f.field[7][8], -0.5);
  EXPECT_EQ(f.field[9][8], 0.0) << "only points below 9 change";
  f.resetField();
  f.addStone(InfluenceField::Kernel::K9, 9, 0, 1, 9);   // off the 9 x 9 board
  f.addStone(InfluenceField::Kernel::K9, 8, 8, 1, 19);  // n beyond the kernel's board
  EXPECT_EQ(f.field[8][8], 1.0);
  EXPECT_EQ(f.field[9][8], 0.0);
}

TEST(InfluenceField, LoadedKernelsReachEveryNonZeroValue) {
  // Slices of zeros and negative zeros add nothing; a single smallest or not-a-number
  // value anywhere in a slice, also in its last place, still reaches the field.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int x, y, i, j;
    double v;
  } cases[] = {
      {0, 0, 18, 18, tiny}, {3, 4, 0, 0, -tiny}, {18, 18, 9, 17, 2.5}, {5, 5, 18, 17, nan}};
  for (const Case& c : cases) {
    // Negative zero differs from zero in its bits but compares equal to it, so a slice full of it
    // must still count as empty.
    std::vector<double> k19(InfluenceField::kKernel19Values, -0.0);
    std::vector<double> k9(InfluenceField::kKernel9Values, 0.0);
    k19[((c.x * 19 + c.y) * 19 + c.i) * 19 + c.j] = c.v;
    InfluenceField f;
    ASSERT_TRUE(f.setKernels(k19, k9));
    f.addStone(InfluenceField::Kernel::K19, c.x, c.y, 1, 19);
    // Not-a-number compares unequal even to itself, so an equality check could not pass here.
    if (std::isnan(c.v))
      EXPECT_TRUE(std::isnan(f.field[c.i][c.j]));
    else
      EXPECT_EQ(f.field[c.i][c.j], c.v) << c.x << "," << c.y << " -> " << c.i << "," << c.j;
    f.resetField();
    // Picks a stone point whose slice does not hold the one special value.
    f.addStone(InfluenceField::Kernel::K19, c.x == 0 ? 1 : 0, c.y, 1, 19);
    for (int i = 0; i < 19; i++)
      for (int j = 0; j < 19; j++) EXPECT_EQ(f.field[i][j], 0.0) << "the other slices are zero";
  }
}

TEST(InfluenceField, SetKernelValueKeepsTheSumsRight) {
  InfluenceField f;
  Position p = {};
  p[2][2] = BLACK;
  // The two values sit at far ends of the slice, so the sum has to cover both. Clearing one later
  // must not lose the other.
  f.setKernelValue(InfluenceField::Kernel::K19, 2, 2, 17, 17, 1.0);
  f.setKernelValue(InfluenceField::Kernel::K19, 2, 2, 0, 0, 1.0);
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.blackCount, 2);
  f.setKernelValue(InfluenceField::Kernel::K19, 2, 2, 17, 17, 0.0);
  // A stone row of 19 would index past the end of the kernel, so the call has to be ignored, and
  // the count below stays at 1.
  f.setKernelValue(InfluenceField::Kernel::K19, 19, 2, 0, 0, 5.0);  // outside: nothing
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.blackCount, 1);
  // A refused call must leave the old kernels in place, which the repeated count confirms.
  EXPECT_FALSE(f.setKernels({1.0}, {})) << "wrong sizes are refused";
  f.countTerritory(p, true, false);
  EXPECT_EQ(f.blackCount, 1);
}

TEST(InfluenceField, FieldIntTruncatesTowardZeroAndSaturates) {
  InfluenceField f;
  f.field[0][0] = 2.9;
  // Rounding down would give -3 here.
  f.field[0][1] = -2.9;
  // Converting a double outside the int range, or not-a-number, is undefined in C++, so these
  // values need handling before the cast.
  f.field[0][2] = 1e12;
  f.field[0][3] = -1e12;
  f.field[0][4] = std::nan("");
  f.refreshFieldInt();
  EXPECT_EQ(f.fieldInt[0][0], 2);
  EXPECT_EQ(f.fieldInt[0][1], -2);
  EXPECT_EQ(f.fieldInt[0][2], INT32_MAX);
  EXPECT_EQ(f.fieldInt[0][3], INT32_MIN);
  EXPECT_EQ(f.fieldInt[0][4], 0);
}

}  // namespace
}  // namespace wb
