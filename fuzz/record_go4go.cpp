// The compact reader ("Read go4go" and the stock's strict reader of BB/DDD/pp/NN.sgf):
// the result after "RE[" and every sixth character ";" starting an entry. The whole
// input is the file; it is read with the window's limits and with the stock's.
#include "fuzz_support.h"
#include "records/record_readers.h"
#include "stock/stock_commands.h"

namespace {
constexpr const char* kFile = "79.sgf";

void check(const wb::Go4goRecord& r, const wb::CompactLimits& limits) {
  FUZZ_CHECK(r.entries.size() <= static_cast<size_t>(limits.maxEntries));
  FUZZ_CHECK(r.entries.size() <= static_cast<size_t>(wb::Go4goRecord::kMaxEntries));
  for (const std::string& e : r.entries) FUZZ_CHECK(e.size() == 5);
  if (r.whiteWon) {
    FUZZ_CHECK(*r.whiteWon <= 1);
    if (!r.resultText.empty()) FUZZ_CHECK(r.resultText[0] == (*r.whiteWon ? 'W' : 'B'));
  }
  FUZZ_CHECK(r.resultText.find(']') == std::string::npos);
}
}  // namespace

FUZZ_TARGET {
  using namespace wb;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::putFile(kFile, bytes);
  for (const CompactLimits& limits : {CompactLimits{}, StockCommands::kStrictLimits}) {
    Go4goRecord r;
    FUZZ_CHECK(readGo4goFile(kFile, r, limits));
    check(r, limits);
  }
  // The word reader alone on the whole input, with room for every entry it holds.
  const Go4goRecord word = readGo4goWord(bytes);
  check(word, CompactLimits{});
  // No "RE[" means no result and no entries.
  if (bytes.find("RE[") == std::string_view::npos)
    FUZZ_CHECK(!word.whiteWon && word.entries.empty() && word.resultText.empty());
}
