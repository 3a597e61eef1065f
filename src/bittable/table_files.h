#pragma once
#include <string>

#include "bittable/bit_table.h"
#include "core/binfile.h"

namespace wb {

// A table kept as two files: the counts (int32 nra, int32 RAZz) and the rows 0..nra-1.
// The writer keeps rows of 13 bytes while RAZz <= 13 and of RAZz bytes beyond
// (fileRowWidth); the reader also takes rows of 13 bytes when RAZz is larger and the
// rows file holds exactly 13 x nra bytes, the layout of tables written with 13-byte
// rows whatever RAZz was.
struct TablePaths {
  std::string counts;
  std::string rows;
};

// The bit-table window's pair ("Wr DT", "Re DT").
inline const TablePaths kTrTable{"TR/data/nraRAZz.dat", "TR/data/DT.dat"};

// Replaces both files together: nra and RAZz as they stand, then min(nra, 65536) rows
// (rows or bytes outside the storage written as zeros). A write that fails leaves
// both old files as they were and returns the fault.
FileStatus writeTableFiles(const BitTable& dt, const TablePaths& paths);

// Reads nra and RAZz from the counts file, clamps them like "nra=" and "RAZz=" do (nra
// 0..65536, RAZz 1..800), then nra rows from the rows file, its row width taken from
// its size (13 x nra bytes: 13-byte rows; otherwise fileRowWidth(RAZz)). Only a
// complete read changes the table: nra, RAZz and rows 0..nra-1 (storage grown as
// needed, every cell read as 1 when its byte is not 0, the columns past a 13-byte row
// up to RAZz set to 0). A missing, irregular or short file leaves the table as it was
// and returns the fault.
FileStatus readTableFiles(BitTable& dt, const TablePaths& paths);

// "Wr DT": writeTableFiles to TR/data/.
inline FileStatus saveTable(const BitTable& dt) { return writeTableFiles(dt, kTrTable); }

// "Re DT": readTableFiles from TR/data/; "RAZz=" then shows RAZz - 1, "nra=" nra.
inline FileStatus loadTable(BitTable& dt) { return readTableFiles(dt, kTrTable); }

}  // namespace wb
