// The long-name reader ("Read SGF (M)"): Black[pd] and White[dd] words become entries,
// "Comme..." words fill the comment labels. The whole input is the file.
#include "board/game_record.h"
#include "fuzz_support.h"
#include "records/record_readers.h"

namespace {
constexpr const char* kFile = "record.sgf";
}  // namespace

FUZZ_TARGET {
  using namespace wb;
  fuzz::putFile(kFile, std::string_view(reinterpret_cast<const char*>(data), size));
  LongNameRecord out;
  FUZZ_CHECK(readLongNameFile(kFile, out));
  FUZZ_CHECK(out.entries.size() <= static_cast<size_t>(LongNameRecord::kWords));
  for (const std::string& e : out.entries) {
    FUZZ_CHECK(e.size() == 5);
    FUZZ_CHECK((e[0] == 'B' || e[0] == 'W') && e[1] == '[');
  }
  for (const auto& c : out.comments)
    if (c) FUZZ_CHECK(c->size() <= LongNameRecord::kLabelChars);
  if (out.status) FUZZ_CHECK(out.comments[1] && *out.status == *out.comments[1]);
  if (out.whiteWon) FUZZ_CHECK(*out.whiteWon <= 1);

  // The entries go into the record as the reader's command puts them.
  static fuzz::Reused<GameRecord> records;
  GameRecord& rec = records.fresh();
  for (const std::string& e : out.entries) {
    rec.appendToMoveList(e);
    rec.appendLine(e);
  }
  FUZZ_CHECK(rec.moveCount == static_cast<int32_t>(out.entries.size()));
  rec.takeListText();
  std::string why;
  FUZZ_CHECK(rec.checkConsistency(&why));
  // An absent file reads nothing.
  LongNameRecord none;
  FUZZ_CHECK(!readLongNameFile("absent.sgf", none) && none.entries.empty());
}
