#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bittable/bit_table.h"
#include "core/binfile.h"

namespace wb {

// The bit table in the text formats common learning tools read: CSV with a header
// `class,x1,...,xn`, ARFF with nominal {0,1} attributes (class first) and LibSVM's
// sparse lines. Column 0 of the table is the class, columns 1..RAZz-1 are x1..xn.

enum class TableFormat : uint8_t { csv, arff, libsvm };

// The format a file name asks for: ".csv", ".arff", ".svm" (any case); CSV otherwise.
TableFormat formatForName(std::string_view path);
const char* formatName(TableFormat format);

// Rows 0..nra-1 and columns 0..RAZz-1 of the table as text; a cell is 1 when its byte
// is not 0. Lines end with "\n".
std::string tableText(const BitTable& dt, TableFormat format);

// A table read from text, not yet in the bit table.
struct ParsedTable {
  int32_t rows = 0;
  int32_t cols = 0;            // class column included
  std::vector<uint8_t> cells;  // rows x cols, row-major, class in column 0, cells 0 or 1
};

// What an import found wrong: the line (1-based, 0 for the file as a whole), the
// column (1-based as the file counts its fields, 0 when the line as a whole is wrong)
// and what is wrong.
struct ImportFault {
  int64_t line = 0;
  int32_t column = 0;
  std::string what;
  // "line 5, column 3: ..." or just the text when no line is concerned.
  std::string message() const;
};

// Reads CSV or ARFF text, told apart by content (ARFF when its first line that is
// neither blank nor a % comment starts with '@'). Only 0 and 1 are cells; the class is
// the column named `class` (any case) or else the first column. A CSV's first line is
// its header when one of its fields is not a number. A UTF-8 byte-order mark before
// the text is skipped; UTF-16 text is refused. A sparse ARFF row's omitted value is 0
// for a numeric attribute and the first label of a nominal one. The table must fit the bit
// table's capacity (kMaxRows rows, kMaxCols columns) and hold at least one row.
// Returns false with the first fault found; `out` is then unspecified. `maxRows` lets
// a caller with room for more rows (a truth table of 20 bits) take more.
bool parseTableText(std::string_view text, ParsedTable& out, ImportFault& fault,
                    int32_t maxRows = BitTable::kMaxRows);

// The parsed table becomes the bit table: nra, RAZz and rows 0..nra-1.
void applyParsedTable(BitTable& dt, const ParsedTable& parsed);

// Writes the table to path in the format its name asks for, replacing the file whole
// (a failed write keeps the old file). The text for the status bar in both cases.
struct ExchangeResult {
  bool ok = false;
  std::string message;
};
ExchangeResult exportTable(const BitTable& dt, const std::string& path);

// Reads a CSV or ARFF file into the table. Any fault, in the file or the reading of
// it, leaves the table as it was and is named in the message.
ExchangeResult importTable(BitTable& dt, const std::string& path);

// The largest file importTable reads: room for a full table with generous spacing.
inline constexpr uint64_t kMaxImportBytes = uint64_t{256} << 20;

}  // namespace wb
