/*
 * Pins down the text listing of a bit table, the per-column statistics shown with it, and the
 * commands that resize the table. Tests set nra and RAZz directly, fill cells through setRow or
 * at, and compare the results with literal strings and numbers. listTable builds the list and the
 * statistics together, while followTable brings an existing list up to date after the table has
 * changed. Column 0 holds the class, and NNac picks the first column that goes into the text.
 */
#include "bittable/table_listing.h"

#include <gtest/gtest.h>

#include <functional>

namespace wb {
namespace {

// Writes from column 0 on and leaves the rest of the row as it was. The cells may run past RAZz,
// since a row's storage can be wider than the columns in use.
void setRow(BitTable& dt, int32_t r, std::initializer_list<uint8_t> cells) {
  int32_t c = 0;
  for (uint8_t v : cells) dt.at(r, c++) = v;
}

// Row 5 holds 1 0 1 1 with RAZz 4, so NNac 1 prints columns 1 to 3 as 011, NNac 3 prints just the
// last bit, and NNac 4 leaves nothing after the blanks. A negative NNac prints the same as 0,
// class column included. Class 1 is followed by one blank more than class 0.
TEST(TableListing, LineFormatFollowsNNac) {
  BitTable dt;
  dt.RAZz = 4;
  dt.nra = 6;
  setRow(dt, 5, {1, 0, 1, 1});
  setRow(dt, 0, {0, 1, 0, 0});
  struct Case {
    int32_t row, NNac;
    const char* line;
  } cases[] = {
      {5, 1, "5   1   011"}, {5, 3, "5   1   1"},   {5, 4, "5   1   "},
      {0, 1, "0   0  100"},  {0, 0, "0   0  0100"}, {0, -2, "0   0  0100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tableLine(dt, c.row, c.NNac), c.line) << "row " << c.row << " NNac " << c.NNac;
}

// The list holds exactly the rows in use, whatever it held before, and follows the
// table once listed: changed rows, fewer or more rows, other columns, another NNac.
// Aligned lines pad the row number and give class 1 the blanks of class 0; anything
// that is no listing line passes unchanged.
TEST(TableListing, AlignedLinesPutTheBitsInOneColumn) {
  // width is the field of the row number: 3 with width 3 gets two extra blanks before the usual
  // three. wide tells the two blank patterns apart, with four blanks after class 0 in the wide one
  // and two in the narrow one.
  struct Case {
    const char* line;
    size_t width;
    bool wide;
    const char* aligned;
  } cases[] = {
      {"8   0    000100", 2, true, "8    0    000100"},
      {"9   1     100100", 2, true, "9    1    100100"},
      {"10   1     010100", 2, true, "10   1    010100"},
      {"3   1   0110", 1, false, "3   1  0110"},
      {"3   0  0110", 3, false, "3     0  0110"},
      {"7   1     ", 1, true, "7   1    "},  // a table of the class column alone
      {"", 2, true, ""},
      {"-1   1     0101", 2, true, "-1   1     0101"},
      {"12 1 0101", 2, true, "12 1 0101"},
      {"12   x    0101", 2, true, "12   x    0101"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(alignedListingLine(c.line, c.width, c.wide), c.aligned) << c.line;
}

TEST(TableListing, ListsExactlyTheRowsInUseAndFollowsTheTable) {
  BitTable dt;
  dt.RAZz = 2;
  dt.nra = 4;
  for (int r = 0; r < 4; r++) setRow(dt, r, {1, 1});
  ColumnStats stats;
  TableListing listing;
  // followTable updates a list that listTable has started, so before the first listing it must not
  // fill one by itself.
  followTable(dt, listing, bitTableFormat(1));
  EXPECT_TRUE(listing.lines.empty()) << "nothing listed yet: the list stays empty";
  listTable(dt, 1, listing, stats);
  EXPECT_EQ(listing.lines.size(), 4u);
  dt.nra = 2;
  setRow(dt, 1, {0, 0});
  listTable(dt, 1, listing, stats);
  EXPECT_EQ(listing.lines, (std::vector<std::string>{"0   1   1", "1   0  0"}))
      << "no old lines below the rows in use";

  // The steps run in order on one table and one list, each building on the cells left by the step
  // before. Setting nra to 0 empties the list but does not end the following: the last step raises
  // nra again and row 0 reappears with its old cells.
  struct Step {
    const char* what;
    std::function<void()> change;
    int32_t NNac;
    std::vector<std::string> lines;
  } steps[] = {
      {"a cell", [&] { dt.at(0, 1) = 0; }, 1, {"0   1   0", "1   0  0"}},
      {"a row more",
       [&] {
         // Row 2 still holds 1 1 from the first fill, because lowering nra does not wipe cells. It
         // is rewritten here so that the new line is known.
         dt.nra = 3;
         setRow(dt, 2, {1, 0});
       },
       1,
       {"0   1   0", "1   0  0", "2   1   0"}},
      {"a column more",
       [&] {
         dt.RAZz = 3;
         dt.at(2, 2) = 1;
       },
       1,
       {"0   1   00", "1   0  00", "2   1   01"}},
      {"another NNac", [] {}, 2, {"0   1   0", "1   0  0", "2   1   1"}},
      {"no rows", [&] { dt.nra = 0; }, 2, {}},
      {"rows again", [&] { dt.nra = 1; }, 0, {"0   1   100"}},
  };
  for (const Step& s : steps) {
    s.change();
    followTable(dt, listing, bitTableFormat(s.NNac));
    EXPECT_EQ(listing.lines, s.lines) << s.what;
  }
}

// clearRows drops the rows and the lines but leaves the last statistics standing, so column 1
// still shows one set cell and 100 percent.
TEST(TableListing, EmptyTableClearsTheListAndKeepsTheStatistics) {
  BitTable dt;
  dt.RAZz = 2;
  dt.nra = 1;
  setRow(dt, 0, {1, 1});
  ColumnStats stats;
  TableListing listing;
  listTable(dt, 1, listing, stats);
  ASSERT_EQ(stats.llVER[1], 1);

  clearRows(dt, 1, listing, stats);
  EXPECT_EQ(dt.nra, 0);
  EXPECT_TRUE(listing.lines.empty());
  EXPECT_EQ(stats.llVER[1], 1);
  EXPECT_EQ(stats.iVER[1], 100);
}

// One set cell in three rows gives 33.33 percent: iVER cuts it to 33, and devVER is the distance
// from 50, here 17. The dver text shows thousandths of a percent, also cut, hence 33333. An
// all-zero column lies the full 50 away.
TEST(ColumnStats, OneOfThreeTruncatesAndHalfOf2048IsExact) {
  BitTable dt;
  dt.RAZz = 3;
  dt.nra = 3;
  for (int r = 0; r < 3; r++) setRow(dt, r, {0, r == 1, 0});
  ColumnStats stats;
  columnStats(dt, stats);
  EXPECT_EQ(stats.llVER[1], 1);
  EXPECT_EQ(stats.iVER[1], 33);
  EXPECT_NEAR(stats.dVER[1], 100.0 / 3, 1e-12);
  EXPECT_EQ(stats.devVER[1], 17);
  EXPECT_EQ(stats.iVER[2], 0);
  EXPECT_EQ(stats.devVER[2], 50);
  StatsTexts texts = showColumnStats(dt, stats, 1);
  EXPECT_EQ(texts.iver, "33  0  ");
  EXPECT_EQ(texts.dver, "33333 0 ");
  EXPECT_EQ(texts.llver, "1 0 ");

  // Every second row sets column 2, so 1024 of 2048 gives exactly 50 and the double can be
  // compared without a tolerance.
  dt.nra = 2048;
  for (int r = 0; r < 2048; r++) setRow(dt, r, {1, 0, static_cast<uint8_t>(r % 2)});
  columnStats(dt, stats);
  EXPECT_EQ(stats.llVER[2], 1024);
  EXPECT_EQ(stats.iVER[2], 50);
  EXPECT_EQ(stats.dVER[2], 50.0);
  EXPECT_EQ(stats.devVER[2], 0);
  EXPECT_EQ(stats.iVER[0], 100);
  // The texts start at column NNac, so with 2 and RAZz 3 a single column remains.
  texts = showColumnStats(dt, stats, 2);
  EXPECT_EQ(texts.iver, "50  ");
  EXPECT_EQ(texts.dver, "50000 ");
  EXPECT_EQ(texts.llver, "1024 ");
}

TEST(ColumnStats, ListingRecomputesOnlyColumnsInUse) {
  BitTable dt;
  dt.RAZz = 2;
  dt.nra = 1;
  // The third cell lies in column 2, outside RAZz 2. If it were counted, the 77 planted in
  // llVER[2] would be overwritten.
  setRow(dt, 0, {1, 1, 1});
  ColumnStats stats;
  stats.llVER[2] = 77;
  TableListing listing;
  listTable(dt, 1, listing, stats);
  EXPECT_EQ(stats.llVER[1], 1);
  EXPECT_EQ(stats.llVER[2], 77);
}

// The counts against a plain count of cells equal to 1, for widths and heights around
// the counting's steps (16 columns, a row's storage, 255 rows), on cells that also hold
// values other than 0 and 1 (only a 1 counts).
TEST(ColumnStats, CountsMatchAPlainCountAcrossWidthsAndHeights) {
  struct Case {
    int32_t cols, rows, stride;
  } cases[] = {{1, 1, 13},    {10, 512, 17},  {16, 255, 16},  {17, 256, 17},
               {31, 600, 40}, {33, 1000, 33}, {723, 70, 723}, {800, 511, 800}};
  for (const Case& c : cases) {
    BitTable dt;
    dt.reserve(c.rows, c.stride);
    dt.RAZz = c.cols;
    dt.nra = c.rows;
    uint32_t x = 12345;
    // The whole storage is filled, not just the rows in use, so where the table has spare rows a
    // count running past nra would come out too high. About three cells in seven become 1, three
    // become 0 and one becomes 9.
    for (int32_t r = 0; r < dt.rowCapacity(); r++)
      for (int32_t k = 0; k < dt.stride(); k++) {
        x = x * 1103515245u + 12345u;
        const uint32_t v = (x >> 16) % 7;
        dt.at(r, k) = static_cast<uint8_t>(v < 3 ? 1 : (v < 6 ? 0 : 9));
      }
    ColumnStats stats;
    columnStats(dt, stats);
    for (int32_t k = 0; k < c.cols; k++) {
      int32_t ones = 0;
      for (int32_t r = 0; r < c.rows; r++) ones += dt.at(r, k) == 1;
      EXPECT_EQ(stats.llVER[k], ones) << c.cols << " x " << c.rows << " column " << k;
    }
  }
}

// Halving drops the remainder, 5 to 2. Doubling 40000 would give 80000 and stops at kMaxRows, with
// the storage grown to match; doubling again changes nothing.
TEST(TableSize, RowCommandsClampToTheCapacity) {
  BitTable dt;
  dt.nra = 5;
  EXPECT_EQ(halveRows(dt), 2);
  EXPECT_EQ(doubleRows(dt), 4);
  dt.nra = 40000;
  EXPECT_EQ(doubleRows(dt), BitTable::kMaxRows);
  EXPECT_EQ(dt.rowCapacity(), BitTable::kMaxRows);
  EXPECT_EQ(doubleRows(dt), BitTable::kMaxRows);

  struct Case {
    int32_t typed, nra;
  } cases[] = {{0, 0},  {3000, 3000},  {65536, 65536}, {65537, 65536}, {INT32_MAX, 65536},
               {-1, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    BitTable t;
    EXPECT_EQ(setRowCount(t, c.typed), c.nra) << c.typed;
    EXPECT_EQ(t.nra, c.nra);
    EXPECT_GE(t.rowCapacity(), t.nra);
  }
}

// The typed number leaves out the class column, so RAZz is one more: 12 gives 13. 799 is the
// largest count that fits, and 800 is cut back to it. INT32_MAX must be clipped before one is
// added, or the sum would overflow.
TEST(TableSize, BitCountSetsRAZzAndGrowsTheRows) {
  struct Case {
    int32_t typed, RAZz;
  } cases[] = {{12, 13},         {16, 17}, {722, 723}, {799, 800}, {800, 800},
               {INT32_MAX, 800}, {0, 1},   {-1, 1},    {-9, 1},    {INT32_MIN, 1}};
  for (const Case& c : cases) {
    BitTable t;
    // A marker cell that has to survive when the rows grow wider, as for 723 columns.
    t.at(7, 5) = 1;
    EXPECT_EQ(setBitCount(t, c.typed), c.RAZz - 1) << c.typed;
    EXPECT_EQ(t.RAZz, c.RAZz);
    EXPECT_GE(t.stride(), t.RAZz);
    EXPECT_EQ(t.at(7, 5), 1);
  }
}

}  // namespace
}  // namespace wb
