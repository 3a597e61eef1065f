// The table pair (nraRAZz.dat and DT.dat, as "Re DT", "R 14" and the PR set read it):
// input = counts file, separator, rows file. The rows file's width comes from its size,
// so the corpus holds tables of 13-byte rows and of 14 to 800-byte rows.
#include <algorithm>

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

  // The start-up table (nra 2048, RAZz 17, every cell 0 but a marked one), which a wide
  // file makes the reader grow; for most inputs the same table already as wide as a
  // table gets, so that a run costs no new memory. The input's length chooses.
  static fuzz::Reused<BitTable> startUp([] {
    BitTable t;
    t.at(0, 16) = 1;
    return t;
  }());
  static fuzz::Reused<BitTable> wide([] {
    BitTable t;
    t.reserve(BitTable::NRAMA, BitTable::kMaxCols);
    t.at(0, 16) = 1;
    return t;
  }());
  fuzz::Reused<BitTable>& table = size % 8 == 0 ? startUp : wide;
  BitTable& dt = table.fresh();
  const BitTable& before = table.first();
  const FileStatus st = readTableFiles(dt, {kCounts, kRows});

  FUZZ_CHECK(dt.rowCapacity() <= BitTable::kMaxRows && dt.stride() <= BitTable::kMaxCols);
  if (!st) {
    // A failed read changes nothing at all.
    FUZZ_CHECK(!st.message().empty());
    FUZZ_CHECK(dt.nra == before.nra && dt.RAZz == before.RAZz);
    FUZZ_CHECK(dt.rowCapacity() == before.rowCapacity() && dt.stride() == before.stride());
    // A reader that changed something changed the first rows.
    const int32_t rows = std::min<int32_t>(dt.rowCapacity(), 64);
    FUZZ_CHECK(fuzz::sameBytes(dt.row(0), before.row(0), static_cast<size_t>(rows) * dt.stride()));
    return;
  }
  FUZZ_CHECK(dt.nra >= 0 && dt.nra <= BitTable::kMaxRows);
  FUZZ_CHECK(dt.RAZz >= 1 && dt.RAZz <= BitTable::kMaxCols);
  FUZZ_CHECK(dt.rowCapacity() >= dt.nra && dt.stride() >= dt.RAZz);
  for (int32_t r = 0; r < dt.nra; r++) FUZZ_CHECK(fuzz::allBits(dt.row(r), dt.RAZz));
  // The listing and the statistics see the table as it is (kept small: they are slow).
  if (dt.nra > 0 && int64_t{dt.nra} * dt.RAZz <= 20000) {
    ColumnStats stats;
    std::vector<std::string> lines;
    listTable(dt, 1, lines, stats);
    FUZZ_CHECK(static_cast<int32_t>(lines.size()) == dt.nra);
    for (int32_t c = 0; c < dt.RAZz; c++) FUZZ_CHECK(stats.llVER[c] >= 0 && stats.llVER[c] <= dt.nra);
  }
}
