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

// How a listing writes a row: r, three blanks, the class ("1   " / "0  ", or with
// wideClass "1     " / "0    "), then one digit per column firstColumn..RAZz-1 (a
// negative firstColumn starts at column 0).
struct ListingFormat {
  int32_t firstColumn = 1;
  bool wideClass = true;  // the tree window's and the bench's lists; the bit-table window's not
  bool operator==(const ListingFormat&) const = default;
};

std::string listingLine(const BitTable& dt, int32_t r, ListingFormat format);

// A listing line as "Aligned rows" shows it: the row number padded with blanks to
// numberWidth and the class followed by as many blanks for 1 as for 0 ("0    " and
// "1    ", narrow: "0  " and "1  "), so the digits of every row stand in one column in
// a fixed-pitch font. The listing itself keeps its lines; a line that is not a listing
// line is returned as it is.
std::string alignedListingLine(const std::string& line, size_t numberWidth, bool wideClass);

// The list line of the bit-table window: listingLine with NNac as the first column.
std::string tableLine(const BitTable& dt, int32_t r, int32_t NNac);

// A table listed one line per row, with the cells each line was made from, so that
// listing the table again remakes only the lines of rows that changed.
// Each line carries the stamp of the listing that last wrote it (stamps grow over the
// whole program, never repeat), so a list showing the listing copies only the lines
// stamped after the listing it showed last.
struct TableListing {
  std::vector<std::string> lines;
  std::vector<uint8_t> cells;  // the listed rows as the table stores them, stride bytes a row
  int32_t cols = -1;
  int32_t stride = 0;
  ListingFormat format;
  std::vector<uint64_t> stamps;  // per line
  uint64_t stamp = 0;            // the newest line's stamp; 0 before any line
  bool listed = false;           // a command listed a table here: the list follows it
};

// Lists rows 0..nra-1 of dt into listing, exactly those lines, and marks it listed;
// returns how many of the rows have class 1.
int32_t relist(const BitTable& dt, TableListing& listing, ListingFormat format = {});

// A listed listing made current: the rows of dt as they are now (none when nra is 0).
// A listing no command has listed yet stays as it is.
void followTable(const BitTable& dt, TableListing& listing, ListingFormat format = {});

// The bit-table window's format: the class narrow, the columns from NNac on.
inline ListingFormat bitTableFormat(int32_t NNac) { return {NNac, false}; }

// "пок dt0n  3" / "Pok. dt0n (3)": with nra = 0 empties the list and stops; otherwise
// lists every row r < nra (exactly those lines), then runs columnStats. From then on
// the list follows the table (followTable after each command).
void listTable(const BitTable& dt, int32_t NNac, TableListing& listing, ColumnStats& stats);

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
void clearRows(BitTable& dt, int32_t NNac, TableListing& listing, ColumnStats& stats);

}  // namespace wb
