// PREFIX.dat, the match runner's table of results, as a resumed run or a merge reads it:
// the input is the whole file. A table that is read has distinct game numbers, rows
// that read back as they were written, and a header the run's fields can be held against.
#include "fuzz_support.h"
#include "gtp/match.h"

FUZZ_TARGET {
  using namespace wb;
  constexpr const char* kPath = "m.dat";
  fuzz::putFile(kPath, std::string_view(reinterpret_cast<const char*>(data), size));
  DatTable table;
  std::string error;
  const bool read = readDatTable(kPath, table, error);
  FUZZ_CHECK(read || !error.empty());
  if (!read) return;
  FUZZ_CHECK(table.rows.size() == table.lines.size());
  for (size_t k = 0; k < table.rows.size(); k++) {
    // A row written back reads as the same row.
    const std::string written = datRow(table.rows[k]);
    GameRow again;
    FUZZ_CHECK(parseDatRow(written.substr(0, written.size() - 1), again));
    FUZZ_CHECK(again.number == table.rows[k].number && datRow(again) == written);
    FUZZ_CHECK(k == 0 || table.lines[k] > table.lines[k - 1]);
  }
  MatchOptions o;
  o.black = "a";
  o.white = "b";
  (void)headerDifference(table.header, datHeaderFields(o), false);
  (void)headerDifference(table.header, datHeaderFields(o), true);
  (void)matchSummary(table.rows, o, "a", "b");
}
