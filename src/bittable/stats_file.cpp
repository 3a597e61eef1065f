#include "bittable/stats_file.h"

#include <algorithm>
#include <vector>

#include "core/binfile.h"

namespace wb {

namespace {
constexpr int64_t kHeaderBytes = 8;
constexpr int64_t kColumnBytes = 3 * 8 + 4;  // three reals and one int32 per column

double valueAt(const std::vector<double>& v, int32_t i) {
  return static_cast<size_t>(i) < v.size() ? v[i] : 0.0;
}
}  // namespace

int64_t statsFileSize(int32_t W) { return kHeaderBytes + kColumnBytes * W + 2 * kStatsMatrixBlock; }

int32_t statsWidth(int32_t RAZz) { return std::max(Correlation::kMinWidth, analysisColumns(RAZz)); }

bool saveStats(const Correlation& an, int32_t RAZz, std::span<const int32_t> iVER,
               const std::string& path) {
  const int32_t W = statsWidth(RAZz);
  ByteWriter w;
  w.i32(an.nPos);
  w.i32(an.nNeg);
  for (const std::vector<double>* v : {&an.zeroNeg, &an.zeroPos, &an.zeroAll})
    for (int32_t c = 0; c < W; c++) w.f64(valueAt(*v, c));
  for (int32_t c = 0; c < W; c++) w.i32(iverAt(iVER, c));
  for (const std::vector<int32_t>* m : {&an.agreePos, &an.agreeNeg}) {
    for (int32_t i = 0; i < W; i++)
      for (int32_t j = 0; j < W; j++) w.i32(i < an.width && j < an.width ? (*m)[an.at(i, j)] : 0);
    w.zeros(static_cast<size_t>(kStatsMatrixBlock - int64_t{4} * W * W));
  }
  files::remove(path);
  return files::writeCreate(path, w.bytes());
}

bool loadStats(Correlation& an, int32_t RAZz, std::span<int32_t> iVER, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!files::read(path, bytes, static_cast<size_t>(statsFileSize(BitTable::kMaxCols))))
    return false;
  int32_t W = statsWidth(RAZz);
  const int64_t columnPart = static_cast<int64_t>(bytes.size()) - statsFileSize(0);
  if (columnPart >= 0 && columnPart % kColumnBytes == 0) {
    const int64_t fileW = columnPart / kColumnBytes;
    if (fileW >= Correlation::kMinWidth && fileW <= BitTable::kMaxCols)
      W = static_cast<int32_t>(fileW);
  }
  an.ensureWidth(W);
  // Fields are read in order; the first one the file cannot hold ends the reading, so
  // the bytes of a cut field never land in a later one.
  ByteReader r(bytes);
  bool ok = r.i32(an.nPos) && r.i32(an.nNeg);
  for (std::vector<double>* v : {&an.zeroNeg, &an.zeroPos, &an.zeroAll})
    for (int32_t c = 0; ok && c < W; c++) ok = r.f64((*v)[c]);
  for (int32_t c = 0; ok && c < W; c++) {
    int32_t value;
    ok = r.i32(value);
    if (ok && static_cast<size_t>(c) < iVER.size()) iVER[c] = value;
  }
  const size_t firstBlock = static_cast<size_t>(statsFileSize(W) - 2 * kStatsMatrixBlock);
  for (int block = 0; ok && block < 2; block++) {
    std::vector<int32_t>& m = block == 0 ? an.agreePos : an.agreeNeg;
    r.seek(firstBlock + static_cast<size_t>(block * kStatsMatrixBlock));
    for (int32_t i = 0; ok && i < W; i++)
      for (int32_t j = 0; ok && j < W; j++) ok = r.i32(m[an.at(i, j)]);
  }
  return true;
}

}  // namespace wb
