// The special row files XXX/PR/DTtemp.dat ("r DT 92") and XXX/PR/DTDTtemp.dat: input
// byte 0 chooses the file and RAZz (1..800, so rows of 13 bytes and wider), the rest is
// the file. The row is then transformed and answered as "ch s zap 21" does.
#include <memory>

#include "fuzz_support.h"
#include "trees/transform.h"
#include "trees/tree_files.h"

FUZZ_TARGET {
  using namespace wb;
  if (size < 2) return;
  const char* path = data[0] & 1 ? treepaths::kDTDTtemp : treepaths::kDTtemp;
  const int32_t RAZz = 1 + (data[1] | ((data[0] >> 1) << 8)) % BitTable::kMaxCols;
  fuzz::putFile(path, std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  static fuzz::Reused<TreeStore> store([] {
    TreeStore t;
    t.rowTemp.fill(0xAB);
    return t;
  }());
  TreeStore* s = &store.fresh();
  const FileStatus st = readRowTemp(*s, RAZz, path);
  const int32_t width = BitTable::fileRowWidth(RAZz);
  for (int32_t c = st ? width : 0; c < BitTable::kMaxCols; c++) FUZZ_CHECK(s->rowTemp[c] == 0xAB);
  if (!st) return;
  s->RAZz0 = std::min(RAZz, 13);
  for (int32_t i = 1; i < 13; i++) s->MaM[i][i] = 1;
  transformRowTemp(*s, RAZz);
  specialRowLine(*s, RAZz);
  const int32_t answer =
      recordTreeAnswer(*s, s->rowTemp.data(), std::min(RAZz, BitTable::kMaxCols));
  FUZZ_CHECK(answer == 0 || answer == 1);
}
