#include "trees/tree_files.h"

#include <algorithm>
#include <cstdio>

#include "core/binfile.h"
#include "core/text.h"
#include "trees/tree_records.h"

namespace wb {

namespace {

int32_t clipMaMCount(int32_t n) { return std::clamp(n, 1, kMaMSize); }

// Reads one int32 from the start of a file; false when the file or its bytes are missing.
bool readInt(const std::string& path, int32_t& value) {
  std::vector<uint8_t> bytes;
  if (!files::read(path, bytes, 4)) return false;
  ByteReader in(bytes);
  return in.i32(value);
}

bool writeInt(const std::string& path, int32_t value) {
  ByteWriter out;
  out.i32(value);
  return files::writeCreate(path, out.bytes());
}

}  // namespace

void encodeRecord(const TreeRecord& rec, std::vector<uint8_t>& out) {
  ByteWriter w;
  w.i32(rec.ikTR);
  for (uint32_t part : rec.nomTR) w.u32(part);
  w.i16(rec.iLev);
  w.i32(rec.velTR);
  w.i32(rec.Nrat);
  out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

bool writeRecordList(const TreeStore& s, const RecordPaths& paths) {
  ByteWriter count;
  count.i32(s.kTRt);
  const bool countOk = files::writeExisting(paths.count, count.bytes());
  std::vector<uint8_t> records;
  const int32_t n = s.recordCount();
  records.reserve(static_cast<size_t>(n) * kTreeRecordBytes);
  for (int32_t i = 0; i < n; i++) encodeRecord(s.tRR[i], records);
  const bool recordsOk = files::writeExisting(paths.records, records);
  return countOk && recordsOk;
}

bool readRecordList(TreeStore& s, const RecordPaths& paths) {
  int32_t count = 0;
  const bool haveCount = readInt(paths.count, count);
  if (haveCount) s.kTRt = std::clamp(count, 0, NBRANC);
  const int32_t n = s.recordCount();
  std::vector<uint8_t> bytes;
  if (files::read(paths.records, bytes, static_cast<size_t>(n) * kTreeRecordBytes)) {
    ByteReader in(bytes);
    for (int32_t i = 0; i < n && in.remaining() > 0; i++) {
      TreeRecord& rec = s.tRR[i];
      if (!in.i32(rec.ikTR)) break;
      bool ok = true;
      for (uint32_t& part : rec.nomTR) ok = ok && in.u32(part);
      if (!ok || !in.i16(rec.iLev) || !in.i32(rec.velTR) || !in.i32(rec.Nrat)) break;
    }
  }
  rebuildReferences(s);
  return haveCount;
}

bool writeMaM(const TreeStore& s, int32_t RAZz, const std::string& path) {
  ByteWriter w;
  w.i32(s.RAZz0);
  w.i32(RAZz);
  for (const auto& row : s.MaM)
    for (int8_t v : row) w.byte(static_cast<uint8_t>(v));
  return files::writeExisting(path, w.bytes());
}

bool readMaM(TreeStore& s, BitTable& dt, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!files::read(path, bytes, 8 + kMaMSize * kMaMSize)) return false;
  ByteReader in(bytes);
  int32_t value = 0;
  if (in.i32(value)) s.RAZz0 = clipMaMCount(value);
  if (in.i32(value)) dt.RAZz = clipMaMCount(value);
  for (auto& row : s.MaM)
    for (int8_t& v : row) {
      uint8_t b = 0;
      if (!in.byte(b)) return true;
      v = static_cast<int8_t>(b);
    }
  return true;
}

std::string mamText(const TreeStore& s, int32_t RAZz) {
  const int32_t sources = clipMaMCount(s.RAZz0);
  const int32_t targets = clipMaMCount(RAZz);
  std::string text;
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

bool writeMaMText(const TreeStore& s, int32_t RAZz, const std::string& path) {
  return files::writeText(path, mamText(s, RAZz));
}

bool writeRowTemp(const TreeStore& s, int32_t RAZz, const std::string& path) {
  const int32_t width = BitTable::fileRowWidth(RAZz);
  return files::writeExisting(path,
                              std::vector<uint8_t>(s.rowTemp.begin(), s.rowTemp.begin() + width));
}

bool readRowTemp(TreeStore& s, int32_t RAZz, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!files::read(path, bytes, BitTable::fileRowWidth(RAZz))) return false;
  std::copy(bytes.begin(), bytes.end(), s.rowTemp.begin());
  return true;
}

bool keepRow(TreeStore& s, const BitTable& dt, int32_t I0) {
  if (I0 < 0 || I0 >= dt.usedRows()) return false;
  const int32_t cols = std::min<int32_t>(dt.usedCols(), static_cast<int32_t>(s.rowTemp.size()));
  std::copy_n(dt.row(I0), cols, s.rowTemp.begin());
  writeRowTemp(s, dt.RAZz, treepaths::kDTtempRaw);
  return true;
}

bool writeResultText(const std::vector<std::string>& lines, const std::string& path) {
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

bool writeTreeFiles(const HeapTree& tree, std::span<const uint8_t> nodeState, int32_t NLEV,
                    int32_t n, std::string_view folder) {
  const bool levelOk = writeInt(levelFileName(folder, n), NLEV);
  ByteWriter w;
  for (int16_t v : tree) w.i16(v);
  w.raw(nodeState.data(), nodeState.size());
  const bool treeOk = files::writeCreate(treeFileName(folder, n), w.bytes());
  return levelOk && treeOk;
}

bool writeTreeCount(int32_t count, std::string_view folder) {
  return writeInt(treeCountFileName(folder), count);
}

bool readTreeFiles(HeapTree& tree, std::span<uint8_t> nodeState, int32_t& NLEV, int32_t n,
                   std::string_view folder) {
  readInt(levelFileName(folder, n), NLEV);
  std::vector<uint8_t> bytes;
  if (!files::read(treeFileName(folder, n), bytes, 2 * NBRANC + nodeState.size())) return false;
  ByteReader in(bytes);
  for (int16_t& v : tree)
    if (!in.i16(v)) return true;
  in.raw(nodeState.data(), nodeState.size());
  return true;
}

bool readTreeLevels(HeapTree& tree, int32_t& L, int32_t n, std::string_view folder) {
  readInt(levelFileName(folder, n), L);
  L = std::clamp(L, 0, 10);
  const int32_t slots = kPow2[L];
  std::vector<uint8_t> bytes;
  if (!files::read(treeFileName(folder, n), bytes, 2 * static_cast<size_t>(slots))) return false;
  ByteReader in(bytes);
  for (int32_t h = 0; h < slots; h++)
    if (!in.i16(tree[h])) break;
  return true;
}

bool readTreeCount(int32_t& count, std::string_view folder) {
  int32_t value = 0;
  if (!readInt(treeCountFileName(folder), value)) return false;
  count = std::clamp(value, 0, kMaxTreeFiles);
  return true;
}

}  // namespace wb
