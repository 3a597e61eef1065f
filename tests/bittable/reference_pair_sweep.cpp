/*
 * Visits the column pairs i < j from column 1 up, running the selected edits on each as separate
 * table commands, and returns the last j visited, or -1 when there was no pair.
 */
#include "reference_pair_sweep.h"

namespace wb::reference {

int32_t literalPairSweep(BitTable& dt, const SweepItems& items, TableOperands& ops,
                         int64_t stopAfter) {
  int32_t lastJ = -1;
  int64_t done = 0;
  for (int32_t i = 1; i < dt.RAZz; i++) {
    for (int32_t j = i + 1; j < dt.RAZz; j++) {
      ops.i0 = i;
      ops.i1 = j;
      if (items.AbB) xorColumns(dt, ops.i0, ops.i1);  // "0=0^1 26"
      if (items.BbA) xorColumns(dt, ops.i1, ops.i0);  // "1=1^0 11"
      bool added = false;
      if (items.dAB) added = appendAndColumn(dt, ops.i0, ops.i1);  // "R+ 0*1"
      if (items.AbB) xorColumns(dt, ops.i0, ops.i1);
      if (items.BbA) xorColumns(dt, ops.i1, ops.i0);
      // Dropping without a successful append would remove one of the table's own columns.
      if (added) dropLastColumn(dt);  // "R-- 28"
      lastJ = j;
      if (++done == stopAfter) return lastJ;
    }
  }
  return lastJ;
}

}  // namespace wb::reference
