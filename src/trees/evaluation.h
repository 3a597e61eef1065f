#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "core/wilson.h"

namespace wb {

// Held-out estimates of the tree decoding: the table split into folds, the tree grown
// again on all rows outside each fold (with the given NLEV, flags and leaf rule) and
// asked for the class of every row in it.

// How the rows are split.
struct EvaluationPlan {
  int32_t folds = 10;  // k of k-fold; 0: leave-one-out (every row its own fold)
  uint32_t seed = 1;   // seed of the shuffle that deals the rows to the folds
};

// The fold of every row 0..nra-1. Leave-one-out: row r is fold r. k-fold (k clipped to
// 2..nra): the rows of each class are shuffled by the seeded generator and dealt to
// the folds in turn, class 0 first, the deal going on where it stood for class 1, so
// that every fold holds about nra / k rows and the class shares of the table.
std::vector<int32_t> foldsOfRows(const BitTable& dt, const EvaluationPlan& plan);
// The number of folds a plan makes of nra rows (0 below 2 rows: no evaluation).
int32_t foldCount(int32_t rows, const EvaluationPlan& plan);

// The 95% Wilson score interval of a proportion right / n ([0, 1] for n = 0).
using AccuracyInterval = WilsonBounds;
AccuracyInterval wilsonInterval(int64_t right, int64_t n);

struct FoldScore {
  int32_t rows = 0, right = 0;
};

struct Evaluation {
  EvaluationPlan plan;
  bool leaveOneOut = false;
  int32_t NLEV = 0;
  bool majorityLeaves = false;
  int32_t tableRows = 0, positives = 0;  // the whole table
  int32_t folds = 0;                     // folds planned
  std::vector<FoldScore> foldScores;     // the folds done, in order
  bool stopped = false;                  // the monitor stopped it before the last fold
  // Rows of the folds done by class (0, 1) and answer (0, 1).
  std::array<std::array<int32_t, 2>, 2> confusion{};

  int32_t rows() const;   // rows answered
  int32_t right() const;  // rows answered right
  double accuracy() const;
  AccuracyInterval interval() const;
  // The majority baseline: the share of the table's more frequent class (class 0 on
  // a tie), which a learner answering that class everywhere reaches.
  int32_t majorityClass() const { return 2 * positives > tableRows ? 1 : 0; }
  double majorityRate() const;
};

// Called after each fold with the folds done and planned; false stops the evaluation
// there.
using EvaluationMonitor = std::function<bool(int32_t done, int32_t total)>;

// The evaluation of the decoding on rows 0..nra-1 of dt. `flags` gives the correction
// and positives-only flags; every fold decodes with an analysis state of its own, so
// folds do not depend on one another or on the program's analysis. Fewer than two
// rows: nothing is evaluated (folds = 0).
Evaluation evaluateDecoding(const BitTable& dt, const Correlation& flags, int32_t NLEV,
                            bool majorityLeaves, const EvaluationPlan& plan,
                            const EvaluationMonitor& monitor = {});

// The report: the plan, accuracy with its interval, the confusion matrix, the majority
// baseline and the accuracy of every fold.
std::vector<std::string> evaluationReport(const Evaluation& e);
// One line for a status bar.
std::string evaluationSummary(const Evaluation& e);

}  // namespace wb
