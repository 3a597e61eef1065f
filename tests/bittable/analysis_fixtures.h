#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bittable/bit_table.h"

namespace wb::testing_tables {

// The one generator of the analysis tests, seeded per test with a fixed value.
using TestRng = std::mt19937;

// A table of `rows` rows and `cols` columns whose feature cells are 1 with
// probability ones/eighths and whose class is a fair coin.
inline BitTable randomTable(TestRng& rng, int32_t rows, int32_t cols, int ones = 4,
                            int eighths = 8) {
  BitTable dt;
  dt.reserve(rows, cols);
  dt.nra = rows;
  dt.RAZz = cols;
  std::uniform_int_distribution<int> cell(0, eighths - 1), coin(0, 1);
  for (int32_t r = 0; r < rows; r++) {
    dt.at(r, 0) = static_cast<uint8_t>(coin(rng));
    for (int32_t c = 1; c < cols; c++) dt.at(r, c) = cell(rng) < ones ? 1 : 0;
  }
  return dt;
}

// Column c of every row set to the class.
inline void copyClassTo(BitTable& dt, int32_t c) {
  for (int32_t r = 0; r < dt.nra; r++) dt.at(r, c) = dt.at(r, 0);
}

inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace wb::testing_tables
