// The bit-parallel pair sweep against the commands run pair by pair: on random tables
// of every shape that matters, under every combination of checked items, run to the
// end or stopped after a random pair, the whole storage must come out identical.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "bittable/table_edits.h"
#include "reference_pair_sweep.h"

namespace wb {
namespace {

using Rng64 = std::mt19937_64;

struct Shape {
  int32_t rows, cols;
  int cellKind;  // 0: cells 0/1; 1: any byte; 2: all zero
};

BitTable randomTable(Rng64& rng, const Shape& shape) {
  BitTable dt;
  dt.reserve(shape.rows, shape.cols);
  dt.nra = shape.rows;
  dt.RAZz = shape.cols;
  // Every stored byte, beyond nra and RAZz too: the sweep must leave those alone.
  for (int32_t r = 0; r < dt.rowCapacity(); r++)
    for (int32_t c = 0; c < dt.stride(); c++) {
      const uint64_t x = rng();
      dt.at(r, c) = shape.cellKind == 2 ? 0 : shape.cellKind == 1 ? static_cast<uint8_t>(x) : x & 1;
    }
  return dt;
}

// Where two tables differ first, or "" when they are the same in every stored byte.
std::string difference(const BitTable& a, const BitTable& b) {
  std::ostringstream out;
  if (a.nra != b.nra || a.RAZz != b.RAZz || a.stride() != b.stride() ||
      a.rowCapacity() != b.rowCapacity()) {
    out << "shape " << a.nra << "x" << a.RAZz << " (" << a.rowCapacity() << "x" << a.stride()
        << ") vs " << b.nra << "x" << b.RAZz << " (" << b.rowCapacity() << "x" << b.stride() << ")";
    return out.str();
  }
  for (int32_t r = 0; r < a.rowCapacity(); r++)
    for (int32_t c = 0; c < a.stride(); c++)
      if (a.at(r, c) != b.at(r, c)) {
        out << "cell (" << r << ", " << c << "): " << int{a.at(r, c)} << " vs " << int{b.at(r, c)};
        return out.str();
      }
  return "";
}

TEST(PairSweepDifferential, MatchesTheCommandsOnRandomTables) {
  Rng64 rng(62);
  const Shape shapes[] = {
      {0, 6, 0},   {1, 3, 0},    {5, 2, 0},    {63, 5, 0},   {64, 9, 0},
      {65, 13, 1}, {130, 14, 0}, {200, 17, 1}, {100, 40, 2}, {3000, 23, 0},
      {7, 799, 0}, {5, 800, 1},  {2, 800, 0},  {129, 64, 1},
  };
  int cases = 0, stops = 0;
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 8; round++) {
      const int flags = round;  // every combination of the three items once per shape
      const SweepItems items{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
      const int64_t pairs = shape.cols < 3 ? 0 : int64_t{shape.cols - 1} * (shape.cols - 2) / 2;
      // Half the rounds stop after a random pair.
      const int64_t stopAfter =
          pairs > 1 && rng() % 2 ? 1 + static_cast<int64_t>(rng() % (pairs - 1)) : -1;
      SCOPED_TRACE(::testing::Message()
                   << shape.rows << " rows, " << shape.cols << " columns, kind " << shape.cellKind
                   << ", items " << flags << ", stop after " << stopAfter);
      const BitTable start = randomTable(rng, shape);
      BitTable fast = start, literal = start;
      TableOperands opsFast{-5, -6, 1}, opsLiteral{-5, -6, 1};
      // The monitor stops at the first progress past stopAfter; the commands then run
      // exactly the pairs the sweep reports done.
      int64_t stoppedAt = -1, lastDone = 0;
      const int32_t lastJ = pairSweep(fast, items, opsFast, [&](const SweepProgress& p) {
        EXPECT_GT(p.done, lastDone);
        EXPECT_LT(p.done, pairs);
        EXPECT_EQ(p.total, pairs);
        EXPECT_EQ(p.j, shape.cols - 1) << "progress comes at the end of a row of pairs";
        lastDone = p.done;
        if (stopAfter < 0 || p.done < stopAfter) return true;
        stoppedAt = p.done;
        return false;
      });
      const int32_t literalJ = reference::literalPairSweep(literal, items, opsLiteral, stoppedAt);
      EXPECT_EQ(lastJ, literalJ);
      EXPECT_EQ(opsFast.i0, opsLiteral.i0);
      EXPECT_EQ(opsFast.i1, opsLiteral.i1);
      EXPECT_EQ(difference(fast, literal), "");
      stops += stoppedAt >= 0;
      cases++;
    }
  }
  EXPECT_EQ(cases, 8 * static_cast<int>(std::size(shapes)));
  EXPECT_GT(stops, cases / 4) << "too few sweeps were stopped to test stopping";
}

// RAZz beyond the table's storage (only reachable by setting it directly) sweeps as
// the commands do too.
TEST(PairSweepDifferential, ColumnsBeyondTheStorage) {
  Rng64 rng(63);
  for (int flags = 0; flags < 8; flags++) {
    const SweepItems items{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
    BitTable start = randomTable(rng, {40, 13, 0});
    start.RAZz = start.stride() + 4;
    BitTable fast = start, literal = start;
    TableOperands a, b;
    EXPECT_EQ(pairSweep(fast, items, a), reference::literalPairSweep(literal, items, b));
    EXPECT_EQ(a.i0, b.i0);
    EXPECT_EQ(a.i1, b.i1);
    EXPECT_EQ(difference(fast, literal), "") << flags;
  }
}

}  // namespace
}  // namespace wb
