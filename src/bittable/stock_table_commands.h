#pragma once
#include <string>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/stock_table.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_state.h"
#include "core/progress.h"

namespace wb {

// The tables the stock assembly works on.
struct StockTableEnv {
  BitTable& dt;
  ColumnStats& stats;
  const Correlation& an;  // the "Есть 1/2" flag
  StockTableSettings& settings;
  TableWindowState& window;  // NNac; the listing, the count table and the status bar
};

// The four numbers of the group "Formiruem dt0n iz go_0 go_1".
enum class StockTableNumber { NtpNAC, NtpCON, NNN0, NNN1 };

// The bit-table window's group "Formiruem dt0n iz go_0 go_1" and its menu "Dopolnit.":
// the four settings, "СУММИРУЕМ 9", the hidden "Button5" and "Read go 000".
class StockTableCommands {
 public:
  explicit StockTableCommands(StockTableEnv env) : e_(env) {}

  // Typing into "NtpNAC=", "NtpCON=", "NNN0=" or "NNN1=" sets the number to the text
  // read as atol reads it.
  void typeNumber(StockTableNumber number, const std::string& text);

  // "СУММИРУЕМ 9": the table rebuilt from the stock games NtpNAC .. NtpCON - 1, then
  // the listing; the status bar shows the last game read or where the capacity stopped it.
  // Long work: `work`, when given, shows its progress and can stop it after a game,
  // the rows read so far kept and the status bar saying how far it came.
  void sumStockFiles(LongWork* work = nullptr);
  // "Button5": addStockFile(NtpNAC) onto the rows in use, then the listing.
  void addFirstStockFile();
  // "Read go 000" (and the hidden "Read  dt0n"): the list cleared, the fixed files
  // g0/000.dat and g1/000.dat read into rows 0, 1, ..., then the listing.
  void readFixedStock();

 private:
  void finish(const AssemblyOutcome& out);
  StockTableEnv e_;
};

}  // namespace wb
