/*
 * Checks the tables fillGenerator writes against arithmetic worked out here. Column 0 holds the
 * class of a row, the columns from 1 on hold the bits of its index, lowest first, and some square
 * generators add low bits of the square behind them. The fill also sets the row and column counts
 * and the generator state, and must leave the bytes past its own columns alone. The generator that
 * reads fsimpl.dat finds it in the current folder, so its tests run inside a temporary one.
 */
#include "bench/generators.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/binfile.h"

namespace wb {
namespace {

struct GenFixture {
  BitTable dt;
  GeneratorState gen;
  std::vector<int> row(int32_t r, int from, int to) {
    std::vector<int> out;
    for (int c = from; c <= to; c++) out.push_back(dt.at(r, c));
    return out;
  }
};

TEST(Generators, SizesOfEveryGenerator) {
  // razz is the class column plus one column per index bit, so it follows the row count: 256 rows
  // give 9. For Nsqrt1024 and Nsqrt2048 nBits is larger (10 and 11) than the 8 index bits the
  // table holds.
  struct Case {
    Generator g;
    int32_t nra, razz, bits;
  } cases[] = {{Generator::Nsqrt16, 16, 5, 4},     {Generator::Nsqrt32, 32, 6, 5},
               {Generator::Nsqrt64, 64, 7, 6},     {Generator::Nsqrt128, 128, 8, 7},
               {Generator::Nsqrt256, 256, 9, 8},   {Generator::Nsqrt512, 512, 10, 9},
               {Generator::Nsqrt1024, 256, 9, 10}, {Generator::Nsqrt2048, 256, 9, 11},
               {Generator::N64, 64, 7, 6},         {Generator::N128, 128, 8, 7},
               {Generator::N256, 256, 9, 8},       {Generator::N512, 512, 10, 9}};
  for (const Case& c : cases) {
    GenFixture f;
    (void)fillGenerator(c.g, f.dt, f.gen);
    EXPECT_EQ(f.dt.nra, c.nra) << generatorCaption(c.g);
    EXPECT_EQ(f.dt.RAZz, c.razz) << generatorCaption(c.g);
    EXPECT_EQ(f.gen.nBits, c.bits) << generatorCaption(c.g);
    // The feature columns hold the row index itself.
    for (int32_t r : {0, 5, c.nra - 1})
      for (int k = 1; k < c.razz; k++) ASSERT_EQ(f.dt.at(r, k), (r >> (k - 1)) & 1);
  }
  EXPECT_EQ(generatorTail(Generator::Nsqrt16), GeneratorTail::Short);
  EXPECT_EQ(generatorTail(Generator::Nsqrt256), GeneratorTail::Short);
  EXPECT_EQ(generatorTail(Generator::N512), GeneratorTail::Full);
}

TEST(Generators, NSqrt16Row5AndBitOrderUntouched) {
  GenFixture f;
  // 42 is a marker: Nsqrt16 must leave bitOrder as it was, while Nsqrt256 below does write it.
  f.gen.bitOrder[0] = 42;
  (void)fillGenerator(Generator::Nsqrt16, f.dt, f.gen);
  // Columns 1 to 4 are index 5 (1, 0, 1, 0), columns 5 to 8 the low four bits of 31, and column 0
  // is bit 4 of 31.
  EXPECT_EQ(f.row(5, 0, 8), (std::vector<int>{1, 1, 0, 1, 0, 1, 1, 1, 1}));  // 31 = 5*5+6
  EXPECT_EQ(f.gen.bitOrder[0], 42);
  (void)fillGenerator(Generator::Nsqrt256, f.dt, f.gen);
  EXPECT_EQ(f.gen.bitOrder[0], 8);
  EXPECT_EQ(f.gen.bitOrder[7], 1);
}

TEST(Generators, FurtherColumnsStopBeforeColumn13) {
  GenFixture f;
  for (int32_t r = 0; r < 512; r++) f.dt.at(r, 13) = 7;
  (void)fillGenerator(Generator::Nsqrt512, f.dt, f.gen);
  // v is 90006: its low bits 0, 1, 1 land in columns 10 to 12, and v >> 9 is 175, odd, so the
  // class is 1.
  uint32_t v = 300 * 300 + 6;
  EXPECT_EQ(f.row(300, 10, 12),
            (std::vector<int>{int(v & 1), int((v >> 1) & 1), int((v >> 2) & 1)}));
  EXPECT_EQ(f.dt.at(300, 0), (v >> 9) & 1);
  EXPECT_EQ(f.dt.at(300, 13), 7);
}

// Every row of the square generators, column by column: the index bits, the further
// bits of the square, and every byte past them as it was (the bytes are written eight
// at a time where the row has room).
TEST(Generators, EveryRowBitByBitAndTheBytesPastThemKept) {
  struct Case {
    Generator g;
    int bits, further;  // further: columns of the square after the index bits
    uint32_t add;
  } cases[] = {{Generator::Nsqrt64, 6, 6, 6},
               {Generator::Nsqrt128, 7, 0, 0},
               {Generator::Nsqrt256, 8, 4, 0},
               {Generator::Nsqrt512, 9, 3, 6}};
  for (const Case& c : cases) {
    GenFixture f;
    const int32_t rows = 1 << c.bits;
    for (int32_t r = 0; r < rows; r++)
      for (int32_t col = 0; col < f.dt.stride(); col++) f.dt.at(r, col) = 0x5A;
    (void)fillGenerator(c.g, f.dt, f.gen);
    for (int32_t r = 0; r < rows; r++) {
      const uint32_t sq = static_cast<uint32_t>(r) * r + c.add;
      for (int col = 1; col <= c.bits; col++) ASSERT_EQ(f.dt.at(r, col), (r >> (col - 1)) & 1) << r;
      for (int k = 0; k < c.further; k++) ASSERT_EQ(f.dt.at(r, c.bits + 1 + k), (sq >> k) & 1) << r;
      // For Nsqrt256 the kept bytes begin at column 8 + 1 + 4 = 13, for Nsqrt128 already at column
      // 8.
      for (int col = c.bits + 1 + c.further; col < f.dt.stride(); col++)
        ASSERT_EQ(f.dt.at(r, col), 0x5A) << r << " column " << col;
    }
  }
}

// A fill repeated from the kept copy equals a fresh fill, across changes of generator
// and of reverseBits, and leaves the bytes past the written columns alone.
TEST(Generators, RepeatedFillsEqualFreshOnes) {
  GenFixture kept;
  const std::pair<Generator, bool> steps[] = {
      {Generator::Nsqrt512, false}, {Generator::Nsqrt512, false}, {Generator::Nsqrt512, true},
      {Generator::N128, true},      {Generator::Nsqrt512, true},  {Generator::Nsqrt128, false},
      {Generator::Nsqrt128, false}, {Generator::N512, false},     {Generator::N512, false}};
  for (const auto& [g, reverse] : steps) {
    GenFixture fresh;
    // Both tables get the same pattern before each fill, so a repeated fill that skipped its
    // writes would be caught.
    for (GenFixture* f : {&kept, &fresh})
      for (int32_t r = 0; r < 512; r++)
        for (int32_t col = 0; col < f->dt.stride(); col++)
          f->dt.at(r, col) = static_cast<uint8_t>(r + col);
    kept.gen.reverseBits = fresh.gen.reverseBits = reverse;
    (void)fillGenerator(g, kept.dt, kept.gen);
    (void)fillGenerator(g, fresh.dt, fresh.gen);
    for (int32_t r = 0; r < 512; r++)
      for (int32_t col = 0; col < kept.dt.stride(); col++)
        ASSERT_EQ(kept.dt.at(r, col), fresh.dt.at(r, col))
            << generatorCaption(g) << " row " << r << " column " << col;
    EXPECT_EQ(kept.dt.nra, fresh.dt.nra);
    EXPECT_EQ(kept.gen.nBits, fresh.gen.nBits);
  }
}

TEST(Generators, TriangularNumbersOf6Minus64) {
  GenFixture f;
  (void)fillGenerator(Generator::N64, f.dt, f.gen);
  std::vector<int> positive;
  for (int r = 0; r < 64; r++)
    if (f.dt.at(r, 0)) positive.push_back(r);
  // These are k * (k + 1) / 2 for k from 0 to 10; the next one, 66, lies past the 64 rows.
  EXPECT_EQ(positive, (std::vector<int>{0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55}));
}

TEST(Generators, ReverseBitsEvaluatesOnTheReversedIndex) {
  GenFixture f;
  f.gen.reverseBits = true;
  (void)fillGenerator(Generator::Nsqrt64, f.dt, f.gen);
  uint32_t v = reverseLowBits(5, 6);  // 000101 -> 101000
  EXPECT_EQ(v, 40u);
  // 40 * 40 + 6 = 1606 and 1606 >> 6 = 25, so the class is 1; the plain index would give 31 >> 6 =
  // 0.
  EXPECT_EQ(f.dt.at(5, 0), ((v * v + 6) >> 6) & 1);
  // Only the class uses the reversed index; the feature columns still hold 5 itself.
  EXPECT_EQ(f.row(5, 1, 6), (std::vector<int>{1, 0, 1, 0, 0, 0}));
  (void)fillGenerator(Generator::Nsqrt16, f.dt, f.gen);  // not a reversing generator
  // 31 >> 4 = 1; the reversed index 10 would give 106 >> 4 = 6, whose low bit is 0.
  EXPECT_EQ(f.dt.at(5, 0), 1);
  // Bit i of a (i < n) goes to bit n-1-i; bits from n on are dropped.
  for (int n = 0; n <= 12; n++)
    for (uint32_t a = 0; a < 5000; a += 7) {
      uint32_t want = 0;
      for (int i = 0; i < n; i++)
        if (a & (1u << i)) want |= 1u << (n - 1 - i);
      ASSERT_EQ(reverseLowBits(a, n), want) << a << " over " << n << " bits";
    }
}

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[] = "/tmp/bench_gen_XXXXXX";
    dir_ = mkdtemp(buf);
    old_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    // The folder is left before it is deleted, and old_, allocated by getcwd, is freed only after
    // its last use.
    ASSERT_EQ(chdir(old_), 0);
    free(old_);
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
  char* old_ = nullptr;
};

TEST_F(InTempDir, CteporstReadsTheClassesOfFsimpl) {
  std::string text;
  // Twenty words come before the records and are skipped; of a record's three fields the first is
  // the class.
  for (int k = 0; k < 20; k++) text += "h ";
  text += "3 a b\n7 a b\n-1 a b\n4 a b\n";
  ASSERT_TRUE(files::writeText("fsimpl.dat", text));
  GenFixture f;
  const FileStatus st = fillGenerator(Generator::cteporst, f.dt, f.gen);
  EXPECT_EQ(st.message(),
            "Could not read fsimpl.dat: holds 4 of 1024 records; the others read as 0");
  EXPECT_EQ(f.dt.nra, 256);
  EXPECT_EQ(f.dt.RAZz, 9);
  EXPECT_EQ(f.gen.nBits, 8);
  // Both rows must be positive for the sum to be 2: classes 3 and 7 count as positive, while -1
  // and 4 in rows 2 and 3 do not.
  EXPECT_EQ(f.row(0, 0, 0)[0] + f.row(1, 0, 0)[0], 2);
  EXPECT_EQ(f.dt.at(2, 0), 0);
  EXPECT_EQ(f.dt.at(3, 0), 0);
  EXPECT_EQ(f.gen.fsimplClass[2], -1);
  EXPECT_EQ(f.gen.fsimplClass[4], 0);  // the short file: the missing records read as 0
}

TEST_F(InTempDir, CteporstWithoutFsimplHasNoPositiveRow) {
  GenFixture f;
  // 3 is a positive class, as row 0 of the test above shows, so old classes surviving a missing
  // file would turn rows positive.
  f.gen.fsimplClass.fill(3);
  EXPECT_EQ(fillGenerator(Generator::cteporst, f.dt, f.gen).fault, FileFault::missing);
  for (int r = 0; r < 256; r++) ASSERT_EQ(f.dt.at(r, 0), 0);
  // A FIFO in its place is refused at once, never waited on.
  ASSERT_EQ(::mkfifo("fsimpl.dat", 0600), 0);
  EXPECT_EQ(fillGenerator(Generator::cteporst, f.dt, f.gen).fault, FileFault::notRegular);
}

}  // namespace
}  // namespace wb
