// The table pair (nraRAZz.dat and DT.dat, as "Re DT", "R 14" and the PR set read it):
// input = counts file, separator, rows file. The rows file's width comes from its size,
// so the corpus holds tables of 13-byte rows and of 14 to 800-byte rows.
#include "bittable/table_files.h"
#include "bittable/table_listing.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kCounts = "TR/data/nraRAZz.dat";
constexpr const char* kRows = "TR/data/DT.dat";

}  // namespace

FUZZ_TARGET {
  using namespace wb;
  const auto parts = fuzz::splitInput(data, size, 2);
  fuzz::putPart(parts, 0, kCounts);
  fuzz::putPart(parts, 1, kRows);

  BitTable dt;  // nra 2048, RAZz 17, every cell 0 but a marked one
  dt.at(0, 16) = 1;
  const BitTable before = dt;
  const FileStatus st = readTableFiles(dt, {kCounts, kRows});

  FUZZ_CHECK(dt.rowCapacity() <= BitTable::kMaxRows && dt.stride() <= BitTable::kMaxCols);
  if (!st) {
    // A failed read changes nothing at all.
    FUZZ_CHECK(!st.message().empty());
    FUZZ_CHECK(dt.nra == before.nra && dt.RAZz == before.RAZz);
    FUZZ_CHECK(dt.rowCapacity() == before.rowCapacity() && dt.stride() == before.stride());
    for (int32_t r = 0; r < dt.rowCapacity(); r++)
      for (int32_t c = 0; c < dt.stride(); c++) FUZZ_CHECK(dt.at(r, c) == before.at(r, c));
    return;
  }
  FUZZ_CHECK(dt.nra >= 0 && dt.nra <= BitTable::kMaxRows);
  FUZZ_CHECK(dt.RAZz >= 1 && dt.RAZz <= BitTable::kMaxCols);
  FUZZ_CHECK(dt.rowCapacity() >= dt.nra && dt.stride() >= dt.RAZz);
  for (int32_t r = 0; r < dt.nra; r++)
    for (int32_t c = 0; c < dt.RAZz; c++) FUZZ_CHECK(dt.at(r, c) <= 1);
  // The listing and the statistics see the table as it is (kept small: they are slow).
  if (dt.nra > 0 && int64_t{dt.nra} * dt.RAZz <= 100000) {
    ColumnStats stats;
    std::vector<std::string> lines;
    listTable(dt, 1, lines, stats);
    FUZZ_CHECK(static_cast<int32_t>(lines.size()) == dt.nra);
    for (int32_t c = 0; c < dt.RAZz; c++) FUZZ_CHECK(stats.llVER[c] >= 0 && stats.llVER[c] <= dt.nra);
  }
}
