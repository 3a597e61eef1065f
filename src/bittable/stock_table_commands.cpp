#include "bittable/stock_table_commands.h"

#include "core/text.h"

namespace wb {

void StockTableCommands::typeNtpNAC(const std::string& text) {
  v_.stock.edit13 = text;
  e_.settings.NtpNAC = atol32(text);
}

void StockTableCommands::typeNtpCON(const std::string& text) {
  v_.stock.edit9 = text;
  e_.settings.NtpCON = atol32(text);
}

void StockTableCommands::typeNNN0(const std::string& text) {
  v_.stock.edit7 = text;
  e_.settings.NNN0 = atol32(text);
}

void StockTableCommands::typeNNN1(const std::string& text) {
  v_.stock.edit14 = text;
  e_.settings.NNN1 = atol32(text);
}

void StockTableCommands::finish(const AssemblyOutcome& out) {
  if (out.filesRead) listTable(e_.dt, v_.NNac, v_.listing, e_.stats);
  if (!out.status.empty()) v_.status = out.status;
}

void StockTableCommands::sumStockFiles(LongWork* work) {
  AssemblyMonitor monitor;
  if (work) monitor = [work](const AssemblyProgress& p) { return work->step(p.done, p.total); };
  AssemblyOutcome out = wb::sumStockFiles(e_.dt, e_.settings, e_.an.positivesOnly != 0, v_.stock.counts, monitor);
  if (out.stopped && work) out.status = stoppedText(work->what(), out.gamesDone, out.gamesTotal, "games");
  finish(out);
}

void StockTableCommands::addFirstStockFile() {
  finish(addStockFile(e_.dt, e_.settings, e_.settings.NtpNAC, e_.an.positivesOnly != 0,
                      v_.stock.counts));
}

void StockTableCommands::readFixedStock() {
  v_.listing.clear();
  finish(wb::readFixedStock(e_.dt));
}

}  // namespace wb
