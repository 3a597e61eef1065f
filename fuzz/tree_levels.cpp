// The tree window's trees from TRR/ ("Show 19", "test tr 20"): input = NumTr.dat, then
// l000.dat, 000.dat, l001.dat, 001.dat, l002.dat, 002.dat, each after a separator. All
// trees are run over a small table, as "test tr 20" does.
#include <memory>

#include "bittable/table_listing.h"
#include "fuzz_support.h"
#include "trees/tree_conversion.h"
#include "trees/tree_files.h"

// Splits one input into seven files and runs two readers over them with one shared store:
// showStoredTree first, then testStoredTrees, which starts from the tree and Lintre the first
// left. Success is checked by ranges, failure by start values that must survive.
FUZZ_TARGET {
  using namespace wb;
  const char* paths[] = {"TRR/NumTr.dat", "TRR/l000.dat", "TRR/000.dat", "TRR/l001.dat",
                         "TRR/001.dat",   "TRR/l002.dat", "TRR/002.dat"};
  const auto parts = fuzz::splitInput(data, size, std::size(paths));
  for (size_t k = 0; k < std::size(paths); k++) fuzz::putPart(parts, k, paths[k]);

  static fuzz::Reused<TreeStore> store([] {
    TreeStore t;
    // A fill other than zero exposes a failed read that clears or partly overwrites the tree.
    t.tree.fill(5);
    return t;
  }());
  TreeStore* s = &store.fresh();
  int32_t Lintre = 3;
  const FileStatus shown = showStoredTree(*s, 0, Lintre);
  if (shown) {
    FUZZ_CHECK(Lintre >= 0 && Lintre <= 10);
  } else {
    FUZZ_CHECK(Lintre == 3);
    for (int16_t v : s->tree) FUZZ_CHECK(v == 5);
  }

  static fuzz::Reused<BitTable> table([] {
    BitTable t;
    setRowCount(t, 70);
    // Column c holds bit c % 7 of the row number: row 5 has ones in columns 0, 2, 7 and 9. Seven
    // bits tell all 70 rows apart.
    for (int32_t r = 0; r < t.nra; r++)
      for (int32_t c = 0; c < t.RAZz; c++) t.at(r, c) = static_cast<uint8_t>((r >> (c % 7)) & 1);
    return t;
  }());
  BitTable& dt = table.fresh();
  const int32_t columns = dt.RAZz;
  TreeStats stats;
  int32_t NumTr = -4;
  FileStatus tested;
  const int32_t ran = testStoredTrees(*s, dt, 0, NumTr, Lintre, stats, &tested);
  if (tested) {
    FUZZ_CHECK(NumTr >= 0 && NumTr <= kMaxTreeFiles && ran == NumTr);
    // Each tree run adds one column until the table is full.
    FUZZ_CHECK(dt.RAZz == std::min(columns + ran, BitTable::kMaxCols));
    FUZZ_CHECK(Lintre >= 0 && Lintre <= 10);
    if (ran > 0) FUZZ_CHECK(stats.D0 >= 0 && stats.D0 <= dt.nra && stats.D0 + stats.D1 == dt.nra);
  } else {
    // No valid count is -4, so any count stored before failing shows.
    FUZZ_CHECK(ran == 0 && NumTr == -4 && dt.RAZz == columns);
  }
}
