/*
 * Turns a freshly filled bit table into a working table plus an optional held-out row.
 * runGenerator fills dt and hands it to applyTail, which inverts column 3, removes random rows and
 * takes out the test row, in that order. I0 therefore counts rows of the table as the random
 * removal left it. Faults of the steps gather in one report and stop none of them.
 */
#include "bench/generator_tails.h"

#include <algorithm>

#include "bittable/table_files.h"
#include "trees/tree_files.h"

namespace wb {

bool invertsColumn3(Generator g, bool estNOT3) {
  switch (g) {
    case Generator::Nsqrt1024:
    case Generator::Nsqrt2048:
      return true;
    case Generator::Nsqrt512:
    case Generator::N512:
      return estNOT3;
    default:
      return false;
  }
}

TailResult applyTail(Generator g, BitTable& dt, TreeStore& s, Rng& rng, const TailSettings& t) {
  TailResult result;
  if (generatorTail(g) == GeneratorTail::Full) {
    const int32_t width = std::min<int32_t>(dt.usedCols(), static_cast<int32_t>(s.rowTemp.size()));
    if (invertsColumn3(g, t.estNOT3) && dt.usedCols() > 3)
      for (int32_t r = 0; r < dt.usedRows(); r++) dt.at(r, 3) = dt.at(r, 3) == 0 ? 1 : 0;

    if (t.I1 >= 0) {
      dt.nra = dt.usedRows();
      for (int32_t n = 0; n < t.I1 && dt.nra > 1; n++) {
        // With nra 10 and r 7, nra becomes 9 and rows 8 and 9 move to 7 and 8, so the remaining
        // rows keep their order.
        const int32_t r = rng.rand() % dt.nra;
        dt.nra--;
        for (int32_t k = r; k < dt.nra; k++) std::copy_n(dt.row(k + 1), width, dt.row(k));
        result.removed++;
      }
    }

    if (t.I0 >= 0 && t.I0 < kTestRowLimit) {
      result.testRow = true;
      // I0 may lie past the last row, so its storage must exist before the copy reads it.
      dt.reserve(t.I0 + 1, dt.stride());
      std::copy_n(dt.row(t.I0), width, s.rowTemp.begin());
      result.files.add(writeRowTemp(s, dt.RAZz, treepaths::kDTtemp));
      result.files.add(readRowTemp(s, dt.RAZz, treepaths::kDTtemp));
      if (!t.testNEBR && t.I0 < dt.nra) {
        dt.nra--;
        for (int32_t k = t.I0; k < dt.nra; k++) std::copy_n(dt.row(k + 1), width, dt.row(k));
      }
      result.files.add(writeTableFiles(dt, kPrTable));
    } else {
      std::fill_n(s.rowTemp.begin(), width, uint8_t{9});
      result.files.add(writeRowTemp(s, dt.RAZz, treepaths::kDTDTtemp));
    }
  }
  s.RAZz0 = dt.RAZz;
  return result;
}

TailResult runGenerator(Generator g, BitTable& dt, TreeStore& s, GeneratorState& gen, Rng& rng,
                        const TailSettings& t) {
  const FileStatus fill = fillGenerator(g, dt, gen);
  TailResult result = applyTail(g, dt, s, rng, t);
  // The fill ran before the tail, so its fault goes to the front.
  if (!fill) result.files.faults.insert(result.files.faults.begin(), fill);
  return result;
}

}  // namespace wb
