/*
 * Estimates how well a tree grown from a bit table answers rows it has not seen, taking column 0
 * as a row's class. evaluateDecoding deals the rows into folds, grows a tree per fold from the
 * remaining rows, and tallies the held-out answers in confusion[class][answer]. Accuracy and its
 * interval are worked out from that tally on request, while the majority baseline comes from the
 * class counts of the whole table. The report and the summary only format a finished Evaluation.
 */
#include "trees/evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/rng.h"
#include "core/tree_codes.h"
#include "trees/tree_growing.h"

namespace wb {

namespace {

// A draw below `bound` (at most 2^30) from two 15-bit values of the generator.
int32_t drawBelow(Rng& rng, int32_t bound) {
  const uint32_t v = static_cast<uint32_t>(rng.rand()) << 15 | static_cast<uint32_t>(rng.rand());
  // The bound must be above zero; the shuffle below passes at least 2.
  return static_cast<int32_t>(v % static_cast<uint32_t>(bound));
}

// Takes a fraction, not a percentage: 0.875 gives "87.5%".
std::string percent(double share) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", 100.0 * share);
  return buf;
}

std::string intervalText(const AccuracyInterval& i) {
  return "95% Wilson " + percent(i.low) + " .. " + percent(i.high);
}

}  // namespace

// Zero means no evaluation is possible, since one row would leave nothing to train on. A plan of 0
// or fewer folds means leave-one-out; otherwise 1 is raised to 2, and 10 folds on 6 rows become 6.
// The first test also keeps the clamp's lower limit from passing its upper one.
int32_t foldCount(int32_t rows, const EvaluationPlan& plan) {
  if (rows < 2) return 0;
  if (plan.folds <= 0) return rows;
  return std::clamp(plan.folds, 2, rows);
}

std::vector<int32_t> foldsOfRows(const BitTable& dt, const EvaluationPlan& plan) {
  const int32_t n = dt.usedRows();
  std::vector<int32_t> fold(n, 0);
  const int32_t k = foldCount(n, plan);
  if (k == 0) return fold;
  if (plan.folds <= 0) {
    for (int32_t r = 0; r < n; r++) fold[r] = r;
    return fold;
  }
  Rng rng;
  rng.seed(plan.seed);
  // The count runs on from class 0 into class 1, so fold sizes differ by at most one overall as
  // well as within a class. With k = 3 and four rows of class 0, those get folds 0, 1, 2, 0 and
  // class 1 starts at fold 1.
  int32_t dealt = 0;
  for (int cls = 0; cls < 2; cls++) {
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < n; r++)
      if ((dt.at(r, 0) != 0) == (cls == 1)) rows.push_back(r);
    // Shuffles within the class from the end down; the generator is seeded from the plan, so the
    // same table and plan give the same folds.
    for (int32_t i = static_cast<int32_t>(rows.size()) - 1; i > 0; i--)
      std::swap(rows[i], rows[drawBelow(rng, i + 1)]);
    for (int32_t r : rows) fold[r] = dealt++ % k;
  }
  return fold;
}

AccuracyInterval wilsonInterval(int64_t right, int64_t n) {
  if (n <= 0) return {};
  return wilson95(static_cast<double>(right), static_cast<double>(n));
}

// Counts answered rows only, so it is below tableRows after a stopped run.
int32_t Evaluation::rows() const {
  return confusion[0][0] + confusion[0][1] + confusion[1][0] + confusion[1][1];
}

int32_t Evaluation::right() const { return confusion[0][0] + confusion[1][1]; }

double Evaluation::accuracy() const {
  const int32_t n = rows();
  return n ? static_cast<double>(right()) / n : 0.0;
}

AccuracyInterval Evaluation::interval() const { return wilsonInterval(right(), rows()); }

double Evaluation::majorityRate() const {
  if (tableRows == 0) return 0.0;
  const int32_t most = majorityClass() ? positives : tableRows - positives;
  return static_cast<double>(most) / tableRows;
}

Evaluation evaluateDecoding(const BitTable& dt, const Correlation& flags, int32_t NLEV,
                            bool majorityLeaves, const EvaluationPlan& plan,
                            const EvaluationMonitor& monitor) {
  Evaluation e;
  e.plan = plan;
  e.leaveOneOut = plan.folds <= 0;
  e.NLEV = decodeLevels(NLEV);
  e.majorityLeaves = majorityLeaves;
  const int32_t n = dt.usedRows(), cols = dt.usedCols();
  e.tableRows = n;
  for (int32_t r = 0; r < n; r++) e.positives += dt.at(r, 0) != 0;
  e.folds = foldCount(n, plan);
  if (e.folds == 0) return e;

  const std::vector<int32_t> fold = foldsOfRows(dt, plan);
  // The training rows of a fold in table order, the held-out rows answered by the tree.
  auto train = std::make_unique<BitTable>();
  train->reserve(n, cols);
  train->RAZz = cols;
  auto dec = std::make_unique<TreeDecoding>();
  auto tree = std::make_unique<HeapTree>();
  const DecodeOptions options{.majorityLeaves = majorityLeaves};
  for (int32_t f = 0; f < e.folds; f++) {
    int32_t kept = 0;
    for (int32_t r = 0; r < n; r++)
      if (fold[r] != f) std::copy_n(dt.row(r), cols, train->row(kept++));
    // The table is reused from fold to fold, so the row count has to be set anew: rows of a larger
    // earlier training set may still lie past it.
    train->nra = kept;
    growLearnedTree(*train, flags, e.NLEV, options, *tree, *dec);
    FoldScore score;
    for (int32_t r = 0; r < n; r++) {
      if (fold[r] != f) continue;
      const int cls = dt.at(r, 0) != 0;
      // Reduced to 0 or 1 because it indexes the confusion matrix.
      const int answer = heapTreeAnswer(*tree, dt.row(r), dt.stride(), cols) != 0;
      e.confusion[cls][answer]++;
      score.rows++;
      score.right += cls == answer;
    }
    // Stored before the monitor is asked, so the length of foldScores is the number of folds
    // finished, which both texts print after a stop.
    e.foldScores.push_back(score);
    // Not asked after the last fold, so stopped is set only when folds remain undone.
    if (monitor && f + 1 < e.folds && !monitor(f + 1, e.folds)) {
      e.stopped = true;
      break;
    }
  }
  return e;
}

std::vector<std::string> evaluationReport(const Evaluation& e) {
  std::vector<std::string> lines;
  const std::string how = e.leaveOneOut ? "leave-one-out"
                                        : std::to_string(e.folds) + "-fold (stratified, seed " +
                                              std::to_string(e.plan.seed) + ")";
  lines.push_back("Evaluate: " + how + ", NLEV " + std::to_string(e.NLEV) + ", majority leaves " +
                  (e.majorityLeaves ? "on" : "off") + ", " + std::to_string(e.tableRows) + " rows");
  if (e.folds == 0) {
    lines.push_back("Evaluate: the table needs at least 2 rows");
    return lines;
  }
  if (e.stopped)
    lines.push_back("stopped after " + std::to_string(e.foldScores.size()) + " of " +
                    std::to_string(e.folds) + " folds");
  lines.push_back("accuracy " + percent(e.accuracy()) + " (" + std::to_string(e.right()) + " of " +
                  std::to_string(e.rows()) + "), " + intervalText(e.interval()));
  lines.push_back(
      "confusion (class: answered 0, answered 1): 0: " + std::to_string(e.confusion[0][0]) + " " +
      std::to_string(e.confusion[0][1]) + "; 1: " + std::to_string(e.confusion[1][0]) + " " +
      std::to_string(e.confusion[1][1]));
  const int32_t most = e.majorityClass() ? e.positives : e.tableRows - e.positives;
  lines.push_back("majority baseline: class " + std::to_string(e.majorityClass()) + ", " +
                  percent(e.majorityRate()) + ", " +
                  intervalText(wilsonInterval(most, e.tableRows)));
  // Left out for leave-one-out, where a fold holds one row and could only show 0% or 100%.
  if (!e.leaveOneOut) {
    std::string folds = "folds:";
    for (const FoldScore& s : e.foldScores)
      folds += " " + percent(s.rows ? static_cast<double>(s.right) / s.rows : 0.0);
    lines.push_back(folds);
  }
  return lines;
}

std::string evaluationSummary(const Evaluation& e) {
  if (e.folds == 0) return "Evaluate: the table needs at least 2 rows";
  const AccuracyInterval i = e.interval();
  std::string s =
      "Evaluate: " + percent(e.accuracy()) + " [" + percent(i.low) + ", " + percent(i.high) +
      "] of " + std::to_string(e.rows()) + " rows (" +
      (e.leaveOneOut ? std::string("leave-one-out") : std::to_string(e.folds) + "-fold") +
      "); majority " + percent(e.majorityRate());
  if (e.stopped)
    s += "; stopped after " + std::to_string(e.foldScores.size()) + " of " +
         std::to_string(e.folds) + " folds";
  return s;
}

}  // namespace wb
