// The table pair (nraRAZz.dat and DT.dat, as "Re DT", "R 14" and the PR set read it):
// input = counts file, separator, rows file. The rows file's width comes from its size,
// so the corpus holds tables of 13-byte rows and of 14 to 800-byte rows.
#include "bittable/table_files.h"

#include <algorithm>
#include <vector>

#include "bittable/table_listing.h"
#include "fuzz_support.h"
#include "table_support.h"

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
  // table gets, kept with its storage from input to input (only the cells in use are
  // put back), so that a run costs no new memory. The input's length chooses.
  static fuzz::Reused<BitTable> startUp([] {
    BitTable t;
    t.at(0, 16) = 1;
    return t;
  }());
  static fuzz::ReusedTable wide([] {
    BitTable t;
    t.reserve(BitTable::NRAMA, BitTable::kMaxCols);
    t.at(0, 16) = 1;
    return t;
  }());
  const bool grows = size % 8 == 0;
  BitTable& dt = grows ? startUp.fresh() : wide.fresh();
  // What a failed read must leave as it was: the sizes, the shape and the first rows.
  const int32_t nra = dt.nra, razz = dt.RAZz, capacity = dt.rowCapacity(), stride = dt.stride();
  static std::vector<uint8_t> firstRows;
  const size_t kept = static_cast<size_t>(std::min<int32_t>(capacity, 64)) * stride;
  firstRows.assign(dt.row(0), dt.row(0) + kept);
  const FileStatus st = readTableFiles(dt, {kCounts, kRows});

  FUZZ_CHECK(dt.rowCapacity() <= BitTable::kMaxRows && dt.stride() <= BitTable::kMaxCols);
  if (!st) {
    // A failed read changes nothing at all.
    FUZZ_CHECK(!st.message().empty());
    FUZZ_CHECK(dt.nra == nra && dt.RAZz == razz);
    FUZZ_CHECK(dt.rowCapacity() == capacity && dt.stride() == stride);
    FUZZ_CHECK(fuzz::sameBytes(dt.row(0), firstRows.data(), kept));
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
    for (int32_t c = 0; c < dt.RAZz; c++)
      FUZZ_CHECK(stats.llVER[c] >= 0 && stats.llVER[c] <= dt.nra);
  }
}
