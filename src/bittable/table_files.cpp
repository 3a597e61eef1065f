#include "bittable/table_files.h"

#include <algorithm>
#include <vector>

#include "bittable/table_listing.h"
#include "core/binfile.h"

namespace wb {

bool writeTableFiles(const BitTable& dt, const TablePaths& paths) {
  ByteWriter counts;
  counts.i32(dt.nra);
  counts.i32(dt.RAZz);
  const bool countsOk = files::writeCreate(paths.counts, counts.bytes());

  const int32_t width = BitTable::fileRowWidth(dt.RAZz);
  const int32_t rows = BitTable::clampRows(dt.nra);
  const int32_t stored = std::min(width, dt.stride());
  std::vector<uint8_t> bytes(static_cast<size_t>(rows) * width, 0);
  for (int32_t r = 0; r < rows && r < dt.rowCapacity(); r++)
    std::copy_n(dt.row(r), stored, bytes.begin() + static_cast<size_t>(r) * width);
  const bool rowsOk = files::writeCreate(paths.rows, bytes);
  return countsOk && rowsOk;
}

bool readTableFiles(BitTable& dt, const TablePaths& paths) {
  std::vector<uint8_t> counts;
  const bool haveCounts = files::read(paths.counts, counts, 8);
  if (haveCounts) {
    ByteReader in(counts);
    int32_t value = 0;
    if (in.i32(value)) dt.nra = value;
    if (in.i32(value)) dt.RAZz = value;
    // The window shows both values in Edit1 and Edit2, which sets them again.
    setRowCount(dt, dt.nra);
    setColumnCount(dt, dt.RAZz);
  }

  const int32_t width = BitTable::fileRowWidth(dt.RAZz);
  const int32_t rows = dt.usedRows();
  std::vector<uint8_t> bytes;
  if (!files::read(paths.rows, bytes, static_cast<size_t>(rows) * width)) return haveCounts;
  const int32_t stored = std::min(width, dt.stride());
  for (int32_t r = 0; r < rows; r++) {
    const size_t at = static_cast<size_t>(r) * width;
    if (at >= bytes.size()) break;
    const size_t have = std::min<size_t>(stored, bytes.size() - at);
    std::copy_n(bytes.begin() + at, have, dt.row(r));
  }
  return haveCounts;
}

}  // namespace wb
