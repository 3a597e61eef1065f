#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_record.h"

namespace wb {

// A standard game file (SGF, FF[4]) read into record entries: the main line only (the
// first variation at each branch), setup stones (AB, AW) as entries where they stand,
// moves as "B[pd]", passes (B[] and B[tt]) as "B PASS".
struct SgfGame {
  enum class Outcome {
    Complete,  // the whole main line was read
    Partial,   // reading stopped early; `entries` holds what was read before, `message` why
    Refused,   // not a 19 x 19 Go record, or no game in the file; nothing is to be used
  };
  static constexpr int kMaxEntries = GameRecord::kMoveSlots;  // entries a record can hold
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;   // bytes of a file examined
  static constexpr size_t kMaxNameBytes = 4096;               // bytes kept of a name or result

  enum class Refusal {
    None,        // not refused
    CannotOpen,  // the file cannot be opened
    NoGame,      // no game record ("(;") in the file
    NotGo,       // GM names another game
    BoardSize,   // SZ names another board size
  };

  Outcome outcome = Outcome::Complete;
  Refusal refusal = Refusal::None;  // why a Refused record was refused
  std::vector<std::string> entries;
  std::string gameName;     // GN, in UTF-8
  std::string playerBlack;  // PB
  std::string playerWhite;  // PW
  std::string result;       // RE as written ("W+R"); empty when absent
  std::optional<uint8_t> whiteWon;  // RE "B+..." -> 0, "W+..." -> 1
  std::string message;      // why reading stopped or was refused, and what was left out
};

// Reads the first game of a file's text. Nothing here can crash or recurse on a deep
// variation tree: the main line ends at the first ")" that closes a game tree.
SgfGame parseSgf(std::string_view text);
// Reads the first game of a file, at most kMaxFileBytes of it, without loading more of
// the file than the main line needs. A file that cannot be opened is Refused.
SgfGame readSgfFile(const std::string& path);

// Text in a character set named by CA[] turned into UTF-8 through iconv ("" or UTF-8:
// checked only). Bytes that do not decode become U+FFFD; control characters become
// spaces. `known` is set false when the character set is not known (the text is then
// read as UTF-8).
std::string decodeText(std::string_view raw, std::string_view charset, bool* known = nullptr);

// The record list as a standard game file: GM[1], FF[4], CA[UTF-8], SZ[19], RE when
// the record's result is known, one node per move entry, passes as B[] or W[]. Lines
// that are not move or pass entries are left out and counted in `skipped`.
// `info`, when given, adds the players (PB, PW), the komi (KM) and a comment on the
// root node (C).
struct SgfInfo {
  std::string playerBlack;
  std::string playerWhite;
  std::optional<double> komi;
  std::string comment;
};
std::string recordToSgf(const GameRecord& record, int* skipped = nullptr,
                        const SgfInfo* info = nullptr);

}  // namespace wb
