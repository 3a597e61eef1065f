/*
 * Writes small record files, runs the record readers on them and checks the record list, the
 * board, the counts and the status text. One reader takes an entry per line, one picks words such
 * as Black[pd] out of running text, and one takes a single parenthesised word from the fixed file
 * 79.sgf. The latter two also start a game, which the first does not. Within a test successive
 * reads act on the same record and view, and several expectations rest on what an earlier read
 * left behind, so the order of the calls matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "records/record_readers.h"
#include "records/rtf.h"
#include "records_fixture.h"

namespace wb {
namespace {

using Lines = std::vector<std::string>;

// Adds nothing to the shared fixture; TEST_F takes the suite name from the class, so the tests are
// listed under Readers.
class Readers : public testing::RecordsTest {};

// An entry such as B[pd] with its CR LF is 7 characters, and the move count is the text length
// divided by 7, rounded down. Three full lines give 21 / 7 = 3, but without the last break 19 / 7
// gives 2 although three lines are listed. B PASS is one character longer than a normal entry, so
// 15 / 7 still gives 2.
TEST_F(Readers, ReadSgfKeepsTheFilesTextAndCountsLengthDivSeven) {
  struct Case {
    const char* what;
    std::string file;
    Lines lines;
    int length, moveCount;
  } cases[] = {
      {"three entries with breaks",
       "B[pd]\r\nW[dp]\r\nB[pp]\r\n",
       {"B[pd]", "W[dp]", "B[pp]"},
       21,
       3},
      {"no final break", "B[pd]\r\nW[dp]\r\nB[pp]", {"B[pd]", "W[dp]", "B[pp]"}, 19, 2},
      {"line feeds only: the list joins lines by CR LF",
       "B[pd]\nW[dp]\nB[pp]\n",
       {"B[pd]", "W[dp]", "B[pp]"},
       21,
       3},
      {"rich text",
       R"({\rtf1\ansi{\colortbl ;\red255\green0\blue0;}\cf1\b B[pd]\cf0\b0\par W[dp]\par})",
       {"B[pd]", "W[dp]"},
       14,
       2},
      {"pass entries break the grid", "B PASS\r\nW[dd]\r\n", {"B PASS", "W[dd]"}, 15, 2},
      {"empty file", "", {}, 0, 0},
      {"text stops at a NUL", std::string("B[pd]\0W[dd]\r\n", 13), {"B[pd]"}, 5, 0},
  };
  for (const Case& c : cases) {
    // A stone and an entry index are planted before each read; otherwise the checks that the
    // reader clears them would pass on a reader that does nothing.
    board.p[1][1] = BLACK;
    record.entryIndex = 5;
    writeFile("game.sgf", c.file);
    boardCommands.toggleNotPaint();  // the Redraw of the reader is drawn
    commands.readEntryLines("game.sgf");
    boardCommands.toggleNotPaint();
    EXPECT_EQ(record.lines, c.lines) << c.what;
    EXPECT_EQ(view.textLengthText, std::to_string(c.length)) << c.what;
    EXPECT_EQ(record.moveCount, c.moveCount) << c.what;
    EXPECT_EQ(entryText().size(), static_cast<size_t>(c.length)) << c.what;
    EXPECT_EQ(board.p[1][1], EMPTY);
    EXPECT_EQ(record.entryIndex, -1);
    EXPECT_EQ(record.recordFileName, "game.sgf");
    EXPECT_EQ(startGames, 0) << "the entry-per-line reader does not start a game";
    expectConsistent();
  }
  EXPECT_EQ(entryText().substr(0, 0), "");
}

// Each of the three readers opens its file before it touches anything: a file that
// cannot be read (missing, or a FIFO that would block) leaves the board, the record list
// and the counts as they were, runs no "Start game", and the status bar says why.
TEST_F(Readers, AReaderWhoseFileCannotBeReadChangesNothingAndSaysWhy) {
  // Opening a FIFO for reading normally waits for a writer, so a reader that failed to turn it
  // down would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo("fifo.sgf", 0600), 0);
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string status;
  } cases[] = {
      {"Read SGF, missing", [&] { commands.readEntryLines("missing.sgf"); },
       "Read SGF: Could not read missing.sgf: no such file; the board and the record list are "
       "kept."},
      {"Read SGF, FIFO", [&] { commands.readEntryLines("fifo.sgf"); },
       "Read SGF: Could not read fifo.sgf: not a regular file; the board and the record list are "
       "kept."},
      {"Read SGF (M), missing", [&] { commands.readLongNames("missing.sgf"); },
       "Read SGF (M): Could not read missing.sgf: no such file; the board and the record list are "
       "kept."},
      {"Advanced Read SGF, FIFO", [&] { commands.readLongNamesAndResetField("fifo.sgf"); },
       "Read SGF (M): Could not read fifo.sgf: not a regular file; the board and the record list "
       "are kept."},
      {"Read go4go without 79.sgf", [&] { commands.readGo4go(); },
       "Read go4go: Could not read 79.sgf: no such file; the board and the record list are kept."},
  };
  // One good read first provides a record worth keeping: two entries, a file name and an entry
  // text that the failed reads must not touch.
  writeFile("game.sgf", "B[pd]\r\nW[dp]\r\n");
  commands.readEntryLines("game.sgf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board.p[2][2] = WHITE;
    board.blackToMove = 1;
    record.entryIndex = 1;
    // Cleared so that a message from the previous case cannot stand in for this one.
    view.statusText.clear();
    c.read();
    EXPECT_EQ(board.p[2][2], WHITE);
    EXPECT_EQ(board.blackToMove, 1);
    EXPECT_EQ(record.lines, (Lines{"B[pd]", "W[dp]"}));
    EXPECT_EQ(record.moveCount, 2);
    EXPECT_EQ(record.entryIndex, 1);
    EXPECT_EQ(record.recordFileName, "game.sgf");
    EXPECT_EQ(entryText(), "B[pd]\r\nW[dp]\r\n");
    EXPECT_EQ(startGames, 0);
    EXPECT_EQ(view.statusText, c.status);
  }
  board.p[2][2] = WHITE;
  commands.readEntryLines(std::nullopt);
  EXPECT_EQ(board.p[2][2], WHITE) << "a cancelled dialog changes nothing";
}

// A text of more lines than the list keeps is cut there, and the status bar says so.
TEST_F(Readers, ReadSgfKeepsAtMostTheLineCapAndSaysWhereItStopped) {
  // Empty lines count towards the cap too, so bare line feeds are enough to pass it.
  writeFile("breaks.sgf", std::string(GameRecord::kMaxLines + 5, '\n'));
  commands.readEntryLines("breaks.sgf");
  EXPECT_EQ(record.lines.size(), GameRecord::kMaxLines);
  EXPECT_EQ(view.statusText,
            "Read SGF: breaks.sgf has more than 100000 lines; the record list "
            "keeps the first 100000.");
  expectConsistent();

  // At the exact cap the closing break does not open a further line, and loadText returns true.
  // With one more entry it returns false, which means cut and not rejected: the first kMaxLines
  // lines are in the list.
  GameRecord exact;
  EXPECT_TRUE(exact.loadText(std::string(GameRecord::kMaxLines, '\n')));
  EXPECT_EQ(exact.lines.size(), GameRecord::kMaxLines);
  EXPECT_FALSE(exact.loadText(std::string(GameRecord::kMaxLines, '\n') + "B[pd]"));
  EXPECT_EQ(exact.lines.size(), GameRecord::kMaxLines);
}

TEST_F(Readers, ReadSgfTextBeyondEntryTextIsCutAndCountedOnlyWhereItFits) {
  std::string file;
  for (int k = 0; k < 3000; k++) file += "B[pd]\r\n";
  writeFile("long.sgf", file);
  commands.readEntryLines("long.sgf");
  // The file has 3000 x 7 = 21000 characters. The list keeps its 3000 lines, while the entry text
  // ends at 19999 characters, and 19999 / 7 = 2857 is the count.
  EXPECT_EQ(record.lines.size(), 3000u);
  EXPECT_EQ(entryText().size(), 19999u);
  EXPECT_EQ(record.moveCount, 2857);
  expectConsistent();
}

TEST_F(Readers, LongNamesGiveEntriesCommentsAndThePreparation) {
  writeFile("velmaran.sgf",
            "(;GM[1]\n Black[pd] White[dd]\tBlacks Black Black[ Black[pd White[\n"
            "Comment[Fuseki-opening] one two three four\nBlack[qq] Whitey[aa] Comme\n");
  // The state is set opposite to what the reader must leave: a stone on the board, the other side
  // to move and the 9 x 9 setting.
  board.p[5][5] = BLACK;
  board.blackToMove = 1;
  view.board9x9 = true;
  commands.readLongNames("velmaran.sgf");
  EXPECT_EQ(startGames, 1);
  EXPECT_EQ(view.gameButtonCaption, "STOP");
  EXPECT_TRUE(view.board19x19);
  EXPECT_FALSE(view.board9x9);
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(board.p[5][5], EMPTY);
  EXPECT_EQ(record.entryIndex, -1);
  // Near misses give no entry: Blacks and Whitey[aa] have an extra letter, Black[ and White[ have
  // no point, and Black[pd lacks its closing bracket.
  const Lines expected = {"B[pd]", "W[dd]", "B[qq]"};
  EXPECT_EQ(record.lines, expected);
  EXPECT_EQ(moveListEntries(), expected);
  EXPECT_EQ(replayEntries(), expected);
  EXPECT_EQ(view.moveCountText, "3");
  // The second comment at the end of the file shows its (missing) characters 7 to 12 and
  // leaves the labels of the words that are not there.
  EXPECT_EQ(view.comments[0], "");
  EXPECT_EQ(view.comments[1], "one");
  EXPECT_EQ(view.comments[4], "four");
  EXPECT_EQ(view.statusText, "one");
  expectConsistent();

  writeFile("short.sgf", "Comment[abcdefghijk] x");
  commands.readLongNames("short.sgf");
  // Counted from 0, characters 7 to 12 of the word Comment[abcdefghijk] are the bracket and the
  // first five letters. The words after it go to the following labels.
  EXPECT_EQ(view.comments[0], "[abcde");
  EXPECT_EQ(view.comments[1], "x");
  // The value is left over from velmaran.sgf, so this check depends on that read having come
  // first.
  EXPECT_EQ(view.comments[2], "two") << "no word left for Label15";
}

TEST_F(Readers, LongNamesReadAtMostTwoThousandWords) {
  std::string file;
  // Each word is a valid entry, so the move count shows how many words were read. 2000 entries
  // take 14000 characters, too few for the limit of the entry text to interfere.
  for (int k = 0; k < 2100; k++) file += "White[ab] ";
  writeFile("many.sgf", file);
  commands.readLongNames("many.sgf");
  EXPECT_EQ(record.moveCount, 2000);
  EXPECT_EQ(record.lines.size(), 2000u);
  expectConsistent();
}

TEST_F(Readers, LongNamesCancelledStillPrepareAndShowTheCount) {
  writeFile("a.sgf", "Black[pd]");
  commands.readLongNames("a.sgf");
  board.p[0][0] = BLACK;
  view.moveCountText = "?";
  // Cancelling acts differently here than in the entry-per-line reader: the board is cleared, a
  // game is started and the count label is rewritten, yet the old entry text stays. The question
  // mark set above proves that the label was written anew.
  commands.readLongNames(std::nullopt);
  EXPECT_EQ(startGames, 2);
  EXPECT_EQ(board.p[0][0], EMPTY);
  EXPECT_EQ(view.moveCountText, "0");
  EXPECT_EQ(entryText(), "B[pd]\r\n");
  commands.readLongNames("missing.sgf");
  EXPECT_EQ(view.moveCountText, "0");
  EXPECT_EQ(entryText(), "B[pd]\r\n");
}

TEST_F(Readers, AdvancedReadSgfResetsTheFieldAfterReading) {
  writeFile("a.sgf", "Black[pd]");
  // The field is kept as a floating-point and an integer grid, and both are filled so that
  // resetting just one of them would show.
  field.field[3][3] = 2.0;
  field.fieldInt[3][3] = 2;
  commands.readLongNamesAndResetField("a.sgf");
  EXPECT_EQ(record.lines, Lines{"B[pd]"});
  EXPECT_EQ(field.field[3][3], 0.0);
  EXPECT_EQ(field.fieldInt[3][3], 0);
}

// The result opens at RE directly followed by a bracket, so the player names REN and xRE do not
// match. A result starting with W+ gives 1, one starting with B+ gives 0, and others leave
// whiteWon empty while the moves are still read. With no RE[ at all no moves are read either.
TEST(Go4goWord, ResultAndEntries) {
  struct Case {
    const char* word;
    std::optional<uint8_t> whiteWon;
    Lines entries;
  } cases[] = {
      {"(;GM[1]RE[W+R];B[pd];W[dd];B[pq])", 1, {"B[pd]", "W[dd]", "B[pq]"}},
      {"(;RE[B+3.5];B[aa];W[bb])", 0, {"B[aa]", "W[bb]"}},
      {"(;PW[REN]PB[xRE]RE[W+R];B[pd])", 1, {"B[pd]"}},
      {"(;RE[0];B[pd];W[dd])", std::nullopt, {"B[pd]", "W[dd]"}},
      {"(;GM[1]RE;B[pd])", std::nullopt, {}},
      {"(;GM[1];B[pd];W[dd])", std::nullopt, {}},
      {"(;GM[1]RE[", std::nullopt, {}},
      {"(;RE[W+R]B[pd])", 1, {}},
      {"(;RE[W+R];B[pd];W[d", 1, {"B[pd]"}},
      {"(;RE[W+R];B[pd];W[dd]", 1, {"B[pd]", "W[dd]"}},
      {"(;RE[W+R];B[pd]x;W[dd])", 1, {"B[pd]"}},
      {"", std::nullopt, {}},
  };
  // Entries must follow one another as a semicolon plus a complete entry. Reading stops at the
  // first break in that chain: a stray x after B[pd] drops the W[dd] behind it, and a cut W[d is
  // left out. A missing final parenthesis does no harm.
  for (const Case& c : cases) {
    const Go4goRecord r = readGo4goWord(c.word);
    EXPECT_EQ(r.whiteWon, c.whiteWon) << c.word;
    EXPECT_EQ(r.entries, c.entries) << c.word;
  }
  EXPECT_EQ(readGo4goWord("(;RE[W+R];B[pd])").resultText, "W+R");
  EXPECT_EQ(readGo4goWord("(;RE[W+R;B[pd])").resultText, "W+R;B[pd") << "up to the next ]";
  EXPECT_EQ(readGo4goWord("(;RE[W+R").resultText, "");
}

TEST_F(Readers, Go4goReadsTheFixedFileWithResultAndWarning) {
  writeFile("79.sgf", "(;GM[1]RE[W+R];B[pd];W[dd];B[pq])\n");
  EXPECT_EQ(commands.readGo4go(), std::nullopt);
  EXPECT_EQ(startGames, 1);
  EXPECT_EQ(record.whiteWon, 1);
  EXPECT_EQ(view.whiteWonText, "1");
  EXPECT_EQ(view.moveCountText, "3");
  EXPECT_EQ(replayEntries(), (Lines{"B[pd]", "W[dd]", "B[pq]"}));
  EXPECT_EQ(record.resultText, "W+R");

  // The result ? names no winner. The message comes back to the caller as a value, and whiteWon
  // still holds the 1 from the file before.
  writeFile("79.sgf", "(;GM[1]RE[?];B[pd];W[dd])");
  const std::optional<Message> m = commands.readGo4go();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->caption, "Warning");
  EXPECT_EQ(m->text, "You are in MAP mode! Unchek 'Anime->Map Mode'");
  EXPECT_EQ(record.whiteWon, 1) << "whiteWon keeps its value";
  EXPECT_EQ(record.moveCount, 2) << "the record is still read";

  std::filesystem::remove("79.sgf");
  EXPECT_EQ(commands.readGo4go(), std::nullopt) << "a missing file gives no message box";
  EXPECT_EQ(record.moveCount, 2) << "and changes nothing";
  EXPECT_EQ(
      view.statusText,
      "Read go4go: Could not read 79.sgf: no such file; the board and the record list are kept.");
  expectConsistent();
}

// The word readers scan a bounded part of a file: a word cut by the bound is the last
// one, and the reader knows it stopped early.
TEST_F(Readers, WordReadersStopAtTheirScanCapAndSaySo) {
  writeFile("words.txt", "aaaa bbbb cccc");
  struct Case {
    size_t cap;
    Lines words;
    bool capped;
  } cases[] = {{7, {"aaaa", "bb"}, true},
               {14, {"aaaa", "bbbb", "cccc"}, false},
               {100, {"aaaa", "bbbb", "cccc"}, false}};
  // A cap of 7 bytes covers aaaa, the space and bb, so the second word comes out cut. A cap of 14
  // equals the file size, and reaching both ends together does not count as capped.
  for (const Case& c : cases) {
    FileStatus st;
    std::FILE* f = files::openStream("words.txt", st);
    ASSERT_NE(f, nullptr);
    WordReader reader(f, 100, c.cap);
    Lines words;
    // The words are read to the end before capped is asked, because it is the reading that runs
    // into the cap.
    for (WordReader::Word w; reader.next(w);) words.push_back(w.text);
    std::fclose(f);
    EXPECT_EQ(words, c.words) << c.cap;
    EXPECT_EQ(reader.capped(), c.capped) << c.cap;
  }

  // One word longer than the cap: "Read go4go" reads its start and says where it stopped.
  writeFile("79.sgf", "(;RE[W+R];B[pd];W[dd]");
  // Growing a file with truncate fills it with zero bytes. These are not white space, so the word
  // runs on past the cap, while the entries at its start remain readable.
  ASSERT_EQ(::truncate("79.sgf", static_cast<off_t>(WordReader::kMaxBytes) + 4096), 0);
  EXPECT_EQ(commands.readGo4go(), std::nullopt);
  EXPECT_EQ(record.lines, (Lines{"B[pd]", "W[dd]"}));
  EXPECT_EQ(view.statusText,
            "Read go4go: reading stopped at byte 67108864; the rest of the file "
            "was not read.");
}

TEST_F(Readers, Go4goExaminesTheWordEndingWithAParenthesisWithinThirtyWords) {
  // Two words end with a parenthesis and the first of them wins, so Black's result and the single
  // entry B[aa] are expected.
  writeFile("79.sgf", "header (;RE[B+R];B[aa]) (;RE[W+R];B[bb];W[cc])");
  commands.readGo4go();
  EXPECT_EQ(record.whiteWon, 0);
  EXPECT_EQ(record.lines, Lines{"B[aa]"});

  std::string file;
  // 29 filler words make the unclosed word number 30. The word that does end with a parenthesis is
  // number 31 and out of reach, so the last word read is examined instead.
  for (int k = 0; k < 29; k++) file += "w" + std::to_string(k) + " ";
  file += "(;RE[W+R];B[aa];W[bb] (;RE[B+R];B[cc])";  // the 30th word has no ")"
  writeFile("79.sgf", file);
  commands.readGo4go();
  EXPECT_EQ(record.whiteWon, 1);
  EXPECT_EQ(record.lines, (Lines{"B[aa]", "W[bb]"}));
}

TEST_F(Readers, Go4goCountsOnlyTheEntriesThatEntryTextHolds) {
  std::string word = "(;RE[B+R]";
  // Two limits apply in turn. The list stops at 3500 of the 3600 entries; these would need 24500
  // characters, but the entry text holds 19999, so 2857 are counted. Entry indexes start at 0,
  // which makes 2856 the last one that can be fetched.
  for (int k = 0; k < 3600; k++) word += ";B[aa]";
  writeFile("79.sgf", word + ")");
  commands.readGo4go();
  EXPECT_EQ(record.lines.size(), 3500u) << "at most 3500 entries";
  EXPECT_EQ(record.moveCount, 2857);
  EXPECT_EQ(view.moveCountText, "2857");
  EXPECT_EQ(record.entryAt(2856), "B[aa]");
  EXPECT_EQ(record.entryAt(2857), "") << "the next entry lies beyond entryText";
  expectConsistent();
}

}  // namespace
}  // namespace wb
