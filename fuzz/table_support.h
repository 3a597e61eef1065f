#pragma once
// A bit table kept for the whole run of a target. Before each input it holds the first
// table's rows and columns in use, while its storage keeps the largest shape any input
// gave it: widening a table to hundreds of columns allocates and clears megabytes,
// which would otherwise be most of every run. Cells outside the rows and columns in use
// are never read (readers write every cell they bring into use), so they may keep what
// an earlier input left there.
#include <algorithm>
#include <cstring>

#include "bittable/bit_table.h"

namespace wb::fuzz {

class ReusedTable {
 public:
  explicit ReusedTable(BitTable first = BitTable()) : first_(first), value_(first) {}
  BitTable& fresh() {
    const int32_t rows = first_.usedRows(), cols = first_.usedCols();
    value_.reserve(rows, cols);
    for (int32_t r = 0; r < rows; r++) std::memcpy(value_.row(r), first_.row(r), static_cast<size_t>(cols));
    value_.nra = first_.nra;
    value_.RAZz = first_.RAZz;
    return value_;
  }
  const BitTable& first() const { return first_; }

 private:
  BitTable first_, value_;
};

}  // namespace wb::fuzz
