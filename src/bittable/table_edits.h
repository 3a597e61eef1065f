#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/table_listing.h"
#include "core/rng.h"

namespace wb {

// The column operands and the statistics multiplier of the tree window's table edits.
struct TableOperands {
  int32_t i0 = 0;    // first column operand ("i0="); the one-step runs set -1
  int32_t i1 = 0;    // second column operand ("i1=")
  int32_t Nmno = 1;  // multiplier of the statistics line ("Nmno=")
};

// Raises RAZz by one when the table has room (the table grows); false at the capacity.
bool growColumns(BitTable& dt);

// Drops column c of the rows in use, moving the columns after it one place left;
// RAZz goes down by one. A c outside the remaining columns drops only the last one.
void removeColumn(BitTable& dt, int32_t c);

// Line r of the tree window's table view: r, three blanks, "0    " or "1     " for
// the class, then the digits of columns 1..RAZz-1.
std::string tableViewLine(const BitTable& dt, int32_t r);

// "Pok dt" (and "Pok 2" on the work table): the list holds one line per row and the
// column statistics of columns 0..RAZz-1 are recomputed; with nra = 0 the list is
// empty and the statistics are left as they are.
void tableView(const BitTable& dt, TableListing& listing, ColumnStats& stats);

// "9": for every column c < RAZz the decimal of percent[c] * Nmno kept to 16 bits,
// each followed by two blanks.
std::string statsLine(const BitTable& dt, const ColumnStats& stats, int32_t Nmno);

// True when 1 <= c < RAZz: a feature column the column commands may change.
bool isFeatureColumn(const BitTable& dt, int32_t c);

// The column commands. Each returns false and changes nothing when an operand is
// not a feature column (or a new column would pass the table's capacity).
// "0=0^1 26" is xorColumns(dt, i0, i1), "1=1^0 11" xorColumns(dt, i1, i0).
bool xorColumns(BitTable& dt, int32_t target, int32_t other);
// "0=!0 59", "1=!1 60", "i0 col - NOT".
bool negateColumn(BitTable& dt, int32_t c);
// "R+ 0*1": a new last column holding i0 AND i1.
bool appendAndColumn(BitTable& dt, int32_t i0, int32_t i1);
// "R-- 28": the last column dropped (RAZz stays at least 1).
bool dropLastColumn(BitTable& dt);
// "+ 0 57": columns i0.. move right by one and column i0 becomes all ones.
bool insertOnesColumn(BitTable& dt, int32_t i0);
// "- 0 29": column i0 removed, the columns after it move left.
bool deleteColumn(BitTable& dt, int32_t i0);
// "ALL rand()": every column i0..RAZz-1 of every row gets the lowest bit of the next
// random number (row by row, columns left to right).
bool randomColumns(BitTable& dt, Rng& rng, int32_t i0);

// "del col (RAZz)": RAZz lowered by one; when 0 <= I0 < the new RAZz the columns
// after I0 move left, else the last column is the one dropped. Nothing with RAZz <= 1.
bool deleteColumnAt(BitTable& dt, int32_t I0);
// "add d1=0": a new last column of zeros.
bool appendZeroColumn(BitTable& dt);

// "chek col": the rows holding 1 in column I0, 0 when I0 is not a column.
int32_t countOnes(const BitTable& dt, int32_t I0);
// "del I1 raws": I1 times (none when I1 < 0) a random row k = rand() mod nra is
// removed and the rows after it move up; stops when no row is left. Returns the
// number of rows removed.
int32_t deleteRandomRows(BitTable& dt, Rng& rng, int32_t I1);
// "1 bit exch": the classes of rows r0 and r1 swap (both must be rows).
bool swapClasses(BitTable& dt, int32_t r0, int32_t r1);
// "mk rand": every row's class is 0 when the next random number is below 16459.
void randomClasses(BitTable& dt, Rng& rng);
// "dt[1][1]=!" and "3=!3": one cell negated, when the table holds it.
bool negateCell(BitTable& dt, int32_t r, int32_t c);

// Which column commands the pair sweep runs (the "ies" items of the menu PAR).
struct SweepItems {
  bool AbB = true;  // "0=0^1 26"
  bool BbA = true;  // "1=1^0 11"
  bool dAB = true;  // "R+ 0*1", and "R-- 28" to drop it again
};

// Where the pair sweep stands after a pair.
struct SweepProgress {
  int64_t done = 0;   // pairs done
  int64_t total = 0;  // pairs of the whole sweep
  int32_t i = 0;      // the last pair done
  int32_t j = 0;
};
// Called between two rows of pairs (after the pair (i, RAZz - 1) of some i), about
// 64 times in a sweep, never after its last pair; returning false stops the sweep.
using SweepMonitor = std::function<bool(const SweepProgress&)>;

// The pairs of "3 v od 62" after its reading and reset: for every i = 1..RAZz-1 and
// j = i+1..RAZz-1 (RAZz as it stands at each step) the checked commands run on
// (i, j) twice, with "R+ 0*1" between and "R-- 28" after. A "R+ 0*1" that finds the
// table full is not undone by "R-- 28" (only at 800 columns, where it adds nothing).
// With every item checked, columns (a, b) end as (b, a XOR b). The table ends exactly
// as the commands leave it, the column past RAZz holding the AND column of the last
// pair. Returns the last j, or -1 without pairs; ops holds the last pair.
//
// The columns are worked on 64 rows to a word, so the sweep costs columns^2 x rows/64
// word operations. A monitor, when given, sees the progress between rows of pairs and
// can stop the sweep there: the table then holds exactly the pairs done so far, as
// the commands would have left it after the pair the progress names.
int32_t pairSweep(BitTable& dt, const SweepItems& items, TableOperands& ops,
                  const SweepMonitor& monitor = {});

}  // namespace wb
