/*
 * Checks runLearningSeries, which holds out each row of a generated table once, grows a tree from
 * the others and records whether that tree answers the held-out row wrongly. literalWrongs gets
 * the same verdicts the long way, by copying the table without the row and taking it through
 * export and import, and the first test compares the two row by row. The second test fixes the
 * text of the lines and the way a callback ends the series early.
 */
#include "bench/learning_series.h"

#include <gtest/gtest.h>

#include <memory>

#include "bittable/table_exchange.h"
#include "core/tree_codes.h"
#include "support/reimported_tree.h"
#include "support/work_dir.h"
#include "trees/tree_growing.h"

namespace wb {
namespace {

class LearningSeries : public WorkDirTest {
 protected:
  void SetUp() override {
    // The base class sets up the working folder, so it has to run before folders are made in it.
    WorkDirTest::SetUp();
    makeDirs({"XXX/PR", "XXX/data"});
  }
};

// The reference: the generator's whole table, then for every row r that table without
// row r written as CSV, imported, decoded from a fresh analysis and asked for row r.
std::vector<bool> literalWrongs(Generator g, const Correlation& flags, int32_t NLEV,
                                bool majority) {
  BitTable full;
  auto s = std::make_unique<TreeStore>();
  GeneratorState gen;
  Rng rng;
  runGenerator(g, full, *s, gen, rng, TailSettings{});
  std::vector<bool> wrong;
  for (int32_t held = 0; held < full.usedRows(); held++) {
    BitTable rest;
    rest.RAZz = full.RAZz;
    // nra doubles as the write position, so the rows stay in order without a gap: with row 2 held
    // out, row 3 lands at index 2.
    rest.nra = 0;
    for (int32_t r = 0; r < full.usedRows(); r++)
      if (r != held) {
        for (int32_t c = 0; c < full.RAZz; c++) rest.at(rest.nra, c) = full.at(r, c);
        rest.nra++;
      }
    const HeapTree tree = treeOfReimportedTable(rest, flags, NLEV, majority);
    wrong.push_back(heapTreeAnswer(tree, full.row(held), full.stride(), full.RAZz) !=
                    full.at(held, 0));
  }
  return wrong;
}

// Every row of the generated table held out once, the tree grown without it: the
// series' answers equal the reference's row for row, its lines say so in the series'
// format, and the summary counts the wrong answers.
TEST_F(LearningSeries, EqualsReimportAndDecodeRowForRow) {
  struct Case {
    Generator g;
    int32_t NLEV;
    bool majority;
    uint8_t correction;
  };
  const Case cases[] = {{Generator::Nsqrt32, 6, false, 1},
                        {Generator::Nsqrt64, 3, true, 1},
                        {Generator::N64, 9, false, 0},
                        {Generator::N128, 4, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.g) << " NLEV " << c.NLEV);
    Correlation flags;
    flags.correction = c.correction;
    // The reference uses a table, state and Rng of its own, all started from their defaults like
    // those of the series below, so both work on the same generated rows.
    const std::vector<bool> want = literalWrongs(c.g, flags, c.NLEV, c.majority);
    BitTable dt;
    auto s = std::make_unique<TreeStore>();
    GeneratorState gen;
    Rng rng;
    const LearningSeriesResult got =
        runLearningSeries(c.g, dt, *s, gen, rng, flags,
                          {.tail = TailSettings{}, .NLEV = c.NLEV, .majorityLeaves = c.majority});
    ASSERT_EQ(got.rows, static_cast<int32_t>(want.size()));
    ASSERT_EQ(got.done, got.rows);
    // Two lines follow the row lines, the last of them the summary.
    ASSERT_EQ(got.lines.size(), want.size() + 2);
    int32_t wrong = 0;
    for (size_t r = 0; r < want.size(); r++) {
      const std::string& line = got.lines[r];
      // rfind with position 0 is a starts-with test. I0 counts rows from 0 and nK from 1.
      EXPECT_EQ(
          line.rfind(" I0= " + std::to_string(r) + " nK=" + std::to_string(r + 1) + " Nt= ", 0), 0u)
          << line;
      EXPECT_NE(line.find(want[r] ? "   NOT     tree= grown" : "    OK     tree= grown"),
                std::string::npos)
          << line;
      wrong += want[r];
    }
    EXPECT_EQ(got.wrong, wrong);
    EXPECT_EQ(got.lines.back(), learningSeriesSummary(wrong, got.rows));
  }
}

TEST_F(LearningSeries, LinesAndStop) {
  EXPECT_EQ(learningSeriesLine(3, 4, 13, 5, true),
            " I0= 3 nK=4 Nt= 13 iL= 5   NOT     tree= grown");
  EXPECT_EQ(learningSeriesLine(0, 1, 1, 0, false), " I0= 0 nK=1 Nt= 1 iL= 0    OK     tree= grown");
  EXPECT_EQ(learningSeriesSummary(2, 31), " sumNot2= 2 rows= 31     tree= grown");
  BitTable dt;
  auto s = std::make_unique<TreeStore>();
  GeneratorState gen;
  Rng rng;
  std::vector<int32_t> seen;
  // The callback runs after each row; returning false at the third stops the series there, with
  // that row still counted and its line kept.
  const LearningSeriesResult r = runLearningSeries(
      Generator::Nsqrt32, dt, *s, gen, rng, Correlation{}, {}, [&](int32_t done, int32_t total) {
        seen.push_back(done);
        EXPECT_EQ(total, 32);
        return done < 3;
      });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.done, 3);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(r.lines.size(), 3u);  // no summary
}

}  // namespace
}  // namespace wb
