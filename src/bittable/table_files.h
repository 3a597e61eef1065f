#pragma once
#include <string>

#include "bittable/bit_table.h"

namespace wb {

// A table kept as two files: the counts (int32 nra, int32 RAZz) and the rows 0..nra-1,
// each fileRowWidth(RAZz) bytes (13 while RAZz <= 13, the whole row beyond).
struct TablePaths {
  std::string counts;
  std::string rows;
};

// The bit-table window's pair ("Wr DT", "Re DT").
inline const TablePaths kTrTable{"TR/data/nraRAZz.dat", "TR/data/DT.dat"};

// Creates (or truncates) both files and writes nra and RAZz as they stand, then
// min(nra, 65536) rows; rows or bytes outside the storage are written as zeros.
// Returns false when either file could not be written.
bool writeTableFiles(const BitTable& dt, const TablePaths& paths);

// Reads nra and RAZz from the counts file (what a short file holds; a missing one
// leaves them alone), clamps them like Edit2 and Edit1 do (nra 0..65536, RAZz 1..800)
// and grows the table; then reads up to nra rows of fileRowWidth(RAZz) bytes from the
// rows file into rows 0.. (a short file fills what it has, a missing one nothing).
// Returns true when the counts file was read.
bool readTableFiles(BitTable& dt, const TablePaths& paths);

// "Wr DT": writeTableFiles to TR/data/.
inline bool saveTable(const BitTable& dt) { return writeTableFiles(dt, kTrTable); }

// "Re DT": readTableFiles from TR/data/; Edit1 then shows RAZz - 1, Edit2 nra.
inline bool loadTable(BitTable& dt) { return readTableFiles(dt, kTrTable); }

}  // namespace wb
