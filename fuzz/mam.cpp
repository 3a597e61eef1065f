// The transform matrix XXX/MaM.dat ("r m 81"), then what a run does with it: the table
// transformed, the matrix list and text, the node texts.
#include <algorithm>
#include <memory>

#include "bittable/table_listing.h"
#include "fuzz_support.h"
#include "trees/transform.h"
#include "trees/tree_conversion.h"
#include "trees/tree_files.h"

FUZZ_TARGET {
  using namespace wb;
  fuzz::putFile(treepaths::kMaM, std::string_view(reinterpret_cast<const char*>(data), size));
  static fuzz::Reused<TreeStore> store([] {
    TreeStore t;
    t.MaM[2][3] = 1;
    return t;
  }());
  static fuzz::Reused<BitTable> table([] {
    BitTable t;
    setRowCount(t, 40);
    for (int32_t r = 0; r < t.nra; r++)
      for (int32_t c = 0; c < t.stride(); c++)
        t.at(r, c) = static_cast<uint8_t>((r * 7 + c) % 3 == 0);
    return t;
  }());
  TreeStore* s = &store.fresh();
  BitTable& dt = table.fresh();
  const FileStatus st = readMaM(*s, dt, treepaths::kMaM);
  if (!st) {
    FUZZ_CHECK(s->RAZz0 == 17 && dt.RAZz == 17 && s->MaM[2][3] == 1);
    return;
  }
  FUZZ_CHECK(s->RAZz0 >= 1 && s->RAZz0 <= kMaMSize && dt.RAZz >= 1 && dt.RAZz <= kMaMSize);
  convertTable(*s, dt);
  FUZZ_CHECK(s->dt2.RAZz == dt.RAZz && s->dt2.nra == dt.nra);
  for (int32_t r = 0; r < dt.nra; r++) FUZZ_CHECK(fuzz::allBits(dt.row(r), dt.RAZz));
  const std::string text = mamText(*s, dt.RAZz);  // a line per source column
  FUZZ_CHECK(std::count(text.begin(), text.end(), '\n') == s->RAZz0 - 1);
  mamLines(*s, dt.RAZz);
  for (int32_t row = 0; row < kMaMSize; row++) mamNodeText(*s, row);
}
