// Every reader on files that are not what it expects: each gives a bounded, defined
// outcome and leaves the record and the board consistent, and the replay that follows
// never plays outside the text.
#include <gtest/gtest.h>

#include "core/rng.h"
#include "records/sgf.h"
#include "records_fixture.h"

namespace wb {
namespace {

// The bytes are a std::string rather than a C string because the binary sample contains NULs.
struct HostileFile {
  const char* name;
  std::string bytes;
};

std::vector<HostileFile> hostileFiles() {
  Rng rng;
  // A fixed seed keeps the 64 KiB of noise the same in each run, so a failure can be repeated.
  rng.seed(99);
  std::string binary(64 << 10, '\0');
  for (char& c : binary) c = static_cast<char>(rng.rand() & 255);
  // Ten MiB without a break, starting BBBBB[BBB: an entry seems to open but its bracket is never
  // closed.
  std::string word(10 << 20, 'B');
  word[5] = '[';
  return {
      {"empty", ""},
      {"binary", binary},
      {"10 MB single word", word},
      {"10 MB single word ending in )", word + ")"},
      {"no result", "(;GM[1];B[pd];W[dd];B[pq])\nBlack[pd] White[dd]\r\n"},
      {"cut mid-entry", "B[pd]\r\nW[dd]\r\nB[p"},
      {"long names cut mid-entry", "Black[pd] White[d"},
      {"go4go cut mid-entry", "(;GM[1]RE[W+R];B[pd];W[dd];B[p"},
      {"standard file cut mid-entry", "(;GM[1]RE[W+R];B[pd];W[dd];B[p"},
      {"rich text cut mid-document", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}B[pd]\\par W[d"},
      {"only breaks", std::string(100000, '\n')},
      {"only parentheses", std::string(1 << 20, '(') + std::string(1 << 20, ')')},
  };
}

class HostileFiles : public testing::RecordsTest {
 protected:
  // Plays past the end of whatever was read, by hand and by the timer.
  void replayBeyondTheEnd() {
    // Goes on from the reader's result without resetting anything. The limit of 10 ticks ends the
    // loop even if the replay never switches itself off.
    for (int k = 0; k < 5; k++) commands.playNext();
    commands.startReplay();
    for (int k = 0; k < 10 && view.replayOn; k++) commands.replayTick();
    expectConsistent();
    EXPECT_LE(record.moveCount, GameRecord::kEntryTextEntries);
  }
};

TEST_F(HostileFiles, EveryReaderGivesABoundedOutcome) {
  for (const HostileFile& f : hostileFiles()) {
    SCOPED_TRACE(f.name);
    writeFile("hostile.sgf", f.bytes);
    // readGo4go takes no path and opens 79.sgf, so the same bytes are stored under that name too.
    writeFile("79.sgf", f.bytes);

    commands.readEntryLines("hostile.sgf");
    // An entry takes 7 characters, 5 of text and CR LF, hence the division. The readers run one
    // after another on the same record, so each also has to cope with what the one before left.
    EXPECT_EQ(static_cast<size_t>(record.moveCount), entryText().size() / 7);
    replayBeyondTheEnd();

    commands.readLongNames("hostile.sgf");
    EXPECT_LE(record.moveCount, 2000);
    EXPECT_EQ(view.moveCountText, std::to_string(record.moveCount));
    replayBeyondTheEnd();

    commands.readGo4go();
    EXPECT_LE(record.lines.size(), 3500u);
    replayBeyondTheEnd();

    const std::optional<Message> m = commands.openSgf("hostile.sgf");
    if (m) {
      EXPECT_FALSE(m->text.empty());
    }
    EXPECT_LE(record.moveCount, 2000);
    replayBeyondTheEnd();
  }
}

TEST_F(HostileFiles, AHugeWordIsReadOnlyAsFarAsEachReaderNeeds) {
  // The word stays 10 MiB long, since the replacement below swaps five characters for five. It
  // makes one line, of which entryText takes 19999 characters, and 19999 / 7 is exactly 2857
  // entries, though just the first is playable.
  std::string word(10 << 20, 'x');
  word.replace(0, 5, "W[dd]");
  writeFile("huge.sgf", word);
  commands.readEntryLines("huge.sgf");
  EXPECT_EQ(record.lines.size(), 1u);
  EXPECT_EQ(entryText().size(), 19999u) << "entryText holds what fits";
  EXPECT_EQ(view.textLengthText, "19999");
  EXPECT_EQ(record.moveCount, 2857);
  commands.playNext();
  EXPECT_EQ(stones(), 1) << "W[dd] is the first 5 characters";

  word.replace(0, 9, "White[dd]");
  writeFile("huge.sgf", word);
  commands.readLongNames("huge.sgf");
  EXPECT_EQ(record.lines, std::vector<std::string>{"W[dd]"});

  // Six characters an entry give over 1.7 million entries in one word, far above the 3500 that are
  // kept.
  std::string go4go = "(;RE[B+R]";
  while (go4go.size() < (10u << 20)) go4go += ";W[dd]";
  writeFile("79.sgf", go4go + ")");
  commands.readGo4go();
  EXPECT_EQ(record.lines.size(), 3500u);
  EXPECT_EQ(record.whiteWon, 0);
}

}  // namespace
}  // namespace wb
