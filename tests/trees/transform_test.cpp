#include "trees/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace wb {
namespace {

// MaM row i as the list of its non-zero entries "column:value".
std::string mamRow(const TreeStore& s, int i) {
  std::string out;
  for (int j = 1; j < kMaMSize; j++)
    if (s.MaM[i][j] != 0)
      out += (out.empty() ? "" : " ") + std::to_string(j) + ":" + std::to_string(s.MaM[i][j]);
  return out;
}

TEST(ConvertTable, UnitMatrixLeavesTheTableUnchanged) {
  BitTable dt = tableOf({"1011", "0110", "1001", "0000"});
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = dt.RAZz;
  setupMaM(*s, dt, MaMItem::Unit, -1, {}, 0);
  EXPECT_EQ(dt.RAZz, 4);
  const std::string before = rowsOf(dt);
  convertTable(*s, dt);
  EXPECT_EQ(rowsOf(dt), before);
}

// One MaM row applied to the table by "conv MA 85" (signs count) and to the special
// row by "ch s zap 21" (signs ignored), for every combination of columns 2 and 3.
TEST(ConvertTable, SignsCountForTheTableButNotForTheSpecialRow) {
  struct Case {
    const char* what;
    int8_t c2, c3;           // MaM[1][2], MaM[1][3]
    int (*table)(int, int);  // expected column 1 of the table
    int (*special)(int, int);
  } cases[] = {
      {"-1 -1", -1, -1, [](int a, int b) { return a ^ b; }, [](int a, int b) { return a ^ b; }},
      {"-1 0", -1, 0, [](int a, int) { return 1 - a; }, [](int a, int) { return a; }},
      {"1 -1", 1, -1, [](int a, int b) { return 1 - (a ^ b); }, [](int a, int b) { return a ^ b; }},
      {"1 1", 1, 1, [](int a, int b) { return a ^ b; }, [](int a, int b) { return a ^ b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BitTable dt = tableOf({"1000", "0010", "1001", "0011"});
    auto s = std::make_unique<TreeStore>();
    s->RAZz0 = 4;
    s->MaM[1][2] = c.c2;
    s->MaM[1][3] = c.c3;
    dt.RAZz = 2;  // one transformed column
    convertTable(*s, dt);
    for (int r = 0; r < 4; r++) {
      const int a = r & 1, b = (r >> 1) & 1;  // columns 2 and 3 of row r
      EXPECT_EQ(dt.at(r, 1), c.table(a, b)) << "row " << r;
      EXPECT_EQ(dt.at(r, 0), r % 2 == 0 ? 1 : 0) << "the class stays";
      s->rowTemp = {};
      s->rowTemp[2] = static_cast<uint8_t>(a);
      s->rowTemp[3] = static_cast<uint8_t>(b);
      transformRowTemp(*s, 2);
      EXPECT_EQ(s->rowTemp[1], c.special(a, b)) << "row " << r;
    }
  }
}

TEST(ConvertTable, AnEmptyMatrixRowKeepsTheWorkTableColumn) {
  BitTable dt = tableOf({"111", "011"});
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 3;
  s->MaM[1][1] = 1;  // row 2 stays empty
  convertTable(*s, dt);
  EXPECT_EQ(rowsOf(dt), "110 010");  // column 2 comes from the (zero) work table
}

TEST(SetupMaM, OnePlus22WithFourBits) {
  BitTable dt;
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 5;
  s->MaM[5][4] = 1;  // inside the cleared rows
  const std::array<int16_t, 4> order = {4, 3, 2, 1};
  setupMaM(*s, dt, MaMItem::OnePlus22, 4, order, 0);
  EXPECT_EQ(dt.RAZz, 5);
  EXPECT_EQ(mamRow(*s, 1), "1:1");
  EXPECT_EQ(mamRow(*s, 2), "1:1 2:1");
  EXPECT_EQ(mamRow(*s, 3), "2:1 3:1");
  EXPECT_EQ(mamRow(*s, 4), "3:1 4:1");
  EXPECT_EQ(mamRow(*s, 5), "");
}

TEST(SetupMaM, RowsOfTheOtherItems) {
  const std::array<int16_t, 3> order = {3, 2, 1};
  struct Case {
    MaMItem item;
    int8_t Iobr;
    int32_t RAZz, RAZz0;
    std::vector<std::string> rows;
  } cases[] = {
      // "P": runs of 1, 2 and 3 columns.
      {MaMItem::Runs, 0, 7, 4, {"1:1", "2:1", "3:1", "1:1 2:1", "2:1 3:1", "1:1 2:1 3:1"}},
      // "2" with Iobr: the columns from the top.
      {MaMItem::Pairs, 1, 6, 4, {"3:1", "2:1", "1:1", "2:1 3:1", "1:1 2:1"}},
      // "2" without Iobr: 2G single columns, then 2G-1 pairs; RAZz0 += G.
      {MaMItem::Pairs,
       0,
       12,
       7,
       {"1:1", "2:1", "3:1", "4:1", "5:1", "6:1", "1:1 2:1", "2:1 3:1", "3:1 4:1", "4:1 5:1",
        "5:1 6:1"}},
  };
  for (const Case& c : cases) {
    BitTable dt;
    auto s = std::make_unique<TreeStore>();
    s->RAZz0 = 4;
    setupMaM(*s, dt, c.item, 3, order, c.Iobr);
    EXPECT_EQ(dt.RAZz, c.RAZz);
    EXPECT_EQ(s->RAZz0, c.RAZz0);
    for (size_t i = 0; i < c.rows.size(); i++) EXPECT_EQ(mamRow(*s, int(i) + 1), c.rows[i]) << i;
  }
}

TEST(SetupMaM, WithoutAGeneratedFunctionTheMatrixIsEmpty) {
  for (MaMItem item : {MaMItem::Pairs, MaMItem::Runs, MaMItem::OnePlus22}) {
    BitTable dt;
    auto s = std::make_unique<TreeStore>();
    setupMaM(*s, dt, item, -1, {}, 0);
    EXPECT_EQ(dt.RAZz, 1);
  }
}

TEST(SetupMaM, RowsPastTheMatrixAreDropped) {
  // "P" with 8 bits asks for 36 rows: the matrix keeps 12 and RAZz stops at 13.
  const std::array<int16_t, 8> order = {8, 7, 6, 5, 4, 3, 2, 1};
  BitTable dt;
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 9;
  setupMaM(*s, dt, MaMItem::Runs, 8, order, 0);
  EXPECT_EQ(dt.RAZz, 13);
  EXPECT_EQ(mamRow(*s, 12), "4:1 5:1");
}

TEST(RemoveUnusedColumns, EveryColumnUsedChangesNothing) {
  BitTable dt = tableOf({"1011", "0110"});
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 4;
  for (int c = 1; c < 4; c++) s->colUsed[c] = 1, s->MaM[c][c] = 1;
  EXPECT_EQ(removeUnusedColumns(*s, dt), 0);
  EXPECT_EQ(dt.RAZz, 4);
  EXPECT_EQ(rowsOf(dt), "1011 0110");
}

TEST(RemoveUnusedColumns, UnusedColumnsLeaveWithTheirMatrixRows) {
  BitTable dt = tableOf({"10110", "01101"});
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 5;
  for (int c = 1; c < 5; c++) s->MaM[c][c] = 1;
  s->colUsed[1] = 0, s->colUsed[2] = 1, s->colUsed[3] = 0, s->colUsed[4] = 1;
  EXPECT_EQ(removeUnusedColumns(*s, dt), 2);
  EXPECT_EQ(dt.RAZz, 3);
  EXPECT_EQ(rowsOf(dt), "110 011");  // columns 2 and 4 remain
  EXPECT_EQ(mamRow(*s, 1), "2:1");
  EXPECT_EQ(mamRow(*s, 2), "4:1");
  EXPECT_EQ(s->colUsed[1] + s->colUsed[2], 2);
}

TEST(RecordTreeAnswer, FollowsTheNumbersAndAnswersZeroForAMissingNode) {
  auto s = std::make_unique<TreeStore>();
  // Column 2 decides: 1 (NO branch number 2) -> NO leaf, 1 -> number 3 -> YES leaf.
  const std::pair<uint32_t, int32_t> records[] = {{1, 2}, {2, node::kNo}, {3, node::kYes}};
  for (auto [number, vel] : records) {
    TreeRecord& r = s->tRR[s->kTRt++];
    r.nomTR = {number, 0, 0, 0};
    r.velTR = vel;
  }
  const uint8_t zero[3] = {0, 1, 0}, one[3] = {0, 0, 1};
  EXPECT_EQ(recordTreeAnswer(*s, zero, 3), 0);
  EXPECT_EQ(recordTreeAnswer(*s, one, 3), 1);
  s->kTRt = 2;  // the YES leaf is gone
  EXPECT_EQ(recordTreeAnswer(*s, one, 3), 0);
  EXPECT_EQ(recordTreeAnswer(*s, one, 2), 0);  // the tested column is outside the row
}

TEST(MatrixLines, GroupSeparatorsStandBetweenRowsOfDifferentSums) {
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 3;
  s->MaM[1][1] = 1;
  s->MaM[2][2] = 1;
  s->MaM[3][1] = 1, s->MaM[3][2] = -1;  // sum 0
  s->MaM[4][1] = 1, s->MaM[4][2] = 1;   // sum 2
  EXPECT_EQ(mamLines(*s, 5), (std::vector<std::string>{"10  1  1", "01  -1  1"}));
  s->rowTemp = {1, 0, 1, 1};
  EXPECT_EQ(specialRowLine(*s, 4), "-1   1     011");
}

// Past the 13 x 13 matrix every column is "0" with row sum 0: wide tables give each line
// the matrix's cells, a separator only when row 12's sum is not 0, then a run of zeros.
TEST(MatrixLines, ColumnsBeyondTheMatrixAreOneRunOfZeros) {
  auto s = std::make_unique<TreeStore>();
  s->RAZz0 = 2;
  s->MaM[12][1] = 3;
  EXPECT_EQ(mamLines(*s, 13), (std::vector<std::string>{"00000000000  3"}));
  EXPECT_EQ(mamLines(*s, 16), (std::vector<std::string>{"00000000000  3  000"}));
  s->MaM[12][1] = 0;
  s->MaM[5][1] = -2;
  EXPECT_EQ(mamLines(*s, 15), (std::vector<std::string>{"0000  -2  000000000"}));
  EXPECT_EQ(mamLines(*s, 1), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace wb
