#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/bit_table.h"

namespace wb {

// Per-column statistics of the rows in use, recomputed by columnStats for every
// column c < RAZz; entries past RAZz keep their values until a wider listing.
struct ColumnStats {
  std::array<int32_t, BitTable::kMaxCols> llVER{};   // rows with a 1 in the column
  std::array<int32_t, BitTable::kMaxCols> iVER{};    // 100 * llVER / nra, truncated
  std::array<double, BitTable::kMaxCols> dVER{};     // 100 * llVER / nra
  std::array<int32_t, BitTable::kMaxCols> devVER{};  // |50 - iVER|
};

// The three statistics texts shown under "lVER(i)", "1000*dVER9i)" and "llVER(i)".
struct StatsTexts {
  std::string iver;   // iVER of each column, two blanks after each
  std::string dver;   // 1000 * dVER, truncated, one blank after each
  std::string llver;  // llVER, one blank after each
  bool operator==(const StatsTexts&) const = default;
};

// Recomputes the four statistics for every column c < RAZz. Precondition: nra != 0
// (the listing never calls it with an empty table).
void columnStats(const BitTable& dt, ColumnStats& stats);

// The list line of row r: r, three blanks, "1   " or "0  " for the class, then one
// digit per column NNac..RAZz-1. A negative NNac starts at column 0.
std::string tableLine(const BitTable& dt, int32_t r, int32_t NNac);

// "пок dt0n  3" / "Pok. dt0n (3)": with nra = 0 clears the list and stops; otherwise
// replaces line r (or appends it) for every row r < nra, leaves later lines alone,
// then runs columnStats.
void listTable(const BitTable& dt, int32_t NNac, std::vector<std::string>& lines,
               ColumnStats& stats);

// "Вер. опред 10": the statistics texts of the columns NNac..RAZz-1.
StatsTexts showColumnStats(const BitTable& dt, const ColumnStats& stats, int32_t NNac);

// Sets RAZz clamped to 1..800 and grows the table to hold the columns.
void setColumnCount(BitTable& dt, int32_t RAZz);

// "RAZz=": RAZz = value + 1, clamped to 1..800; the table grows to hold the columns.
// Returns RAZz - 1 as it now stands.
int32_t setBitCount(BitTable& dt, int32_t value);

// "nra=": nra = value, clamped to 0..65536; the table grows to hold the rows.
// Returns nra as it now stands.
int32_t setRowCount(BitTable& dt, int32_t value);

// "*2": nra doubled, clamped to 65536 (the table grows). Returns the new nra.
int32_t doubleRows(BitTable& dt);

// "/2": nra halved, truncated toward zero. Returns the new nra.
int32_t halveRows(BitTable& dt);

// "nra = 0": nra = 0, the list emptied, then the listing (which leaves it empty and
// keeps the statistics). "nra=" then shows 0.
void clearRows(BitTable& dt, int32_t NNac, std::vector<std::string>& lines, ColumnStats& stats);

}  // namespace wb
