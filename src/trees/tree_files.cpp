/*
 * Converts record lists, the MaM matrix, the kept row and the numbered trees between memory and
 * untagged binary files, and writes two text forms. Readers load all the bytes they need before
 * decoding, so a fault reaches the caller before any target changes. Where a count or level file
 * sizes a second file, it is read first. Writers finish their bytes in memory, and files that
 * belong together are committed in one batch.
 */
#include "trees/tree_files.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/binfile.h"
#include "core/text.h"
#include "trees/tree_records.h"

namespace wb {

namespace {

// The lower limit of 1 turns a loop from 1 up to the count into an empty one, and the upper limit
// keeps matrix indexes inside MaM: 0 becomes 1 and 20 becomes 13.
int32_t clipMaMCount(int32_t n) { return std::clamp(n, 1, kMaMSize); }

// Reads `need` bytes from the start of a file into bytes; a shorter file is a fault
// that names what it holds.
FileStatus readWhole(const std::string& path, size_t need, std::vector<uint8_t>& bytes,
                     const char* unit = "bytes", size_t unitBytes = 1, size_t units = 0) {
  if (FileStatus st = files::read(path, bytes, need); !st) return st;
  if (bytes.size() >= need) return {};
  if (units == 0) units = need / unitBytes;
  // Only whole units are counted: 95 bytes where four 30-byte records are needed are reported as 3
  // of 4 records.
  return FileStatus::readFault(FileFault::tooShort, path, 0,
                               "holds " + std::to_string(bytes.size() / unitBytes) + " of " +
                                   std::to_string(units) + " " + unit);
}

// Reads one int32 from the start of a file.
FileStatus readInt(const std::string& path, int32_t& value) {
  // On a fault value keeps what the caller put there; bytes after the fourth are ignored.
  std::vector<uint8_t> bytes;
  if (FileStatus st = readWhole(path, 4, bytes); !st) return st;
  ByteReader in(bytes);
  in.i32(value);
  return {};
}

std::vector<uint8_t> intBytes(int32_t value) {
  ByteWriter out;
  out.i32(value);
  return out.bytes();
}

}  // namespace

// Appends to out, so one buffer can collect a whole list. The field order and widths must match
// the decoding in readRecordList, since nothing in the file marks where a field begins.
void encodeRecord(const TreeRecord& rec, std::vector<uint8_t>& out) {
  ByteWriter w;
  w.i32(rec.ikTR);
  for (uint32_t part : rec.nomTR) w.u32(part);
  w.i16(rec.iLev);
  w.i32(rec.velTR);
  w.i32(rec.Nrat);
  out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

FileStatus writeRecordList(const TreeStore& s, const RecordPaths& paths) {
  std::vector<uint8_t> records;
  const int32_t n = s.recordCount();
  records.reserve(static_cast<size_t>(n) * kTreeRecordBytes);
  for (int32_t i = 0; i < n; i++) encodeRecord(s.tRR[i], records);
  files::FileBatch batch;
  batch.existing(paths.count, intBytes(s.kTRt));
  batch.existing(paths.records, records);
  return batch.commit();
}

FileStatus readRecordList(TreeStore& s, const RecordPaths& paths) {
  int32_t count = 0;
  if (FileStatus st = readInt(paths.count, count); !st) return st;
  // Clipping comes before the size is computed, because a negative count cast to size_t would ask
  // for an enormous read. A count of 0 needs no record bytes.
  const int32_t n = std::clamp(count, 0, NBRANC);
  std::vector<uint8_t> bytes;
  if (FileStatus st = readWhole(paths.records, static_cast<size_t>(n) * kTreeRecordBytes, bytes,
                                "records", kTreeRecordBytes);
      !st)
    return st;
  // Both files are in memory by now, so changes to the store start here. The count is set before
  // rebuildReferences, which works on records 0 to kTRt-1; records from n on keep their old
  // content.
  s.kTRt = n;
  ByteReader in(bytes);
  for (int32_t i = 0; i < n; i++) {
    TreeRecord& rec = s.tRR[i];
    in.i32(rec.ikTR);
    for (uint32_t& part : rec.nomTR) in.u32(part);
    in.i16(rec.iLev);
    in.i32(rec.velTR);
    in.i32(rec.Nrat);
  }
  rebuildReferences(s);
  return {};
}

FileStatus writeMaM(const TreeStore& s, int32_t RAZz, const std::string& path) {
  ByteWriter w;
  w.i32(s.RAZz0);
  w.i32(RAZz);
  // Entries are stored row by row as raw bytes; -1 is written as 255 and the cast in readMaM turns
  // it back into -1.
  for (const auto& row : s.MaM)
    for (int8_t v : row) w.byte(static_cast<uint8_t>(v));
  return files::writeExisting(path, w.bytes());
}

FileStatus readMaM(TreeStore& s, BitTable& dt, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FileStatus st = readWhole(path, 8 + kMaMSize * kMaMSize, bytes); !st) return st;
  ByteReader in(bytes);
  int32_t value = 0;
  in.i32(value);
  s.RAZz0 = clipMaMCount(value);
  in.i32(value);
  // Loading a matrix also replaces the column count of the table itself, not just the store's.
  dt.RAZz = clipMaMCount(value);
  for (auto& row : s.MaM)
    for (int8_t& v : row) {
      uint8_t b = 0;
      in.byte(b);
      v = static_cast<int8_t>(b);
    }
  return {};
}

std::string mamText(const TreeStore& s, int32_t RAZz) {
  const int32_t sources = clipMaMCount(s.RAZz0);
  const int32_t targets = clipMaMCount(RAZz);
  std::string text;
  // The widest int8_t value, -128, takes four characters and a terminator, so eight bytes are
  // enough.
  char cell[8];
  for (int32_t j = 1; j < sources; j++) {
    for (int32_t i = 1; i < targets; i++) {
      std::snprintf(cell, sizeof cell, "%2d", static_cast<int>(s.MaM[i][j]));
      text += cell;
    }
    text += '\n';
  }
  return text;
}

FileStatus writeMaMText(const TreeStore& s, int32_t RAZz, const std::string& path) {
  return files::writeText(path, mamText(s, RAZz));
}

FileStatus writeRowTemp(const TreeStore& s, int32_t RAZz, const std::string& path) {
  const int32_t width = BitTable::fileRowWidth(RAZz);
  return files::writeExisting(path,
                              std::vector<uint8_t>(s.rowTemp.begin(), s.rowTemp.begin() + width));
}

FileStatus readRowTemp(TreeStore& s, int32_t RAZz, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FileStatus st = readWhole(path, BitTable::fileRowWidth(RAZz), bytes); !st) return st;
  std::copy(bytes.begin(), bytes.end(), s.rowTemp.begin());
  return {};
}

// The result tells whether the row was kept in memory; it stays true when writing the file fails,
// and that fault is seen only through written.
bool keepRow(TreeStore& s, const BitTable& dt, int32_t I0, FileStatus* written) {
  if (I0 < 0 || I0 >= dt.usedRows()) return false;
  // The narrower of table and buffer limits the copy. With RAZz at 5, the file still receives 13
  // bytes, the later ones being whatever rowTemp held before.
  const int32_t cols = std::min<int32_t>(dt.usedCols(), static_cast<int32_t>(s.rowTemp.size()));
  std::copy_n(dt.row(I0), cols, s.rowTemp.begin());
  FileStatus st = writeRowTemp(s, dt.RAZz, treepaths::kDTtempRaw);
  if (written) *written = std::move(st);
  return true;
}

FileStatus writeResultText(const std::vector<std::string>& lines, const std::string& path) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return files::writeText(path, text);
}

std::string treeFileName(std::string_view folder, int32_t n) {
  return std::string(folder) + "/" + pad3(n) + ".dat";
}

std::string levelFileName(std::string_view folder, int32_t n) {
  return std::string(folder) + "/l" + pad3(n) + ".dat";
}

std::string treeCountFileName(std::string_view folder) {
  return std::string(folder) + "/NumTr.dat";
}

FileStatus writeTreeFiles(const HeapTree& tree, std::span<const uint8_t> nodeState, int32_t NLEV,
                          int32_t n, std::string_view folder) {
  ByteWriter w;
  // The node values come first and fill bytes 0 to 2047, which lets readTreeLevels take a prefix
  // without knowing how much builder state follows.
  for (int16_t v : tree) w.i16(v);
  w.raw(nodeState.data(), nodeState.size());
  files::FileBatch batch;
  batch.create(levelFileName(folder, n), intBytes(NLEV));
  batch.create(treeFileName(folder, n), w.bytes());
  return batch.commit();
}

FileStatus writeTreeCount(int32_t count, std::string_view folder) {
  return files::writeCreate(treeCountFileName(folder), intBytes(count));
}

FileStatus readTreeFiles(HeapTree& tree, std::span<uint8_t> nodeState, int32_t& NLEV, int32_t n,
                         std::string_view folder) {
  int32_t levels = 0;
  if (FileStatus st = readInt(levelFileName(folder, n), levels); !st) return st;
  std::vector<uint8_t> bytes;
  // The size of nodeState decides how much must be present: a span longer than the state written
  // makes the file too short, while a shorter one leaves the remainder unread.
  if (FileStatus st = readWhole(treeFileName(folder, n), 2 * NBRANC + nodeState.size(), bytes); !st)
    return st;
  // NLEV is assigned only after the second file has been loaded, so a missing tree file does not
  // leave a new level count beside old nodes.
  NLEV = levels;
  ByteReader in(bytes);
  for (int16_t& v : tree) in.i16(v);
  in.raw(nodeState.data(), nodeState.size());
  return {};
}

FileStatus readTreeLevels(HeapTree& tree, int32_t& L, int32_t n, std::string_view folder) {
  int32_t levels = 0;
  if (FileStatus st = readInt(levelFileName(folder, n), levels); !st) return st;
  // The clip must precede the table lookup and the read, since 10 levels already give the 1024
  // slots of tree. A level count of 3 reads 8 values, or 16 bytes, into slots 0 to 7.
  levels = std::clamp(levels, 0, 10);
  const int32_t slots = kPow2[levels];
  std::vector<uint8_t> bytes;
  if (FileStatus st = readWhole(treeFileName(folder, n), 2 * static_cast<size_t>(slots), bytes,
                                "node values", 2);
      !st)
    return st;
  L = levels;
  ByteReader in(bytes);
  for (int32_t h = 0; h < slots; h++) in.i16(tree[h]);
  return {};
}

FileStatus readTreeCount(int32_t& count, std::string_view folder) {
  int32_t value = 0;
  if (FileStatus st = readInt(treeCountFileName(folder), value); !st) return st;
  // A negative count becomes 0, so a caller looping over the trees runs none.
  count = std::clamp(value, 0, kMaxTreeFiles);
  return {};
}

}  // namespace wb
