/*
 * Runs the table's listing, statistics, column, row and random commands on small tables and
 * compares the outcome with rows written out as strings of 0 and 1, class first. tableOf builds a
 * table from such strings and rowsOf turns it back into one, so most checks cover the whole table
 * and also catch changes to cells a command should leave alone. Commands that draw random numbers
 * are checked against a second generator with the same seed, which has to make the same draws in
 * the same order.
 */
#include "bittable/table_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bittable/table_fixture.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// The list starts with three lines for a table of two rows, so it has to shrink as well as change.
// Column 2 holds a 1 in one row of two, which goes with the 50 in iVER[2].
TEST(TableView, LinesShowRowClassAndFeatures) {
  BitTable dt = tableOf({"1011", "0100"});
  TableListing listing;
  listing.lines = {"old", "old", "old"};
  ColumnStats stats;
  tableView(dt, listing, stats);
  EXPECT_EQ(listing.lines, (std::vector<std::string>{"0   1     011", "1   0    100"}));
  EXPECT_EQ(stats.llVER[0], 1);
  EXPECT_EQ(stats.iVER[2], 50);
  EXPECT_EQ(stats.devVER[3], 0);
}

// The 9 is a marker no count of this table could give; finding it afterwards shows that the
// statistics were not computed again.
TEST(TableView, EmptyTableEmptiesTheListAndKeepsTheStatistics) {
  BitTable dt = tableOf({"11"});
  dt.nra = 0;
  TableListing listing;
  listing.lines = {"old"};
  ColumnStats stats;
  stats.llVER[0] = 9;
  tableView(dt, listing, stats);
  EXPECT_TRUE(listing.lines.empty());
  EXPECT_EQ(stats.llVER[0], 9);
}

// Listing again after each kind of edit gives the lines a fresh listing gives, keeps
// the stamps of the lines whose row did not change, and counts the class-1 rows.
TEST(Relist, MatchesAFreshListingAfterEveryEdit) {
  BitTable dt;
  dt.RAZz = 10;
  dt.nra = 700;
  uint32_t x = 7;
  // A fixed seed makes the cells the same in every run. The comma expression steps x and then
  // returns its bits 16 to 30, since the low bits of such a generator repeat after a short cycle.
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7FFF; };
  // The whole storage is filled, not just the rows and columns in use, so later edits that raise
  // nra or RAZz bring known cells into view.
  for (int32_t r = 0; r < dt.rowCapacity(); r++)
    for (int32_t c = 0; c < dt.stride(); c++) dt.at(r, c) = next() & 1;
  // The edits build on each other, so their order matters: "a column more" shows column 10 with
  // 900 rows in use, including the cell of row 600 that an earlier edit flipped out of sight.
  struct Edit {
    // Also compared by text below to decide whether stamps are checked, so renaming an entry can
    // switch its check off.
    const char* what;
    std::function<void()> apply;
    std::vector<int32_t> changedRows;  // rows whose line changes; others keep their stamp
  } edits[] = {
      {"nothing", [] {}, {}},
      {"one class", [&] { dt.at(3, 0) ^= 1; }, {3}},
      {"first and last cell", [&] { dt.at(0, 1) ^= 1, dt.at(699, 9) ^= 1; }, {0, 699}},
      {"cells past the columns in use", [&] { dt.at(5, 12) ^= 1, dt.at(600, 10) ^= 1; }, {}},
      {"rows in 256-byte blocks apart",
       [&] { dt.at(17, 4) ^= 1, dt.at(18, 4) ^= 1, dt.at(400, 2) ^= 1; },
       {17, 18, 400}},
      {"fewer rows", [&] { dt.nra = 300; }, {}},
      {"more rows", [&] { dt.nra = 900; }, {}},
      {"a column more", [&] { dt.RAZz = 11; }, {}},
      {"wider storage", [&] { dt.reserve(900, 40); }, {}},
      {"no rows", [&] { dt.nra = 0; }, {}},
      {"rows again", [&] { dt.nra = 50; }, {}},
  };
  TableListing listing;
  // This first listing gives the stamps that the "nothing" edit has to keep.
  relist(dt, listing);
  for (const Edit& e : edits) {
    const std::vector<uint64_t> before = listing.stamps;
    e.apply();
    const int32_t ones = relist(dt, listing);
    ASSERT_EQ(listing.lines.size(), static_cast<size_t>(dt.usedRows())) << e.what;
    int32_t expectOnes = 0;
    for (int32_t r = 0; r < dt.usedRows(); r++) {
      EXPECT_EQ(listing.lines[r], tableViewLine(dt, r)) << e.what << " row " << r;
      expectOnes += dt.at(r, 0) != 0;
    }
    EXPECT_EQ(ones, expectOnes) << e.what;
    // Stamps are compared for edits that keep the number of rows, so before[r] exists for each r.
    // With RAZz 10 the columns in use are 0 to 9, so flipping columns 10 and 12 must leave every
    // stamp as it was. The resizing edits also have an empty changedRows, but their stamps are not
    // looked at.
    if (std::string(e.what) == "nothing" || !e.changedRows.empty() ||
        std::string(e.what) == "cells past the columns in use") {
      for (size_t r = 0; r < listing.stamps.size(); r++) {
        const bool changed =
            std::find(e.changedRows.begin(), e.changedRows.end(), r) != e.changedRows.end();
        EXPECT_EQ(listing.stamps[r] != before[r], changed) << e.what << " row " << r;
      }
    }
  }
}

TEST(StatsLine, PercentTimesNmnoKeptToSixteenBits) {
  BitTable dt = tableOf({"10", "11", "01", "00"});
  ColumnStats stats;
  // statsLine prints from stats, so they have to be filled first. Class and feature each hold two
  // ones in four rows, which gives 50 twice.
  columnStats(dt, stats);
  EXPECT_EQ(statsLine(dt, stats, 1), "50  50  ");
  EXPECT_EQ(statsLine(dt, stats, 3), "150  150  ");
  EXPECT_EQ(statsLine(dt, stats, 1000), "-15536  -15536  ");  // 50000 in 16 bits
}

// A column command applied to "1101 0011 1010" (class + three features).
struct ColumnCase {
  const char* name;
  // Returns whether the table was changed.
  std::function<bool(BitTable&)> command;
  bool changes;
  // Null when the command must refuse and leave the table as built.
  const char* after;
};

// The first operand of xorColumns is the column written: with (1, 3), row 1101 has 1 ^ 1 = 0 in
// column 1 and becomes 1001, and row 0011 becomes 0111. A refused command must return false and
// also leave each cell alone.
TEST(ColumnCommands, ChangeTheNamedColumnsOfEveryRow) {
  const ColumnCase cases[] = {
      {"0=0^1 with i0 = i1 clears the column", [](BitTable& t) { return xorColumns(t, 2, 2); },
       true, "1101 0001 1000"},
      {"0=0^1", [](BitTable& t) { return xorColumns(t, 1, 3); }, true, "1001 0111 1010"},
      {"1=1^0", [](BitTable& t) { return xorColumns(t, 3, 1); }, true, "1100 0011 1010"},
      {"0=!0", [](BitTable& t) { return negateColumn(t, 1); }, true, "1001 0111 1110"},
      {"R+ 0*1", [](BitTable& t) { return appendAndColumn(t, 1, 2); }, true, "11010 00110 10100"},
      {"R-- 28", [](BitTable& t) { return dropLastColumn(t); }, true, "110 001 101"},
      {"+ 0 57 at 1", [](BitTable& t) { return insertOnesColumn(t, 1); }, true,
       "11101 01011 11010"},
      {"+ 0 57 at the last column", [](BitTable& t) { return insertOnesColumn(t, 3); }, true,
       "11011 00111 10110"},
      {"- 0 29 at 2", [](BitTable& t) { return deleteColumn(t, 2); }, true, "111 001 100"},
      {"add d1=0", [](BitTable& t) { return appendZeroColumn(t); }, true, "11010 00110 10100"},
      {"del col (RAZz) at 1", [](BitTable& t) { return deleteColumnAt(t, 1); }, true,
       "101 011 110"},
      {"del col (RAZz) at 0 drops the class", [](BitTable& t) { return deleteColumnAt(t, 0); },
       true, "101 011 010"},
      {"del col (RAZz) outside drops the last", [](BitTable& t) { return deleteColumnAt(t, -1); },
       true, "110 001 101"},
      // Operands that are not feature columns change nothing.
      {"0=0^1 with i0 = -1", [](BitTable& t) { return xorColumns(t, -1, 2); }, false, nullptr},
      {"0=0^1 with the class", [](BitTable& t) { return xorColumns(t, 0, 2); }, false, nullptr},
      {"1=1^0 with i1 = RAZz", [](BitTable& t) { return xorColumns(t, 4, 1); }, false, nullptr},
      {"0=!0 at RAZz", [](BitTable& t) { return negateColumn(t, 4); }, false, nullptr},
      {"R+ 0*1 with i1 = -1", [](BitTable& t) { return appendAndColumn(t, 1, -1); }, false,
       nullptr},
      {"+ 0 57 at 0", [](BitTable& t) { return insertOnesColumn(t, 0); }, false, nullptr},
      {"- 0 29 at RAZz", [](BitTable& t) { return deleteColumn(t, 4); }, false, nullptr},
  };
  for (const ColumnCase& c : cases) {
    // Built anew for each case, so no command sees the result of another.
    BitTable dt = tableOf({"1101", "0011", "1010"});
    EXPECT_EQ(c.command(dt), c.changes) << c.name;
    EXPECT_EQ(rowsOf(dt), c.after ? c.after : "1101 0011 1010") << c.name;
  }
}

// Column 2 is 1, 0, 1 before the deletion, so the middle row alone comes back different: 01001
// turns into 0101 and then 01101.
TEST(ColumnCommands, DeleteThenInsertRestoresTheOtherColumnsWithOnes) {
  BitTable dt = tableOf({"10110", "01001", "11100"});
  ASSERT_TRUE(deleteColumn(dt, 2));
  ASSERT_TRUE(insertOnesColumn(dt, 2));
  EXPECT_EQ(rowsOf(dt), "10110 01101 11100");
  EXPECT_EQ(dt.RAZz, 5);
}

TEST(ColumnCommands, AddingStopsAtTheTableCapacity) {
  BitTable dt = tableOf({"101"});
  setColumnCount(dt, BitTable::kMaxCols);
  EXPECT_FALSE(appendAndColumn(dt, 1, 2));
  EXPECT_FALSE(insertOnesColumn(dt, 1));
  EXPECT_FALSE(appendZeroColumn(dt));
  EXPECT_EQ(dt.RAZz, BitTable::kMaxCols);
  // A table with just the class column has to keep it, so both ways of removing a column refuse.
  BitTable one = tableOf({"1"});
  EXPECT_FALSE(dropLastColumn(one));
  EXPECT_FALSE(deleteColumnAt(one, 0));
  EXPECT_EQ(one.RAZz, 1);
}

TEST(PairSweep, EveryPairEndsAsBThenAXorB) {
  BitTable dt = tableOf({"001", "010", "011", "100"});
  TableOperands ops;
  // The result is not the number of pairs: the single pair here gives 2, and the three pairs of
  // the next test give 3.
  EXPECT_EQ(pairSweep(dt, SweepItems{}, ops), 2);
  // (a, b) -> (b, a ^ b); the AND column is dropped again.
  EXPECT_EQ(rowsOf(dt), "011 001 010 100");
  EXPECT_EQ(dt.RAZz, 3);
  EXPECT_EQ(ops.i0, 1);
  EXPECT_EQ(ops.i1, 2);
}

TEST(PairSweep, SweepsAllPairsInOrderUnderTheCheckedItems) {
  BitTable three = tableOf({"0100", "0010", "0001"});
  TableOperands ops;
  // Row 0001 shows the order: pair (1,2) leaves 001, (1,3) makes it 101 and (2,3) makes it 111. As
  // the steps are xors, the three unit rows settle what happens to any other row.
  EXPECT_EQ(pairSweep(three, SweepItems{}, ops), 3);
  // Rows hold the unit vectors; (1,2), (1,3), (2,3) each turn (a, b) into (b, a ^ b).
  EXPECT_EQ(rowsOf(three), "0001 0010 0111");
  // One xor applied twice undoes itself; the AND column alone is added and dropped.
  for (SweepItems items : {SweepItems{true, false, false}, SweepItems{false, true, true},
                           SweepItems{false, false, false}}) {
    BitTable dt = tableOf({"001", "010", "011"});
    pairSweep(dt, items, ops);
    EXPECT_EQ(rowsOf(dt), "001 010 011");
  }
  // One feature column makes no pair, which is reported as -1.
  BitTable narrow = tableOf({"01"});
  EXPECT_EQ(pairSweep(narrow, SweepItems{}, ops), -1);
}

TEST(RowCommands, CountSwapAndNegate) {
  BitTable dt = tableOf({"101", "011", "000"});
  EXPECT_EQ(countOnes(dt, 2), 2);
  EXPECT_EQ(countOnes(dt, 0), 1);
  EXPECT_EQ(countOnes(dt, 3), 0);
  EXPECT_EQ(countOnes(dt, -1), 0);
  // Just the class cells trade places: 101 and 000 become 001 and 100, with the features staying
  // in their rows.
  EXPECT_TRUE(swapClasses(dt, 0, 2));
  EXPECT_EQ(rowsOf(dt), "001 011 100");
  EXPECT_FALSE(swapClasses(dt, 0, 3));
  EXPECT_TRUE(negateCell(dt, 1, 1));
  EXPECT_EQ(rowsOf(dt), "001 001 100");
  EXPECT_FALSE(negateCell(dt, BitTable::kMaxRows, 0));
}

TEST(DeleteRandomRows, RemovesTheDrawnRowsOrNothing) {
  for (int32_t I1 : {-1, 0}) {
    BitTable dt = tableOf({"10", "01", "11"});
    Rng rng;
    EXPECT_EQ(deleteRandomRows(dt, rng, I1), 0);
    EXPECT_EQ(rng.draws(), 0u);
    EXPECT_EQ(rowsOf(dt), "10 01 11");
  }
  BitTable dt = tableOf({"000", "001", "010", "011", "100"});
  Rng rng, ref;
  rng.seed(77);
  ref.seed(77);
  std::vector<std::string> rows = {"000", "001", "010", "011", "100"};
  // Each draw is taken modulo the rows still left, first 5 and then 4, and the remaining rows keep
  // their order.
  for (int n = 0; n < 2; n++) rows.erase(rows.begin() + ref.rand() % static_cast<int>(rows.size()));
  EXPECT_EQ(deleteRandomRows(dt, rng, 2), 2);
  EXPECT_EQ(rowsOf(dt), rows[0] + " " + rows[1] + " " + rows[2]);
  // More deletions than rows stop with the table empty.
  EXPECT_EQ(deleteRandomRows(dt, rng, 1000000), 3);
  EXPECT_EQ(dt.nra, 0);
  // Two draws and then three: one for each removed row, and none once the table is empty, though a
  // million were asked for.
  EXPECT_EQ(rng.draws(), 5u);
}

TEST(RandomCommands, DrawInRowOrderFromTheOneGenerator) {
  BitTable dt = tableOf({"0000", "0000"});
  Rng rng, ref;
  rng.seed(5);
  ref.seed(5);
  // Columns 2 and 3 take the low bit of one draw per cell, row by row; the columns before them
  // stay 0.
  ASSERT_TRUE(randomColumns(dt, rng, 2));
  std::string want;
  for (int r = 0; r < 2; r++) {
    want += r ? " 00" : "00";
    for (int c = 2; c < 4; c++) want += static_cast<char>('0' + (ref.rand() & 1));
  }
  EXPECT_EQ(rowsOf(dt), want);
  // The refusal must not draw either, or the class check below would fall out of step with ref.
  EXPECT_FALSE(randomColumns(dt, rng, 0));

  randomClasses(dt, rng);
  // A draw of 16458 gives class 0 and 16459 gives class 1.
  for (int r = 0; r < 2; r++) EXPECT_EQ(dt.at(r, 0), ref.rand() < 16459 ? 0 : 1);
}

}  // namespace
}  // namespace wb
