/*
 * Checks what runGenerator does to a table once it is filled: holding out a test row, writing
 * files below XXX/PR, inverting column 3 and removing random rows. The fixture owns the table,
 * tree store, generator state and random source, and run() hands all four to each call, so state
 * carries over between runs within a test. The tests then look at those objects, the returned
 * TailResult and the bytes on disk. A last test covers the small lookup and text functions of the
 * series.
 */
#include "bench/generator_tails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/series.h"
#include "core/binfile.h"
#include "support/work_dir.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

// The generator state in a fresh working folder; `folders` makes XXX/PR.
class GeneratorTails : public WorkDirTest {
 protected:
  static void folders() { fs::create_directories("XXX/PR"); }
  TailResult run(Generator g, TailSettings t) { return runGenerator(g, dt, *s, gen, rng, t); }
  // Columns 0..RAZz-1 of row r as digits.
  std::string row(int32_t r) {
    std::string out;
    for (int32_t c = 0; c < dt.RAZz; c++) out += static_cast<char>('0' + dt.at(r, c));
    return out;
  }

  BitTable dt;
  std::unique_ptr<TreeStore> s = std::make_unique<TreeStore>();
  GeneratorState gen;
  Rng rng;
};

TEST_F(GeneratorTails, HeldOutRowOfNSqrt32) {
  folders();
  BitTable full;
  GeneratorState g2;
  (void)fillGenerator(Generator::Nsqrt32, full, g2);
  const TailResult done = run(Generator::Nsqrt32, {.I0 = 5});
  EXPECT_TRUE(done.testRow);
  EXPECT_EQ(dt.nra, 31);
  // Rows behind the held-out one move up by one in their old order: new row 4 is old row 4, new
  // row 5 is old row 6, new row 30 is old row 31.
  for (int32_t r = 0; r < 31; r++)
    for (int32_t c = 0; c < 6; c++)
      ASSERT_EQ(dt.at(r, c), full.at(r < 5 ? r : r + 1, c)) << r << "," << c;
  for (int32_t c = 0; c < 6; c++) EXPECT_EQ(s->rowTemp[c], full.at(5, c));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::read("XXX/PR/nraPR.dat", bytes));
  // Two 32-bit integers, low byte first: 31 rows, then 6 columns.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{31, 0, 0, 0, 6, 0, 0, 0}));
  ASSERT_TRUE(files::read("XXX/PR/DT_PR.dat", bytes));
  // 403 bytes, 13 for each remaining row although only 6 columns are in use.
  EXPECT_EQ(bytes.size(), 31u * 13u);
  EXPECT_EQ(s->RAZz0, 6);
}

TEST_F(GeneratorTails, HeldOutRowStaysWithTestNeBrOrPastTheTable) {
  folders();
  run(Generator::Nsqrt32, {.I0 = 5, .testNEBR = true});
  EXPECT_EQ(dt.nra, 32);
  // A row past nra but within the capacity is copied and written, nothing removed.
  const TailResult done = run(Generator::Nsqrt32, {.I0 = 40});
  EXPECT_TRUE(done.testRow);
  EXPECT_EQ(dt.nra, 32);
  EXPECT_TRUE(files::exists("XXX/PR/DT_PR.dat"));
}

TEST_F(GeneratorTails, NoTestRowWritesOnlyAnExistingDtdttemp) {
  folders();
  // kTestRowLimit itself already counts as no test row, so the limit is exclusive.
  for (int32_t I0 : {-1, kTestRowLimit, 5000}) {
    SCOPED_TRACE(I0);
    const TailResult done = run(Generator::Nsqrt32, {.I0 = I0});
    EXPECT_FALSE(done.testRow);
    ASSERT_EQ(done.files.faults.size(), 1u);
    EXPECT_EQ(done.files.message(),
              "Could not write XXX/PR/DTDTtemp.dat: no such file; nothing was written");
    EXPECT_EQ(dt.nra, 32);
    EXPECT_FALSE(files::exists("XXX/PR/nraPR.dat"));
    EXPECT_FALSE(files::exists("XXX/PR/DT_PR.dat"));
    EXPECT_FALSE(files::exists("XXX/PR/DTDTtemp.dat"));  // opened without creation
    for (int c = 0; c < 6; c++) EXPECT_EQ(s->rowTemp[c], 9);
  }
  ASSERT_TRUE(files::writeCreate("XXX/PR/DTDTtemp.dat", std::vector<uint8_t>(20, 1)));
  s->rowTemp[6] = 4;  // past RAZz: written as it stands
  run(Generator::Nsqrt32, {});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::read("XXX/PR/DTDTtemp.dat", bytes));
  // Thirteen bytes come from rowTemp: six 9s, the 4 and six 0s. The seven 1s after them survive
  // because the file is overwritten in place and not cut to length.
  EXPECT_EQ(bytes,
            (std::vector<uint8_t>{9, 9, 9, 9, 9, 9, 4, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(GeneratorTails, ColumnThreeInversion) {
  // Nsqrt1024 and Nsqrt2048 invert even with estNOT3 off, Nsqrt512 only with it on, and N256 and
  // Nsqrt256 not even then.
  struct Case {
    Generator g;
    bool estNOT3, inverted;
  } cases[] = {{Generator::Nsqrt1024, false, true}, {Generator::Nsqrt2048, false, true},
               {Generator::Nsqrt512, false, false}, {Generator::Nsqrt512, true, true},
               {Generator::N512, true, true},       {Generator::N256, true, false},
               {Generator::Nsqrt256, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(generatorCaption(c.g));
    run(c.g, {.estNOT3 = c.estNOT3});
    for (int32_t r = 0; r < dt.nra; r++)
      ASSERT_EQ(dt.at(r, 3), ((r >> 2) & 1) ^ (c.inverted ? 1 : 0)) << r;
  }
  run(Generator::Nsqrt1024, {});
  EXPECT_EQ(dt.nra, 256);
  EXPECT_EQ(gen.nBits, 10);
}

TEST_F(GeneratorTails, RandomRemovalDrawsAndStopsAtOneRow) {
  Rng expected;
  // A second default Rng yields the same sequence as the fixture's, which predicts the row that is
  // removed.
  const int32_t first = expected.rand() % 32;
  run(Generator::Nsqrt32, {.I1 = 1});
  EXPECT_EQ(dt.nra, 31);
  EXPECT_EQ(rng.draws(), 1u);
  // The removed row is gone: the rows after it moved up.
  for (int32_t r = first; r < 31; r++) ASSERT_EQ(dt.at(r, 1), (r + 1) & 1);
  const TailResult done = run(Generator::Nsqrt32, {.I1 = 100});
  // 100 removals are asked for, but the last row is kept: 32 - 1 = 31.
  EXPECT_EQ(done.removed, 31);
  EXPECT_EQ(dt.nra, 1);
  // The short tail removes nothing.
  run(Generator::Nsqrt16, {.I0 = 3, .I1 = 5});
  EXPECT_EQ(dt.nra, 16);
  EXPECT_EQ(s->RAZz0, 5);
}

TEST(Series, GlItemsSummaryAndSteps) {
  EXPECT_EQ(glGenerator(0), Generator::cteporst);
  EXPECT_EQ(glGenerator(5), Generator::Nsqrt256);
  EXPECT_EQ(glGenerator(8), Generator::Nsqrt2048);
  EXPECT_FALSE(glGenerator(-1).has_value());
  EXPECT_FALSE(glGenerator(9).has_value());
  EXPECT_EQ(seriesSummary(3, 12), " sumNot2= 3 sumEqtRR=  12");
  EXPECT_EQ(stepFor(0), StepKind::Run2);
  EXPECT_EQ(stepFor(2), StepKind::Run2);
  EXPECT_EQ(stepFor(1), StepKind::Run3);
  EXPECT_EQ(stepFor(3), StepKind::Run3);
  EXPECT_EQ(stepFor(4), StepKind::None);
}

}  // namespace
}  // namespace wb
