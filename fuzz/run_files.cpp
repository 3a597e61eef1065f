// The files a one-step run and its checks read ("99 r4 2", "Check 70", "ch s zap 21"):
// XXX/PR/nraPR.dat, DT_PR.dat, DTtemp.dat, MaM.dat, Ntot.dat and tRR.dat, in this order,
// each after a separator. "Check 70" runs over what was read, and for an input of odd
// length "ch s zap 21" then reads the set again over the state it left (each check reads
// the whole set, so running both every time would halve the speed for no new paths). A
// file that could not be read leaves its part of the state as it was and is reported.
#include <memory>
#include <utility>

#include "fuzz_support.h"
#include "table_support.h"
#include "trees/one_step_run.h"

FUZZ_TARGET {
  using namespace wb;
  const char* paths[] = {"XXX/PR/nraPR.dat", "XXX/PR/DT_PR.dat", "XXX/PR/DTtemp.dat",
                         "XXX/PR/MaM.dat",   "XXX/PR/Ntot.dat",  "XXX/PR/tRR.dat"};
  const auto parts = fuzz::splitInput(data, size, std::size(paths));
  for (size_t k = 0; k < std::size(paths); k++) fuzz::putPart(parts, k, paths[k]);

  // A small table stands where the PR table cannot be read, so that such runs stay quick.
  static fuzz::ReusedTable table([] {
    BitTable t;
    t.nra = 64;
    return t;
  }());
  // The transform's work table dt2 keeps its storage across inputs like dt does.
  static fuzz::Reused<TreeStore> store;
  static BitTable kept;
  static TreeStore* last = nullptr;
  BitTable& dt = table.fresh();
  if (last) std::swap(last->dt2, kept);
  TreeStore* s = &store.fresh();
  std::swap(s->dt2, kept);
  fuzz::resetTable(s->dt2, store.first().dt2);
  last = s;
  TreeStats stats;
  WalkSettings walk;
  TreeSettings set;
  TableOperands ops;
  RunState run;
  RunLists lists;
  RunContext c{dt, *s, stats, walk, set, ops, run, lists};
  const int32_t wrong = checkRows(c);
  FUZZ_CHECK(wrong >= 0 && wrong <= dt.usedRows());
  FUZZ_CHECK(c.files.faults.size() <= 4);
  for (const FileStatus& f : c.files.faults)
    FUZZ_CHECK(!f.ok() && !f.writing && !f.message().empty());
  FUZZ_CHECK(dt.nra >= 0 && dt.nra <= BitTable::kMaxRows);
  FUZZ_CHECK(dt.RAZz >= 1 && dt.RAZz <= BitTable::kMaxCols && dt.stride() >= dt.RAZz);
  FUZZ_CHECK(s->kTRt >= 0 && s->kTRt <= NBRANC);
  FUZZ_CHECK(s->RAZz0 >= 1 && s->RAZz0 <= BitTable::kMaxCols);
  for (int32_t r = 0; r < dt.usedRows(); r++) FUZZ_CHECK(s->predRR[r] <= 1);
  if (size % 2 == 0) return;
  c.files = {};
  const bool NOT = checkSpecialRow(c);
  FUZZ_CHECK(NOT == run.NOT);
  FUZZ_CHECK(s->kTRt >= 0 && s->kTRt <= NBRANC);
}
