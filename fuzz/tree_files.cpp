// A tree the bit-table window reads back ("RE Numtr 19"): TR/l000.dat, separator,
// TR/000.dat (1024 node values and 1024 bytes of builder state). The tree is then swept
// and counted as the tree window does, with the NLEV the file gave.
#include "trees/tree_files.h"

#include <memory>

#include "fuzz_support.h"
#include "trees/tree_conversion.h"

FUZZ_TARGET {
  using namespace wb;
  const auto parts = fuzz::splitInput(data, size, 2);
  fuzz::putPart(parts, 0, "TR/l000.dat");
  fuzz::putPart(parts, 1, "TR/000.dat");

  static fuzz::Reused<TreeStore> store([] {
    TreeStore t;
    t.tree.fill(7);
    return t;
  }());
  TreeStore* s = &store.fresh();
  std::vector<uint8_t> state(NBRANC, 9);
  int32_t NLEV = 6;
  const FileStatus st = readTreeFiles(s->tree, state, NLEV, 0);
  if (!st) {
    FUZZ_CHECK(NLEV == 6);
    for (int16_t v : s->tree) FUZZ_CHECK(v == 7);
    for (uint8_t b : state) FUZZ_CHECK(b == 9);
    return;
  }
  TreeStats stats;
  countInner(*s, stats);
  FUZZ_CHECK(stats.innerCount >= 0 && stats.innerCount < NBRANC);
  const int32_t last = sweepTree(*s, NLEV, false);
  FUZZ_CHECK(last >= 0 && last < NBRANC);
  copyTreeToTreein(*s, 0);
}
