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

// Puts the rows and columns `first` uses, and its sizes, into `table`, whose storage
// keeps its shape.
inline void resetTable(BitTable& table, const BitTable& first) {
  const int32_t rows = first.usedRows(), cols = first.usedCols();
  table.reserve(rows, cols);
  if (rows > 0 && table.stride() == first.stride())
    std::memcpy(table.row(0), first.row(0), static_cast<size_t>(rows) * first.stride());
  else
    for (int32_t r = 0; r < rows; r++)
      std::memcpy(table.row(r), first.row(r), static_cast<size_t>(cols));
  table.nra = first.nra;
  table.RAZz = first.RAZz;
}

class ReusedTable {
 public:
  explicit ReusedTable(BitTable first = BitTable()) : first_(first), value_(first) {}
  BitTable& fresh() {
    resetTable(value_, first_);
    return value_;
  }
  const BitTable& first() const { return first_; }

 private:
  BitTable first_, value_;
};

}  // namespace wb::fuzz
