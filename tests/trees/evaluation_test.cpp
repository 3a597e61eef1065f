#include "trees/evaluation.h"

#include <gtest/gtest.h>

#include <memory>

#include "bittable/analysis_fixtures.h"
#include "bittable/table_exchange.h"
#include "core/tree_codes.h"
#include "support/reimported_tree.h"
#include "trees/tree_growing.h"

namespace wb {
namespace {

using testing_tables::randomTable;
using testing_tables::TestRng;

// The reference: every fold's training rows written out as CSV, imported into a fresh
// table, decoded from a fresh analysis with the flags, and asked for the held-out rows.
Evaluation literalEvaluation(const BitTable& dt, const Correlation& flags, int32_t NLEV,
                             bool majority, const EvaluationPlan& plan) {
  Evaluation e;
  const int32_t n = dt.usedRows();
  e.folds = foldCount(n, plan);
  const std::vector<int32_t> fold = foldsOfRows(dt, plan);
  for (int32_t f = 0; f < e.folds; f++) {
    BitTable train;
    train.RAZz = dt.RAZz;
    train.nra = 0;
    train.reserve(n, dt.RAZz);
    for (int32_t r = 0; r < n; r++)
      if (fold[r] != f) {
        for (int32_t c = 0; c < dt.RAZz; c++) train.at(train.nra, c) = dt.at(r, c);
        train.nra++;
      }
    const HeapTree tree = treeOfReimportedTable(train, flags, NLEV, majority);
    FoldScore score;
    for (int32_t r = 0; r < n; r++) {
      if (fold[r] != f) continue;
      const int cls = dt.at(r, 0) != 0;
      const int answer = heapTreeAnswer(tree, dt.row(r), dt.stride(), dt.RAZz) != 0;
      e.confusion[cls][answer]++;
      score.rows++;
      score.right += cls == answer;
    }
    e.foldScores.push_back(score);
  }
  return e;
}

// Small tables whose class follows a column through noise, under both flags, both leaf
// rules, k-fold and leave-one-out: the folds' answers equal the literal reference's.
TEST(Evaluation, EqualsReimportAndDecodeOnTheSameFolds) {
  struct Case {
    int32_t rows, cols, NLEV, folds;
    uint8_t correction, positivesOnly;
    bool majority;
  };
  const Case cases[] = {
      {40, 6, 3, 5, 1, 0, false}, {40, 6, 3, 5, 1, 0, true}, {33, 5, 2, 4, 0, 0, true},
      {25, 7, 9, 0, 1, 0, false}, {25, 7, 2, 0, 1, 1, true}, {60, 9, 4, 10, 0, 1, false},
      {7, 4, 6, 3, 1, 0, true},
  };
  TestRng rng(41);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " NLEV " << c.NLEV << " k "
                                    << c.folds << " majority " << c.majority);
    BitTable dt = randomTable(rng, c.rows, c.cols);
    for (int32_t r = 0; r < c.rows; r++)
      if (rng() % 4) dt.at(r, 0) = dt.at(r, 2);  // the class mostly follows column 2
    Correlation flags;
    flags.correction = c.correction;
    flags.positivesOnly = c.positivesOnly;
    const EvaluationPlan plan{.folds = c.folds, .seed = 7};
    const Evaluation got = evaluateDecoding(dt, flags, c.NLEV, c.majority, plan);
    const Evaluation want = literalEvaluation(dt, flags, c.NLEV, c.majority, plan);
    ASSERT_EQ(got.folds, want.folds);
    ASSERT_EQ(got.foldScores.size(), want.foldScores.size());
    for (size_t f = 0; f < want.foldScores.size(); f++) {
      EXPECT_EQ(got.foldScores[f].rows, want.foldScores[f].rows) << f;
      EXPECT_EQ(got.foldScores[f].right, want.foldScores[f].right) << f;
    }
    EXPECT_EQ(got.confusion, want.confusion);
    EXPECT_EQ(got.rows(), c.rows);
    EXPECT_FALSE(got.stopped);
  }
}

// The deal: every row in exactly one fold, folds of nearly equal size holding nearly
// equal numbers of each class, the same seed the same folds, leave-one-out one row each.
TEST(Evaluation, FoldsAreStratifiedSeededAndCoverEveryRow) {
  TestRng rng(5);
  BitTable dt = randomTable(rng, 103, 4);
  int32_t positives = 0;
  for (int32_t r = 0; r < dt.nra; r++) positives += dt.at(r, 0);
  for (int32_t k : {2, 3, 10, 103}) {
    SCOPED_TRACE(k);
    const std::vector<int32_t> fold = foldsOfRows(dt, {.folds = k, .seed = 3});
    std::vector<int32_t> size(k, 0), pos(k, 0);
    for (int32_t r = 0; r < dt.nra; r++) {
      ASSERT_GE(fold[r], 0);
      ASSERT_LT(fold[r], k);
      size[fold[r]]++;
      pos[fold[r]] += dt.at(r, 0);
    }
    const auto [sMin, sMax] = std::minmax_element(size.begin(), size.end());
    const auto [pMin, pMax] = std::minmax_element(pos.begin(), pos.end());
    EXPECT_LE(*sMax - *sMin, 1);
    EXPECT_LE(*pMax - *pMin, 1);
    EXPECT_EQ(fold, foldsOfRows(dt, {.folds = k, .seed = 3}));
  }
  EXPECT_NE(foldsOfRows(dt, {.folds = 10, .seed = 3}), foldsOfRows(dt, {.folds = 10, .seed = 4}));
  const std::vector<int32_t> loo = foldsOfRows(dt, {.folds = 0});
  for (int32_t r = 0; r < dt.nra; r++) EXPECT_EQ(loo[r], r);
  // k beyond the rows is clipped to them; below 2 rows nothing is evaluated.
  EXPECT_EQ(foldCount(5, {.folds = 10}), 5);
  EXPECT_EQ(foldCount(5, {.folds = 1}), 2);
  EXPECT_EQ(foldCount(1, {.folds = 10}), 0);
  BitTable one = randomTable(rng, 1, 4);
  const Evaluation none = evaluateDecoding(one, Correlation{}, 6, false, {});
  EXPECT_EQ(none.folds, 0);
  EXPECT_EQ(none.rows(), 0);
  EXPECT_EQ(evaluationSummary(none), "Evaluate: the table needs at least 2 rows");
}

TEST(Evaluation, WilsonIntervalAtKnownPoints) {
  struct Case {
    int64_t right, n;
    double low, high;
  };
  const Case cases[] = {{0, 10, 0.0, 0.277533},  {5, 10, 0.236593, 0.763407},
                        {10, 10, 0.722467, 1.0}, {81, 100, 0.722212, 0.874852},
                        {1, 1, 0.206549, 1.0},   {0, 0, 0.0, 1.0}};
  for (const Case& c : cases) {
    const AccuracyInterval i = wilsonInterval(c.right, c.n);
    EXPECT_NEAR(i.low, c.low, 1e-6) << c.right << "/" << c.n;
    EXPECT_NEAR(i.high, c.high, 1e-6) << c.right << "/" << c.n;
  }
}

// A table the decoding fits exactly (the class is column 1): every fold right; the
// report names the plan, the interval, the confusion matrix, the baseline and the folds.
// A monitor that says stop after the second fold ends it there.
TEST(Evaluation, ReportAndStop) {
  BitTable dt;
  dt.RAZz = 3;
  dt.nra = 8;
  for (int32_t r = 0; r < 8; r++) {
    dt.at(r, 1) = r & 1;
    dt.at(r, 2) = r >> 1 & 1;
    dt.at(r, 0) = dt.at(r, 1);
  }
  const Evaluation e = evaluateDecoding(dt, Correlation{}, 6, false, {.folds = 4, .seed = 1});
  EXPECT_EQ(e.right(), 8);
  EXPECT_EQ(e.majorityRate(), 0.5);
  EXPECT_EQ(evaluationReport(e),
            (std::vector<std::string>{
                "Evaluate: 4-fold (stratified, seed 1), NLEV 6, majority leaves off, 8 rows",
                "accuracy 100.0% (8 of 8), 95% Wilson 67.6% .. 100.0%",
                "confusion (class: answered 0, answered 1): 0: 4 0; 1: 0 4",
                "majority baseline: class 0, 50.0%, 95% Wilson 21.5% .. 78.5%",
                "folds: 100.0% 100.0% 100.0% 100.0%"}));
  EXPECT_EQ(evaluationSummary(e),
            "Evaluate: 100.0% [67.6%, 100.0%] of 8 rows (4-fold); majority 50.0%");

  std::vector<int32_t> seen;
  const Evaluation stopped =
      evaluateDecoding(dt, Correlation{}, 6, false, {.folds = 0}, [&](int32_t done, int32_t total) {
        seen.push_back(done);
        EXPECT_EQ(total, 8);
        return done < 2;
      });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(stopped.rows(), 2);
  EXPECT_EQ(evaluationReport(stopped)[1], "stopped after 2 of 8 folds");
}

}  // namespace
}  // namespace wb
