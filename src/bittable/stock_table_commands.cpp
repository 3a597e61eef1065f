/*
 * Passes typed settings to the stock-file assembly, runs it on the shared bit table and shows the
 * outcome. The commands that read files end in finish, which alone turns an AssemblyOutcome into a
 * new listing and status text. State is reached through the references in e_, which must outlive
 * this object.
 */
#include "bittable/stock_table_commands.h"

#include "core/text.h"

namespace wb {

void StockTableCommands::typeNumber(StockTableNumber number, const std::string& text) {
  StockTableSettings& s = e_.settings;
  const int32_t value = atol32(text);
  switch (number) {
    case StockTableNumber::NtpNAC:
      s.NtpNAC = value;
      break;
    case StockTableNumber::NtpCON:
      s.NtpCON = value;
      break;
    case StockTableNumber::NNN0:
      s.NNN0 = value;
      break;
    case StockTableNumber::NNN1:
      s.NNN1 = value;
      break;
  }
}

void StockTableCommands::finish(const AssemblyOutcome& out) {
  TableWindowShown& shown = e_.window.shown;
  // A run that read no file leaves the old listing and statistics alone.
  if (out.filesRead) listTable(e_.dt, e_.window.settings.NNac, shown.listing, e_.stats);
  if (!out.status.empty()) shown.status = out.status;
}

void StockTableCommands::sumStockFiles(LongWork* work) {
  AssemblyMonitor monitor;
  if (work) monitor = [work](const AssemblyProgress& p) { return work->step(p.done, p.total); };
  // The wb:: prefix reaches the free function; unqualified, the name would find this member.
  AssemblyOutcome out = wb::sumStockFiles(e_.dt, e_.settings, e_.an.positivesOnly != 0,
                                          e_.window.shown.stockCounts, monitor);
  // Must come before finish, which copies any non-empty status to the window.
  if (out.stopped && work)
    out.status = stoppedText(work->what(), out.gamesDone, out.gamesTotal, "games");
  finish(out);
}

void StockTableCommands::addFirstStockFile() {
  finish(addStockFile(e_.dt, e_.settings, e_.settings.NtpNAC, e_.an.positivesOnly != 0,
                      e_.window.shown.stockCounts));
}

void StockTableCommands::readFixedStock() { finish(wb::readFixedStock(e_.dt)); }

}  // namespace wb
