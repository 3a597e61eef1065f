#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/generator_tails.h"
#include "bench/generators.h"
#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "core/rng.h"
#include "trees/tree_store.h"

namespace wb {

// The learning series: a leave-one-out series that grows the tree anew for every
// held-out row. For each test row I0 = 0, 1, ... of the generated table the generator
// runs with its tail (I0 the test row, the window's I1, "estNOT3" and "test NE BR"),
// the decoding grows a tree from the table the tail leaves (NLEV, the analysis flags
// and the leaf rule given) and the tree answers the held-out row, rowTemp.
struct LearningSeriesSettings {
  TailSettings tail;  // I0 is set per row
  int32_t NLEV = 6;
  bool majorityLeaves = false;
};

struct LearningSeriesResult {
  int32_t rows = 0;   // test rows planned: the rows of the generated table
  int32_t done = 0;   // test rows done
  int32_t wrong = 0;  // held-out rows the grown tree answered wrong
  bool stopped = false;
  std::vector<std::string> lines;  // one per test row, then an empty line and the summary
  FileReport files;                // faults of the generators' files
};

// A log line in the series' result format: " I0= 0 nK=1 Nt= 13 iL= 4    OK     tree= grown"
// (Nt the nodes of the grown tree, iL its depth; "   NOT" for a wrong answer); the
// last column says that the tree was grown for the row.
std::string learningSeriesLine(int32_t I0, int32_t nK, int32_t nodes, int32_t depth, bool wrong);
// The closing line: " sumNot2= N rows= M     tree= grown".
std::string learningSeriesSummary(int32_t wrong, int32_t rows);

// Called after each test row with the rows done and planned; false stops the series.
using LearningSeriesMonitor = std::function<bool(int32_t done, int32_t total)>;

// The whole series; dt, s (rowTemp, RAZz0), gen and rng end as its last generation
// left them. A stopped series has no summary lines.
LearningSeriesResult runLearningSeries(Generator g, BitTable& dt, TreeStore& s, GeneratorState& gen,
                                       Rng& rng, const Correlation& flags,
                                       const LearningSeriesSettings& settings,
                                       const LearningSeriesMonitor& monitor = {});

}  // namespace wb
