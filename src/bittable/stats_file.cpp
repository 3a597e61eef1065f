/*
 * Stores the correlation analysis and iVER in one binary file and reads them back. Saving writes a
 * head of two counts and the column values, then two matrix blocks of fixed size. The file holds
 * no width field, so loading derives W from the file size; it reads all the bytes it needs first
 * and changes the analysis only after that. Both directions must keep the same field order and
 * sizes.
 */
#include "bittable/stats_file.h"

#include <algorithm>
#include <tuple>
#include <utility>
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

// For W = 13 this is 8 + 28 * 13 + 5,120,000 = 5,120,372 bytes.
int64_t statsFileSize(int32_t W) { return kHeaderBytes + kColumnBytes * W + 2 * kStatsMatrixBlock; }

int32_t statsWidth(int32_t RAZz) { return std::max(Correlation::kMinWidth, analysisColumns(RAZz)); }

FileStatus saveStats(const Correlation& an, int32_t RAZz, std::span<const int32_t> iVER,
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
    // For W = 13 the matrix takes 676 bytes and 2,559,324 zeros follow; W = 800 fills the block
    // exactly, so W must not be larger here.
    w.zeros(static_cast<size_t>(kStatsMatrixBlock - int64_t{4} * W * W));
  }
  return files::writeCreate(path, w.bytes());
}

FileStatus loadStats(Correlation& an, std::span<int32_t> iVER, const std::string& path) {
  uint64_t size = 0;
  if (FileStatus st = files::size(path, size); !st) return st;
  const int64_t columnPart = static_cast<int64_t>(size) - statsFileSize(0);
  // A size of 5,120,904 leaves 896 bytes for the columns, and 896 / 28 gives W = 32. A remainder
  // or a negative rest gives 0, which the width check refuses.
  const int64_t W =
      columnPart >= 0 && columnPart % kColumnBytes == 0 ? columnPart / kColumnBytes : 0;
  if (W < Correlation::kMinWidth || W > BitTable::kMaxCols)
    return FileStatus::readFault(FileFault::badLayout, path, 0,
                                 std::to_string(size) + " bytes is no layout of 13 to 800 columns");

  // Only the bytes that carry values are read: the head, and the W x W entries at the
  // start of each matrix block (the rest of a block is padding).
  const size_t headBytes = static_cast<size_t>(statsFileSize(W) - 2 * kStatsMatrixBlock);
  const size_t matrixBytes = static_cast<size_t>(4 * W * W);
  std::vector<uint8_t> head, pos, neg;
  for (auto [offset, n, out] :
       {std::tuple{uint64_t{0}, headBytes, &head},
        std::tuple{uint64_t{headBytes}, matrixBytes, &pos},
        std::tuple{headBytes + uint64_t{kStatsMatrixBlock}, matrixBytes, &neg}}) {
    if (FileStatus st = files::readAt(path, offset, n, *out); !st) return st;
    if (out->size() < n)
      return FileStatus::readFault(FileFault::tooShort, path, 0, "the file is cut short");
  }

  const int32_t w = static_cast<int32_t>(W);
  // Growth comes before the values are stored, since the loops below fill w entries per vector and
  // w x w per matrix.
  an.ensureWidth(w);
  ByteReader h(head);
  h.i32(an.nPos);
  h.i32(an.nNeg);
  for (std::vector<double>* v : {&an.zeroNeg, &an.zeroPos, &an.zeroAll})
    for (int32_t c = 0; c < w; c++) h.f64((*v)[c]);
  for (int32_t c = 0; c < w; c++) {
    int32_t value = 0;
    h.i32(value);
    if (static_cast<size_t>(c) < iVER.size()) iVER[c] = value;
  }
  for (auto [bytes, m] : {std::pair{&pos, &an.agreePos}, std::pair{&neg, &an.agreeNeg}}) {
    ByteReader r(*bytes);
    for (int32_t i = 0; i < w; i++)
      for (int32_t j = 0; j < w; j++) r.i32((*m)[an.at(i, j)]);
  }
  return {};
}

}  // namespace wb
