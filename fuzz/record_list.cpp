// The record list of the tree window ("r tR 77"): input = XXX/Ntot.dat, separator,
// XXX/tRR.dat. After the read the list goes to the display window, every record's path
// is walked and the statistics recomputed, as the window does.
#include <memory>

#include "fuzz_support.h"
#include "trees/tree_conversion.h"
#include "trees/tree_files.h"
#include "trees/tree_records.h"

FUZZ_TARGET {
  using namespace wb;
  const auto parts = fuzz::splitInput(data, size, 2);
  fuzz::putPart(parts, 0, "XXX/Ntot.dat");
  fuzz::putPart(parts, 1, "XXX/tRR.dat");

  static fuzz::Reused<TreeStore> store([] {
    TreeStore t;
    t.kTRt = 3;
    t.kTR = 2;
    t.tRR[0].velTR = 44;
    return t;
  }());
  TreeStore* s = &store.fresh();
  TreeStats stats;
  const FileStatus st = readRecordFiles(*s, 13, stats);
  if (!st) {
    FUZZ_CHECK(s->kTRt == 3 && s->kTR == 2 && s->tRR[0].velTR == 44);
    return;
  }
  FUZZ_CHECK(s->kTRt >= 0 && s->kTRt <= NBRANC);
  FUZZ_CHECK(s->kTR >= 0 && (s->kTR < s->kTRt || s->kTR == 0));
  for (int32_t i = 0; i < s->kTRt; i++) {
    const TreeRecord& r = s->tRR[i];
    for (int32_t ref : {r.Up, r.Down0, r.Down1})
      FUZZ_CHECK(ref == kNoRecord || (ref >= 0 && ref < s->kTRt));
    FUZZ_CHECK(r.Up == kNoRecord || r.Up < i);
  }
  FUZZ_CHECK(stats.Nddd + stats.N100 == s->kTRt);
  FUZZ_CHECK(stats.N12 >= 0 && stats.N12 <= s->kTRt);
  recordsToWindow(*s, 1, true);
  for (int32_t k = 0; k < s->kTRt; k++) {
    recordViewPath(*s, k);
    FUZZ_CHECK(s->dlput >= 0 && s->dlput <= kPathMax);
    recordPath(*s, k);
    FUZZ_CHECK(s->dlput >= 0 && s->dlput <= kPathMax);
  }
}
