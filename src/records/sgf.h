#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_record.h"
#include "core/stones.h"

namespace wb {

// A standard game file (SGF, FF[4]) read into record entries: the main line only (the
// first variation at each branch), setup stones (AB, AW) as entries where they stand,
// moves as "B[pd]", passes (B[] and B[tt]) as "B PASS". Setup nodes after the root are
// also kept in `info.laterSetup`, so an export writes them as setup again. Values are
// kept whole: only the file's size cap (kMaxFileBytes) cuts one, and the message then
// names its property.
struct SgfGame {
  enum class Outcome {
    Complete,  // the whole main line was read
    Partial,   // reading stopped early; `entries` holds what was read before, `message` why
    Refused,   // not a 19 x 19 Go record, or no game in the file; nothing is to be used
  };
  static constexpr int kMaxEntries = GameRecord::kMoveSlots;  // entries a record can hold
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;   // bytes of a file examined
  static constexpr size_t kMaxValues = 4096;                  // values kept of one property
  static constexpr size_t kMaxSetupNodes = 2000;              // setup nodes after the root

  enum class Refusal {
    None,        // not refused
    CannotOpen,  // the file cannot be opened
    NoGame,      // no game record ("(;") in the file
    NotGo,       // GM names another game
    BoardSize,   // SZ names another board size
  };

  Outcome outcome = Outcome::Complete;
  Refusal refusal = Refusal::None;  // why a Refused record was refused
  int boardSize = 19;               // SZ; other than 19 only when the read allowed it
  std::vector<std::string> entries;
  std::string gameName;             // GN, in UTF-8
  std::string playerBlack;          // PB
  std::string playerWhite;          // PW
  std::string result;               // RE as written ("W+R"); empty when absent
  GameInfo info;                    // the root's game information, comment and setup stones
  std::optional<uint8_t> whiteWon;  // RE "B+..." -> 0, "W+..." -> 1
  std::string message;              // why reading stopped or was refused, and what was left out

  // What a whole read passes over: the record list holds one line of play. Counted
  // only when the main line was read to its end.
  struct LeftOut {
    int64_t variations = 0;    // game trees inside the first one, off the main line
    int64_t otherTrees = 0;    // game trees after the first one
    int64_t moveComments = 0;  // non-empty C values of main-line nodes after the root
    bool operator==(const LeftOut&) const = default;
  };
  LeftOut leftOut;
  // "2 variations, 1 other game tree and 3 move comments"; "" when nothing was left out.
  std::string leftOutText() const;
};

// Reads the first game of a file's text. Nothing here can crash or recurse on a deep
// variation tree: the main line ends at the first ")" that closes a game tree.
// The board sizes a read takes: the board window's 19 x 19, or any of 2 .. 19 (the
// engines, which judge the size themselves).
enum class SgfSizes { Only19, UpTo19 };
SgfGame parseSgf(std::string_view text, SgfSizes sizes = SgfSizes::Only19);
// Reads the first game of a file, at most kMaxFileBytes of it, streamed: after the main
// line the rest is only scanned to count what is left out. A file that cannot be opened
// is Refused.
SgfGame readSgfFile(const std::string& path, SgfSizes sizes = SgfSizes::Only19);

// Text in a character set named by CA[] turned into UTF-8 through iconv ("" or UTF-8:
// checked only). Bytes that do not decode become U+FFFD; control characters become
// spaces. `known` is set false when the character set is not known (the text is then
// read as UTF-8).
std::string decodeText(std::string_view raw, std::string_view charset, bool* known = nullptr);

// The game-information properties a root keeps and writes back, in the order written.
inline constexpr const char* kGameInfoIds[] = {"GN", "PB", "BR", "PW", "WR", "KM",
                                               "HA", "RU", "DT", "EV", "RO", "PC"};

// The record list as a standard game file: GM[1], FF[4], CA[UTF-8], SZ[19],
// AP[Workbench:VERSION] (this program wrote it, whatever program wrote the file read), the game
// information of `gameInfo`, RE when the record's result is known, the root comment,
// the root setup stones as AB and AW when the list begins with them, then one node per
// move entry, passes as B[] or W[], and the later setup nodes of `gameInfo` as setup
// nodes where they stood while the list up to their end is as it was read. Lines that
// are not move or pass entries are left out and counted in `skipped`; setup nodes no
// longer written as setup (their stones then become moves) in `setupNotKept`.
std::string recordToSgf(const GameRecord& record, int* skipped = nullptr,
                        int* setupNotKept = nullptr);
// The same for any entry lines, game information and result ("" for none), on a board
// of `boardSize` points a side (SZ).
std::string gameToSgf(const std::vector<std::string>& lines, const GameInfo& info,
                      const std::string& result, int* skipped = nullptr,
                      int* setupNotKept = nullptr, int boardSize = kBoardSize);

}  // namespace wb
