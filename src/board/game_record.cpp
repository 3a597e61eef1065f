/*
 * Keeps a game's entries in two separate stores, a growing list of text lines and a fixed array of
 * slots. Entries are read back from a snapshot: takeListText copies the joined lines into a buffer
 * and entryAt scans that buffer, so later changes to the list stay unseen until the next copy.
 * Marks and the selection are character offsets into the joined text, with each line break counted
 * as two characters, so they fit only while the lines before them stay unchanged.
 */
#include "board/game_record.h"

#include <algorithm>
#include <cstring>

namespace wb {

void GameRecord::appendLine(std::string_view entry) {
  lines.emplace_back(entry);
  finalBreak = true;
}

bool GameRecord::appendToMoveList(std::string_view entry) {
  if (moveCount < 0 || moveCount >= kMoveSlots) return false;
  char* slot = moveList[moveCount];
  // Clearing the whole slot and copying at most 19 characters leaves a NUL at the end, which
  // checkConsistency looks for.
  std::memset(slot, 0, kMoveSlotChars);
  std::memcpy(slot, entry.data(), std::min<size_t>(entry.size(), kMoveSlotChars - 1));
  moveCount++;
  return true;
}

// The move list, its count, entryIndex and the entryText snapshot are left as they were.
void GameRecord::clearList() {
  lines.clear();
  finalBreak = true;
  marks.clear();
  selection = {};
  gameInfo = {};
}

bool GameRecord::loadText(std::string_view text) {
  clearList();
  std::string line;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (lines.size() >= kMaxLines) return false;
      lines.push_back(line);
      line.clear();
      // CR LF is one break; without this skip its LF would add an empty line after each entry.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
    } else {
      line += c;
    }
  }
  // An unfinished last line counts against the limit too; returning here leaves finalBreak true,
  // as clearList set it.
  if (!line.empty() && lines.size() >= kMaxLines) return false;
  finalBreak = line.empty();
  if (!line.empty()) lines.push_back(line);
  return true;
}

std::string GameRecord::listText() const {
  std::string text;
  for (size_t i = 0; i < lines.size(); i++) {
    text += lines[i];
    if (i + 1 < lines.size() || finalBreak) text += "\r\n";
  }
  return text;
}

size_t GameRecord::listTextLength() const {
  size_t length = 0;
  for (const std::string& line : lines) length += line.size() + 2;
  // Two 5-character lines give 14 with the final break and 12 without it.
  if (!lines.empty() && !finalBreak) length -= 2;
  return length;
}

int32_t GameRecord::takeListText() {
  const std::string text = listText();
  const size_t kept = std::min(text.size(), static_cast<size_t>(kEntryTextChars - 1));
  std::memset(entryText, 0, sizeof entryText);
  std::memcpy(entryText, text.data(), kept);
  return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

std::string_view GameRecord::entryAt(int32_t k) const {
  if (k < 0) return {};
  const char* text = entryText;
  const char* end = entryText + strnlen(entryText, kEntryTextChars);
  for (int32_t line = 0; line < k; line++) {
    // Most lines are 5-character entries and their CR LF: step over those directly.
    if (end - text >= 7 && text[5] == '\r' && text[6] == '\n' && text[0] != '\n' &&
        text[1] != '\n' && text[2] != '\n' && text[3] != '\n' && text[4] != '\n') {
      // The test found the first LF at text[6], so this lands where the search below would, just
      // without the call.
      text += 7;
      continue;
    }
    const void* br = std::memchr(text, '\n', static_cast<size_t>(end - text));
    if (br == nullptr) return {};
    text = static_cast<const char*>(br) + 1;
  }
  if (text >= end) return {};
  const char* stop = text;
  while (stop < end && *stop != '\r' && *stop != '\n') stop++;
  return std::string_view(text, static_cast<size_t>(stop - text));
}

// Cutting {7, 7} out of a mark {0, 21} leaves {0, 7} and {14, 7}; marks that only touch the cut
// stay whole.
void GameRecord::unmark(MarkedRange range) {
  if (range.length <= 0) return;
  const int32_t cut0 = range.start, cut1 = range.start + range.length;
  std::vector<MarkedRange> kept;
  for (const MarkedRange& m : marks) {
    const int32_t m0 = m.start, m1 = m.start + m.length;
    if (m1 <= cut0 || m0 >= cut1) {
      kept.push_back(m);
      continue;
    }
    if (m0 < cut0) kept.push_back({m0, cut0 - m0});
    if (m1 > cut1) kept.push_back({cut1, m1 - cut1});
  }
  marks = std::move(kept);
}

void GameRecord::markEntry(int32_t k, bool unmarkPrevious) {
  if (unmarkPrevious) unmark(selection);
  // A line past the end selects the empty range at the end, as a text control does.
  int64_t start = 0, length = 0;
  if (k >= 0 && static_cast<size_t>(k) < lines.size()) {
    for (int32_t i = 0; i < k; i++) start += static_cast<int64_t>(lines[i].size()) + 2;
    const bool lastWithoutBreak = static_cast<size_t>(k) + 1 == lines.size() && !finalBreak;
    length = static_cast<int64_t>(lines[k].size()) + (lastWithoutBreak ? 0 : 2);
  } else if (k >= 0) {
    start = static_cast<int64_t>(listTextLength());
  }
  // The sums are made in 64 bits and capped so that start + length still fits the 32-bit addition
  // in unmark.
  start = std::min<int64_t>(start, INT32_MAX);
  length = std::min<int64_t>(length, INT32_MAX - start);
  selection = {static_cast<int32_t>(start), static_cast<int32_t>(length)};
  if (selection.length > 0) {
    // Clearing the range first keeps marks from overlapping, and marking the same entry twice
    // leaves one mark.
    unmark(selection);
    marks.push_back(selection);
    std::sort(marks.begin(), marks.end(),
              [](const MarkedRange& x, const MarkedRange& y) { return x.start < y.start; });
  }
}

bool GameRecord::checkConsistency(std::string* why) const {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  // moveCount counts moveList slots, or the entries of entryText after a reader that
  // fills only the record list.
  if (moveCount < 0 || moveCount > std::max(kMoveSlots, kEntryTextEntries))
    return fail("moveCount is out of range");
  // moveCount may reach 2857, the whole entries entryText holds, so the loop stops at the 2000
  // slots that exist.
  for (int k = 0; k < std::min(moveCount, kMoveSlots); k++)
    if (std::memchr(moveList[k], 0, kMoveSlotChars) == nullptr)
      return fail("moveList slot " + std::to_string(k) + " is not terminated");
  if (std::memchr(entryText, 0, kEntryTextChars) == nullptr)
    return fail("entryText is not terminated");
  for (const MarkedRange& m : marks)
    if (m.start < 0 || m.length <= 0) return fail("a marked range is empty or negative");
  return true;
}

}  // namespace wb
