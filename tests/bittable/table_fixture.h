#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "bittable/bit_table.h"

namespace wb {

// A table typed row by row: character 0 is the class, characters 1.. the feature
// columns; every row is as wide as the first.
inline BitTable tableOf(std::initializer_list<const char*> rows) {
  BitTable dt;
  dt.nra = static_cast<int32_t>(rows.size());
  dt.RAZz = rows.size() ? static_cast<int32_t>(std::string(*rows.begin()).size()) : 1;
  dt.reserve(dt.nra, dt.RAZz);
  int32_t r = 0;
  for (const char* row : rows) {
    for (int32_t c = 0; row[c]; c++) dt.at(r, c) = row[c] == '1' ? 1 : 0;
    r++;
  }
  return dt;
}

// The rows in use as typed by tableOf.
inline std::string rowsOf(const BitTable& dt) {
  std::string out;
  for (int32_t r = 0; r < dt.usedRows(); r++) {
    if (r) out += ' ';
    for (int32_t c = 0; c < dt.usedCols(); c++) out += static_cast<char>('0' + dt.at(r, c));
  }
  return out;
}

}  // namespace wb
