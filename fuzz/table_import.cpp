// "Import table...": CSV or ARFF text read from the file into the bit table. A
// failed import changes nothing; a good one holds only 0/1 cells within the capacity,
// and the table written out as CSV and ARFF reads back to the same table.
#include "bittable/table_exchange.h"
#include "bittable/table_listing.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kFile = "import.txt";

bool sameTable(const wb::BitTable& a, const wb::BitTable& b) {
  if (a.nra != b.nra || a.RAZz != b.RAZz) return false;
  for (int32_t r = 0; r < a.nra; r++)
    if (!wb::fuzz::sameBytes(a.row(r), b.row(r), static_cast<size_t>(a.RAZz))) return false;
  return true;
}

}  // namespace

FUZZ_TARGET {
  using namespace wb;
  fuzz::putFile(kFile, std::string_view(reinterpret_cast<const char*>(data), size));
  static fuzz::Reused<BitTable> startUp([] {
    BitTable t;
    t.at(0, 16) = 1;
    return t;
  }());
  BitTable& dt = startUp.fresh();
  const BitTable& before = startUp.first();
  const ExchangeResult in = importTable(dt, kFile);
  FUZZ_CHECK(!in.message.empty());
  FUZZ_CHECK(dt.rowCapacity() <= BitTable::kMaxRows && dt.stride() <= BitTable::kMaxCols);
  if (!in.ok) {
    FUZZ_CHECK(sameTable(dt, before));
    FUZZ_CHECK(dt.rowCapacity() == before.rowCapacity() && dt.stride() == before.stride());
    return;
  }
  FUZZ_CHECK(dt.nra >= 1 && dt.nra <= BitTable::kMaxRows);
  FUZZ_CHECK(dt.RAZz >= 1 && dt.RAZz <= BitTable::kMaxCols);
  for (int32_t r = 0; r < dt.nra; r++) FUZZ_CHECK(fuzz::allBits(dt.row(r), dt.RAZz));
  // Out and back in again, in both text formats: the same table.
  for (TableFormat format : {TableFormat::csv, TableFormat::arff}) {
    ParsedTable parsed;
    ImportFault fault;
    FUZZ_CHECK(parseTableText(tableText(dt, format), parsed, fault));
    BitTable again;
    applyParsedTable(again, parsed);
    FUZZ_CHECK(sameTable(dt, again));
  }
}
