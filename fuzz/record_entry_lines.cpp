// The entry-line reader ("Read SGF"): a file of one entry a line, or a rich-text
// document of them, loaded into the record list and entryText, then replayed entry by
// entry on the board. The whole input is the file.
#include <cstring>

#include "board/board.h"
#include "board/game_record.h"
#include "field/influence_field.h"
#include "fuzz_support.h"
#include "records/replay.h"
#include "records/rtf.h"

namespace {
constexpr int kReplayedEntries = 400;  // entries replayed at most per input
}  // namespace

FUZZ_TARGET {
  using namespace wb;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  static fuzz::Reused<GameRecord> records;
  GameRecord& rec = records.fresh();
  const std::string text = recordListText(file);
  FUZZ_CHECK(text.find('\0') == std::string::npos);
  rec.loadText(text);
  const int32_t length = rec.takeListText();
  FUZZ_CHECK(length >= 0 && static_cast<size_t>(length) == rec.listTextLength());
  FUZZ_CHECK(rec.entryText[GameRecord::kEntryTextChars - 1] == '\0');
  const size_t taken = strnlen(rec.entryText, GameRecord::kEntryTextChars);
  FUZZ_CHECK(taken == std::min<size_t>(rec.listTextLength(), GameRecord::kEntryTextChars - 1));
  std::string why;
  FUZZ_CHECK(rec.checkConsistency(&why));

  // The list written as rich text reads back as the same lines.
  {
    static fuzz::Reused<GameRecord> again;
    GameRecord& back = again.fresh();
    back.loadText(recordListText(recordToRichText(rec)));
    FUZZ_CHECK(back.lines == rec.lines);
  }

  // Replay: every entry either places one stone or changes nothing; the board stays
  // consistent whatever the lines hold.
  // The field's kernels stay zero (a megabyte each, not copied per input), so the
  // field stays zero whatever is played.
  static fuzz::Reused<Board> boards;
  static InfluenceField field;
  Board& board = boards.fresh();
  rec.moveCount = static_cast<int32_t>(taken / 7);
  for (int k = 0; k < kReplayedEntries && k <= rec.moveCount; k++) {
    const int32_t before = rec.entryIndex;
    playNextEntry(board, rec, field, false, false);
    FUZZ_CHECK(rec.entryIndex == before + 1);
  }
  // Checked once at the end: the check costs more than a replay step, and a broken
  // board stays broken.
  FUZZ_CHECK(board.checkConsistency(&why));
  FUZZ_CHECK(rec.checkConsistency(&why));
}
