#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "bittable/bit_table.h"

namespace wb {

// The settings of the group "Formiruem dt0n iz go_0 go_1": the stock games NtpNAC to
// NtpCON - 1 are read, and in each file the records NNN0 <= i < NNN1.
struct StockTableSettings {
  int32_t NtpNAC = 0;  // first game number ("NtpNAC=")
  int32_t NtpCON = 1;  // one past the last game number ("NtpCON=")
  int32_t NNN0 = 10;   // first record index taken in each file ("NNN0=")
  int32_t NNN1 = 60;   // one past the last record index taken ("NNN1=")
};

// The small count table of the group: [2n] is the go_0u count of game n (column
// "go_0u;"), [2n + 1] its go_1u count (column "go_1u"), n = 0..2.
using StockCounts = std::array<int32_t, 6>;

// The stock tables have one class column and one column per record byte.
constexpr int32_t kStockTableColumns = 723;

// How an assembly command ended.
struct AssemblyOutcome {
  bool full = false;       // the table reached its capacity and the command stopped there
  bool filesRead = false;  // files were looked at: the listing follows
  int32_t rowsAdded = 0;
  bool stopped = false;                   // a monitor stopped it after gamesDone games
  int64_t gamesDone = 0, gamesTotal = 0;  // where it stood when stopped
  std::string status;                     // the status bar's text ("" = leave it as it is)
};

// The status text of a command stopped by the table's capacity.
std::string tableFullText(const std::string& where);

// addStockFile(n): RAZz = 723; the counts of go_0u/NNN.dat and (without positivesOnly)
// go_1u/NNN.dat put in `counts` when n is 0, 1 or 2; then the records NNN0..NNN1-1 of
// go_0/NNN.dat as rows of class 1 and of go_1/NNN.dat as rows of class 0, appended at
// row nra. A count is trusted only as far as the record file holds whole records, and
// a cell is 1 for any byte that is not 0. Rows are appended until the table's capacity;
// then the outcome is `full` (the rows read are kept). The status is n, or the stop.
AssemblyOutcome addStockFile(BitTable& dt, const StockTableSettings& s, int32_t n,
                             bool positivesOnly, StockCounts& counts);

// "СУММИРУЕМ 9": nra = 0, then addStockFile for n = NtpNAC .. NtpCON - 1 in order,
// stopping at the first file that fills the table; the status is then NtpCON - 1. Games
// without a count file add nothing, so over a wide range only the existing ones are read
// (and 0, 1, 2 for the count table). With an empty range only nra changes; otherwise
// RAZz is 723 afterwards, and the caller runs the listing (filesRead).
//
// A monitor, when given, sees the games done of the games to read after each game and
// can stop the command there: the rows of the games read so far are kept, and the
// outcome is `stopped` with the games done and to do.
struct AssemblyProgress {
  int64_t done = 0, total = 0;
};
using AssemblyMonitor = std::function<bool(const AssemblyProgress&)>;
AssemblyOutcome sumStockFiles(BitTable& dt, const StockTableSettings& s, bool positivesOnly,
                              StockCounts& counts, const AssemblyMonitor& monitor = {});

// "Read go 000": the records of g0/000.dat as rows 0, 1, ... with class 1, then those of
// g1/000.dat right after them with class 0, each row taking the next RAZz - 1 bytes of
// its file; nra grows by one per row (from its current value). RAZz is not changed. A
// file is read only as far as it holds whole rows, and the command stops when a row
// index or nra would pass the table's capacity. The caller clears the list first and
// runs the listing after.
AssemblyOutcome readFixedStock(BitTable& dt);

}  // namespace wb
