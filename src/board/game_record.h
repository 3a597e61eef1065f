#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

// A character range of the record list's text (lines joined by CR LF) shown red and bold.
struct MarkedRange {
  int32_t start = 0;   // first character
  int32_t length = 0;  // characters in the range
  bool operator==(const MarkedRange&) const = default;
};

// A setup node after the root's own setup (AB, AW, AE after a move). The stones it
// places are lines of the record list, from line `at` on, and replay like moves; the
// points it empties have no line of their own.
struct SetupNode {
  size_t at = 0;        // the record list's line the node stands before
  size_t stones = 0;    // lines at, at + 1, ... that are the node's AB and AW stones
  std::string emptied;  // the node's AE points as letter pairs ("pddd"), each once
  bool operator==(const SetupNode&) const = default;
};

// What a standard game file's root said about the game, kept so that an export writes
// it back: the game-information properties other than RE (which is resultText), the
// root comment and the root's setup stones, all as UTF-8; and the setup nodes after it.
struct GameInfo {
  std::vector<std::pair<std::string, std::string>> properties;  // (PB, "Lee"), ... in file order
  std::string comment;                 // C of the root node, line breaks kept
  std::vector<std::string> rootSetup;  // "B[pd]" entries of the root's AB and AW, in order;
                                       // they lead the record list after "Open SGF..."
  std::vector<SetupNode> laterSetup;   // in file order
  std::vector<std::string> linesRead;  // the record list as read, when laterSetup is not
                                       // empty: a node is setup while the lines up to its
                                       // end are still these
  bool operator==(const GameInfo&) const = default;
};

// The game record: the record list's lines with the entry shown red and bold, the
// move list of passes and of the long-name reader, the entry counter of play and
// replay, and the text the replay reads its entries from.
//
// The rules differ by who writes: a mouse move and the first move of a computer game
// go to the list; a pass of the board goes to moveList only; a pass of the computer's
// game goes to both; one reader fills both, the others only the list.
struct GameRecord {
  static constexpr int kMoveSlots = 2000;        // slots of moveList
  static constexpr int kMoveSlotChars = 20;      // characters of a slot, NUL included
  static constexpr int kEntryTextChars = 20000;  // characters of entryText, NUL included
  static constexpr int kEntryTextEntries = (kEntryTextChars - 1) / 7;  // whole entries it holds
  static constexpr size_t kMaxLines = 100000;  // lines loadText keeps of a text

  std::vector<std::string> lines;  // the record list, one entry a line
  bool finalBreak = true;          // the list's text ends with a line break (a file read
                                   // without one is the only text that does not)
  std::vector<MarkedRange> marks;  // ranges shown red and bold
  MarkedRange selection{};         // the range the replay selected last
  char moveList[kMoveSlots][kMoveSlotChars] = {};  // NUL-terminated entries, moveCount used
  int32_t moveCount = 0;                           // slots of moveList in use
  int32_t entryIndex = -1;                         // current entry of replay; move counter of play
  char entryText[kEntryTextChars] = {};            // the list's text, entry k at 7k
  uint8_t whiteWon = 0;        // result of the record last read: 1 White won, 0 Black won
  std::string resultText;      // the record's result as a game file writes it ("W+R");
                               // empty when the last reader did not find one
  std::string recordFileName;  // the name the open and save dialogs filled last
  GameInfo gameInfo;           // the last "Open SGF..." file's root; emptied with the list

  // Counts one more move or removal; the counter stops at its largest value.
  void advanceEntry() {
    if (entryIndex < INT32_MAX) entryIndex++;
  }
  // Adds a line to the record list (the text then ends with a line break).
  void appendLine(std::string_view entry);
  // Stores an entry in moveList[moveCount] and counts it; nothing when moveList is full.
  // Returns whether it was stored.
  bool appendToMoveList(std::string_view entry);
  // Empties the record list (lines and marks) and forgets the game information.
  void clearList();
  // Replaces the record list by the lines of a text (CR LF, LF or CR breaks); the text
  // keeps whether it ended with a line break. At most kMaxLines lines are kept; false
  // when the text had more (the list then ends with a line break).
  bool loadText(std::string_view text);
  // The list's whole text: lines joined by CR LF, with the final break when it has one.
  std::string listText() const;
  // listText().size() without building the text.
  size_t listTextLength() const;
  // entryText := the list's text, cut to fit (the last character stays NUL). Returns the
  // length of the list's text before any cut.
  int32_t takeListText();
  // Entry k: the characters of the k-th line of entryText, without its line break;
  // empty when the text has no line k (or k < 0). In a list of 5-character entries,
  // entry k starts at character 7k; a longer line such as "B PASS" does not shift the
  // entries after it.
  std::string_view entryAt(int32_t k) const;

  // Shows line k of the list red and bold, with its line break (the 7 characters of a
  // 5-character entry): the previous selection goes back to black when unmarkPrevious
  // is set (the replay does so when entryIndex >= 0), then k's range is selected and
  // marked. A line past the end selects the empty range at the end of the text.
  void markEntry(int32_t k, bool unmarkPrevious);
  // Removes the red and bold style from a range.
  void unmark(MarkedRange range);

  // Cheap invariant check; `why` receives the first broken rule.
  bool checkConsistency(std::string* why = nullptr) const;
};

}  // namespace wb
