/*
 * Saves and restores a bit table as two binary files, one for the counts nra and RAZz and one for
 * the rows at a fixed width. Writing builds both contents in memory and commits them as one batch.
 * Reading loads and checks both files before it calls the setters of the table listing, so an
 * early return leaves the table as it was.
 */
#include "bittable/table_files.h"

#include <algorithm>
#include <vector>

#include "bittable/table_listing.h"

namespace wb {

FileStatus writeTableFiles(const BitTable& dt, const TablePaths& paths) {
  ByteWriter counts;
  counts.i32(dt.nra);
  counts.i32(dt.RAZz);

  const int32_t width = BitTable::fileRowWidth(dt.RAZz);
  const int32_t rows = BitTable::clampRows(dt.nra);
  // A file row can be wider than a stored one, so only the bytes that exist are copied; the rest
  // keep the zeros bytes was filled with.
  const int32_t stored = std::min(width, dt.stride());
  std::vector<uint8_t> bytes(static_cast<size_t>(rows) * width, 0);
  for (int32_t r = 0; r < rows && r < dt.rowCapacity(); r++)
    std::copy_n(dt.row(r), stored, bytes.begin() + static_cast<size_t>(r) * width);

  files::FileBatch batch;
  batch.create(paths.counts, counts.bytes());
  batch.create(paths.rows, bytes);
  return batch.commit();
}

FileStatus readTableFiles(BitTable& dt, const TablePaths& paths) {
  std::vector<uint8_t> counts;
  if (FileStatus st = files::read(paths.counts, counts, 8); !st) return st;
  ByteReader in(counts);
  int32_t nra = 0, RAZz = 0;
  if (!in.i32(nra) || !in.i32(RAZz))
    return FileStatus::readFault(FileFault::tooShort, paths.counts, 0,
                                 "holds " + std::to_string(counts.size()) + " of 8 bytes");
  nra = BitTable::clampRows(nra);
  RAZz = std::clamp<int32_t>(RAZz, 1, BitTable::kMaxCols);

  uint64_t size = 0;
  if (FileStatus st = files::size(paths.rows, size); !st) return st;
  // With nra 100 and RAZz 20, a file of 1300 bytes is read as 13-byte rows and one of 2000 bytes
  // as 20-byte rows.
  const uint64_t narrow = uint64_t{BitTable::RAZMAX} * static_cast<uint64_t>(nra);
  const int32_t width = nra > 0 && size == narrow ? BitTable::RAZMAX : BitTable::fileRowWidth(RAZz);
  const size_t need = static_cast<size_t>(width) * static_cast<size_t>(nra);
  std::vector<uint8_t> bytes;
  if (FileStatus st = files::read(paths.rows, bytes, need); !st) return st;
  if (bytes.size() < need)
    return FileStatus::readFault(FileFault::tooShort, paths.rows, 0,
                                 "holds " + std::to_string(bytes.size() / width) + " of " +
                                     std::to_string(nra) + " rows of " + std::to_string(width) +
                                     " bytes");

  // The whole read succeeded: commit it. The window shows both counts in "RAZz=" and
  // "nra=", which sets them again through the same setters.
  setRowCount(dt, nra);
  setColumnCount(dt, RAZz);
  // Read after the setters, because growing the storage may change the stride.
  const int32_t stored = std::min(width, dt.stride());
  const int32_t cols = dt.usedCols();
  for (int32_t r = 0; r < nra; r++) {
    const uint8_t* from = bytes.data() + static_cast<size_t>(r) * width;
    uint8_t* row = dt.row(r);
    // Storing exactly 1 matters: columnStats counts only cells equal to 1.
    for (int32_t c = 0; c < stored; c++) row[c] = from[c] != 0 ? 1 : 0;
    // Without this, columns beyond a 13-byte row would keep cells of the previous table.
    for (int32_t c = stored; c < cols; c++) row[c] = 0;
  }
  return {};
}

}  // namespace wb
