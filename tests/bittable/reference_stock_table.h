#pragma once
#include <cstdint>

#include "bittable/bit_table.h"
#include "bittable/stock_table.h"

// The table assembly as the commands read: each count file, then record after record
// of 722 bytes (or RAZz - 1 bytes) from a C stream, copied into its row byte by byte;
// a short read ends the file and the table's capacity ends the command. The oracle of
// the assembly's differential tests and the slow peer of its benchmark.
namespace wb::ref {

AssemblyOutcome addStockFile(BitTable& dt, const StockTableSettings& s, int32_t n,
                             bool positivesOnly, StockCounts& labels);
AssemblyOutcome sumStockFiles(BitTable& dt, const StockTableSettings& s, bool positivesOnly,
                              StockCounts& labels);
AssemblyOutcome readFixedStock(BitTable& dt);

}  // namespace wb::ref
