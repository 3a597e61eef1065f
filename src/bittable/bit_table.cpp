/*
 * Grows the bit table's row-major storage; neither dimension shrinks and new cells start as 0.
 */
#include "bittable/bit_table.h"

#include <algorithm>

namespace wb {

void BitTable::reserve(int32_t rows, int32_t cols) {
  rows = std::min(std::max(rows, rows_), kMaxRows);
  cols = std::min(std::max({cols, stride_, RAZMAX}), kMaxCols);
  if (rows == rows_ && cols == stride_) return;
  // An unchanged stride leaves every cell's offset valid, so rows are just appended; otherwise
  // each row must move.
  if (cols == stride_) {
    cells_.resize(static_cast<size_t>(rows) * cols, 0);
  } else {
    std::vector<uint8_t> wider(static_cast<size_t>(rows) * cols, 0);
    for (int32_t r = 0; r < rows_; r++)
      std::copy_n(&cells_[static_cast<size_t>(r) * stride_], stride_,
                  &wider[static_cast<size_t>(r) * cols]);
    cells_.swap(wider);
  }
  rows_ = rows;
  stride_ = cols;
}

}  // namespace wb
