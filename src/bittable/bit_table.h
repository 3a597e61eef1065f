#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

// The bit table `dt`: rows of 0/1 cells, column 0 the class, columns 1..RAZz-1 the
// features. Only rows 0..nra-1 and columns 0..RAZz-1 are in use; the rest keeps
// whatever was there. The table starts as 2048 rows and grows on request up to
// kMaxRows x kMaxCols (the stock tables need 723 columns and thousands of rows).
class BitTable {
 public:
  static constexpr int32_t NRAMA = 2048;  // rows of the classic table
  static constexpr int32_t RAZMAX = 13;   // columns of the classic table and file row width
  static constexpr int32_t kMaxRows = 65536;
  static constexpr int32_t kMaxCols = 800;

  int32_t nra = 2048;  // rows in use (may be set to any value; loops use usedRows())
  int32_t RAZz = 17;   // columns in use including the class column

  BitTable() { reserve(NRAMA, RAZz); }

  // Grows the storage so that rows [0, rows) and columns [0, cols) exist, keeping
  // every cell; requests beyond the capacity are clamped to it.
  void reserve(int32_t rows, int32_t cols);

  int32_t rowCapacity() const { return rows_; }
  int32_t stride() const { return stride_; }

  // Precondition: 0 <= r < rowCapacity(), 0 <= c < stride().
  uint8_t& at(int32_t r, int32_t c) {
    assert(r >= 0 && r < rows_ && c >= 0 && c < stride_);
    return cells_[static_cast<size_t>(r) * stride_ + c];
  }
  uint8_t at(int32_t r, int32_t c) const {
    assert(r >= 0 && r < rows_ && c >= 0 && c < stride_);
    return cells_[static_cast<size_t>(r) * stride_ + c];
  }
  uint8_t* row(int32_t r) { return &cells_[static_cast<size_t>(r) * stride_]; }
  const uint8_t* row(int32_t r) const { return &cells_[static_cast<size_t>(r) * stride_]; }

  // nra and RAZz limited to what the storage holds (never negative): the bounds
  // every loop over the table uses.
  int32_t usedRows() const { return nra < 0 ? 0 : (nra > rows_ ? rows_ : nra); }
  int32_t usedCols() const { return RAZz < 0 ? 0 : (RAZz > stride_ ? stride_ : RAZz); }

  // Row width of the table files: 13 bytes while RAZz <= 13, RAZz bytes beyond.
  static int32_t fileRowWidth(int32_t razz) {
    return razz <= RAZMAX ? RAZMAX : (razz > kMaxCols ? kMaxCols : razz);
  }
  static int32_t clampRows(int32_t n) { return n < 0 ? 0 : (n > kMaxRows ? kMaxRows : n); }
  static int32_t clampCols(int32_t n) { return n < 0 ? 0 : (n > kMaxCols ? kMaxCols : n); }

 private:
  std::vector<uint8_t> cells_;
  int32_t rows_ = 0;
  int32_t stride_ = 0;
};

}  // namespace wb
