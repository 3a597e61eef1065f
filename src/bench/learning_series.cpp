/*
 * Tests a learner by leaving out one row at a time, with a new table and a newly grown tree per
 * row. Each round passes from runGenerator, which leaves the table in dt and the held-out row in
 * s.rowTemp, to growLearnedTree and then heapTreeAnswer. The three share dt and s, so their order
 * within a round matters.
 */
#include "bench/learning_series.h"

#include <algorithm>
#include <memory>

#include "core/tree_codes.h"
#include "trees/tree_export.h"
#include "trees/tree_growing.h"

namespace wb {

std::string learningSeriesLine(int32_t I0, int32_t nK, int32_t nodes, int32_t depth, bool wrong) {
  return " I0= " + std::to_string(I0) + " nK=" + std::to_string(nK) +
         " Nt= " + std::to_string(nodes) + " iL= " + std::to_string(depth) +
         (wrong ? "   NOT" : "    OK") + "     tree= grown";
}

std::string learningSeriesSummary(int32_t wrong, int32_t rows) {
  return " sumNot2= " + std::to_string(wrong) + " rows= " + std::to_string(rows) +
         "     tree= grown";
}

LearningSeriesResult runLearningSeries(Generator g, BitTable& dt, TreeStore& s, GeneratorState& gen,
                                       Rng& rng, const Correlation& flags,
                                       const LearningSeriesSettings& settings,
                                       const LearningSeriesMonitor& monitor) {
  LearningSeriesResult out;
  auto dec = std::make_unique<TreeDecoding>();
  auto tree = std::make_unique<HeapTree>();
  const DecodeOptions options{.majorityLeaves = settings.majorityLeaves};
  // The loop has no bound of its own because the row count is known only after the first
  // generation. With 64 rows, the round for I0=64 still generates once and then breaks below,
  // leaving done at 64.
  for (int32_t I0 = 0;; I0++) {
    TailSettings tail = settings.tail;
    tail.I0 = I0;
    const TailResult tr = runGenerator(g, dt, s, gen, rng, tail);
    out.files.add(tr.files);
    // The rows of the generated table: those left, and the test row when it was taken out.
    if (I0 == 0) out.rows = dt.usedRows() + (tr.testRow && !tail.testNEBR ? 1 : 0);
    // Without a held-out row in the first round the series ends with done 0, and the two closing
    // lines are still added.
    if (I0 >= out.rows || !tr.testRow) break;
    growLearnedTree(dt, flags, settings.NLEV, options, *tree, *dec);
    const int32_t cols = dt.usedCols();
    const bool wrong =
        heapTreeAnswer(*tree, s.rowTemp.data(), static_cast<int32_t>(s.rowTemp.size()), cols) !=
        (s.rowTemp[0] != 0);
    out.wrong += wrong;
    const std::vector<ExportNode> nodes = exportNodes(*tree, cols, SlotRows{});
    int32_t depth = 0;
    for (const ExportNode& n : nodes) depth = std::max(depth, n.level);
    out.lines.push_back(
        learningSeriesLine(I0, I0 + 1, static_cast<int32_t>(nodes.size()), depth, wrong));
    out.done = I0 + 1;
    // The monitor is not asked after the last row, so a finished series keeps its summary: with 64
    // rows the last call is monitor(63, 64).
    if (monitor && out.done < out.rows && !monitor(out.done, out.rows)) {
      out.stopped = true;
      return out;
    }
  }
  out.lines.push_back("");
  out.lines.push_back(learningSeriesSummary(out.wrong, out.done));
  return out;
}

}  // namespace wb
