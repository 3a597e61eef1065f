/*
 * Checks reading SGF into a GameSgf-independent list of entries, opening files into the record and
 * exporting the record again. The parsing tests pass text straight to parseSgf and look at
 * outcome, entries, message and the kept game information. The command tests write files, run
 * commands.openSgf or exportSgf and compare the shared record, board and view. Exports are judged
 * by opening them again, by the separate reader RefSgf through seen(), and by GNU Go where it is
 * installed.
 */
#include "records/sgf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "board/board_test_util.h"
#include "core/version.h"
#include "records_fixture.h"
#include "sgf_reference.h"
#include "support/random_game.h"

namespace wb {
namespace {

using Lines = std::vector<std::string>;
using Outcome = SgfGame::Outcome;

// Complete means the main line was read to its end, though a message may still tell of something
// passed over. Partial keeps the entries before the fault: AB[aa][a] still gives B[aa]. Refused
// gives no entries, even when a move came before the property that caused it, as in B[aa];SZ[13].
// A game starts at a "(" followed by ";", with blanks allowed between, so "(x)" in front of it is
// skipped.
TEST(SgfReading, HandWrittenFiles) {
  struct Case {
    const char* what;
    std::string file;
    Outcome outcome;
    // Setup stones become entries like moves. A box runs through its rows within each column:
    // AW[dp:eq] gives dp, dq, ep, eq. Both an empty value and tt become a PASS entry.
    Lines entries;
    const char* says;  // part of the message; "" when there is none
  } cases[] = {
      {"main line",
       "(;GM[1]FF[4]SZ[19];B[pd];W[dd];B[pq])",
       Outcome::Complete,
       {"B[pd]", "W[dd]", "B[pq]"},
       ""},
      {"first variation at each branch",
       "(;SZ[19];B[pd](;W[dd](;B[pq])(;B[qp]))(;W[dp];B[pp]))",
       Outcome::Complete,
       {"B[pd]", "W[dd]", "B[pq]"},
       ""},
      {"variation right at the root",
       "(;GM[1](;B[aa];W[bb])(;B[cc]))",
       Outcome::Complete,
       {"B[aa]", "W[bb]"},
       ""},
      {"passes",
       "(;B[pd];W[];B[tt];W[ dd ])",
       Outcome::Complete,
       {"B[pd]", "W PASS", "B PASS", "W[dd]"},
       ""},
      {"setup stones first, a box expanded",
       "(;SZ[19]AB[dd][pp]AW[dp:eq]\n;B[qq];AB[aa]W[bb])",
       Outcome::Complete,
       {"B[dd]", "B[pp]", "W[dp]", "W[dq]", "W[ep]", "W[eq]", "B[qq]", "B[aa]", "W[bb]"},
       ""},
      {"escapes and soft line breaks in values",
       "(;B[p\\d];W[d\\\nd];B[\\\r\npp])",
       Outcome::Complete,
       {"B[pd]", "W[dd]", "B[pp]"},
       ""},
      {"junk before the game and other games after it",
       "\xEF\xBB\xBFheader (x) ( ;B[aa]) (;B[bb])",
       Outcome::Complete,
       {"B[aa]"},
       ""},
      {"old long property names",
       "(;AddBlack[aa]Black[bb]White[cc])",
       Outcome::Complete,
       {"B[aa]", "B[bb]", "W[cc]"},
       ""},
      {"empty and unknown properties",
       "(;GN[]C[]XX[1][2]B[aa];AB[])",
       Outcome::Complete,
       {"B[aa]"},
       "empty AB"},
      {"erased points in the root are not kept",
       "(;AB[aa]AE[bb];B[bb])",
       Outcome::Complete,
       {"B[aa]", "B[bb]"},
       "(AE) in the root"},
      {"erased points after the root are kept aside",
       "(;AB[aa];AE[aa];B[bb])",
       Outcome::Complete,
       {"B[aa]", "B[bb]"},
       ""},
      {"an erased point off the board",
       "(;B[aa];AE[zz];B[bb])",
       Outcome::Complete,
       {"B[aa]", "B[bb]"},
       "AE[zz]"},
      {"a move off the board", "(;B[pd];W[zz];B[dd])", Outcome::Partial, {"B[pd]"}, "W[zz]"},
      {"a move of three letters", "(;B[pd];W[abc])", Outcome::Partial, {"B[pd]"}, "W[abc]"},
      {"a big-board move", "(;B[pd];W[AB])", Outcome::Partial, {"B[pd]"}, "W[AB]"},
      {"a bad setup point", "(;AB[aa][a];B[cc])", Outcome::Partial, {"B[aa]"}, "AB[a]"},
      {"a property without value", "(;B[pd]W;B[dd])", Outcome::Partial, {"B[pd]"}, "has no value"},
      {"a value cut by the end", "(;B[pd];W[d", Outcome::Partial, {"B[pd]"}, "inside a value"},
      {"an escape cut by the end", "(;B[pd];C[x\\", Outcome::Partial, {"B[pd]"}, "inside a value"},
      {"no closing parenthesis",
       "(;B[pd];W[dd]",
       Outcome::Partial,
       {"B[pd]", "W[dd]"},
       "ends before the game record is closed"},
      {"a stray character",
       "(;B[pd];W[dd]%;B[aa])",
       Outcome::Partial,
       {"B[pd]", "W[dd]"},
       "Unexpected character"},
      {"a property before the first node of a variation",
       "(;B[pd](B[aa]))",
       Outcome::Partial,
       {"B[pd]"},
       "outside a node"},
      {"board size 9", "(;GM[1]SZ[9];B[cc])", Outcome::Refused, {}, "size \"9\""},
      {"board size after moves", "(;B[aa];SZ[13])", Outcome::Refused, {}, "only 19 x 19"},
      {"rectangular 19", "(;SZ[19:19];B[aa])", Outcome::Complete, {"B[aa]"}, ""},
      {"not Go", "(;GM[2];B[aa])", Outcome::Refused, {}, "not a Go record"},
      {"no game", "just text (no game here)", Outcome::Refused, {}, "No game record"},
      {"empty file", "", Outcome::Refused, {}, "No game record"},
  };
  // The message is compared by a fragment, so its other wording may change, but a case without a
  // fragment demands an empty message. That catches needless warnings on files that are in order.
  for (const Case& c : cases) {
    const SgfGame g = parseSgf(c.file);
    EXPECT_EQ(g.outcome, c.outcome) << c.what << ": " << g.message;
    EXPECT_EQ(g.entries, c.entries) << c.what;
    if (*c.says)
      EXPECT_NE(g.message.find(c.says), std::string::npos) << c.what << ": " << g.message;
    else
      EXPECT_EQ(g.message, "") << c.what;
  }
}

// The declared character set applies to the whole root, even to names that stand before CA, so
// names cannot be converted as they are met. Each byte that cannot be converted becomes U+FFFD (EF
// BF BD), and its neighbours are kept. Tabs, control characters and line breaks turn into spaces,
// while an escaped line break disappears.
TEST(SgfReading, NamesResultAndCharacterSets) {
  struct Case {
    const char* what;
    std::string file;
    std::string name, black, white, result;
    // 1 when the result starts with W in either case, 0 when it starts with B, and empty when it
    // names no winner, as for RE[0].
    std::optional<uint8_t> whiteWon;
  } cases[] = {
      {"plain", "(;GN[Game 1]PB[Honinbo]PW[Jowa]RE[W+R])", "Game 1", "Honinbo", "Jowa", "W+R", 1},
      {"escapes, line breaks as spaces",
       "(;GN[a\\]b\\\\c]PB[two\nlines]PW[soft\\\nbreak]RE[B+3.5])", "a]b\\c", "two lines",
       "softbreak", "B+3.5", 0},
      {"UTF-8 by default", "(;PB[\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A]RE[B+T])", "",
       "\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A", "", "B+T", 0},
      {"bad UTF-8 bytes",
       "(;PB[a\xFF"
       "b\xC3])",
       "",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD",
       "", "", std::nullopt},
      {"Latin-1 after the names", "(;PB[Fran\xE7ois]CA[ISO-8859-1])", "", "Fran\xC3\xA7ois", "", "",
       std::nullopt},
      {"GB2312", "(;CA[gb2312]PW[\xD6\xD0\xB9\xFA])", "", "", "\xE4\xB8\xAD\xE5\x9B\xBD", "",
       std::nullopt},
      {"Shift_JIS", "(;CA[Shift_JIS]GN[\x8C\xE9])", "\xE7\xA2\x81", "", "", "", std::nullopt},
      {"a byte the character set lacks", "(;CA[Shift_JIS]GN[a\x80z])", "a\xEF\xBF\xBDz", "", "", "",
       std::nullopt},
      {"draw and unknown results", "(;RE[0])", "", "", "", "0", std::nullopt},
      {"lower case winner", "(;RE[w+2])", "", "", "", "w+2", 1},
      {"control characters",
       "(;GN[a\tb\x01"
       "c])",
       "a b c", "", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const SgfGame g = parseSgf(c.file);
    EXPECT_EQ(g.gameName, c.name) << c.what;
    EXPECT_EQ(g.playerBlack, c.black) << c.what;
    EXPECT_EQ(g.playerWhite, c.white) << c.what;
    EXPECT_EQ(g.result, c.result) << c.what;
    EXPECT_EQ(g.whiteWon, c.whiteWon) << c.what;
  }
  // With an unknown character set the ASCII letters still come through; the byte E9 is replaced
  // and the message names the problem.
  const SgfGame unknown = parseSgf("(;CA[no-such-charset]PB[x\xE9])");
  EXPECT_EQ(unknown.playerBlack, "x\xEF\xBF\xBD");
  EXPECT_NE(unknown.message.find("not known"), std::string::npos) << unknown.message;
}

TEST(SgfReading, DeepTreesLongLinesAndHugeValuesStayBounded) {
  // A million nested variations hold the main line without any recursion.
  std::string deep =
      "(;B[pd]" + std::string(1000000, '(') + ";W[dd]" + std::string(1000000, ')') + ")";
  SgfGame g = parseSgf(deep);
  EXPECT_EQ(g.outcome, Outcome::Complete);
  EXPECT_EQ(g.entries, (Lines{"B[pd]", "W[dd]"}));

  std::string chain = "(;GM[1]";
  // Each move opens another variation that is never closed. The reader stops at 2000 entries, long
  // before the end of the text, so the outcome is Partial and the message gives the limit.
  for (int k = 0; k < 100000; k++) chain += k % 2 ? "(;W[dd]" : "(;B[pd]";
  g = parseSgf(chain);
  EXPECT_EQ(g.outcome, Outcome::Partial);
  EXPECT_EQ(g.entries.size(), 2000u);
  EXPECT_NE(g.message.find("2000"), std::string::npos) << g.message;

  // A 10 MB name and a 10 MB comment of escaped backslashes.
  std::string big =
      "(;GN[" + std::string(10 << 20, 'x') + "]C[" + std::string(10 << 20, '\\') + "];B[aa])";
  g = parseSgf(big);
  EXPECT_EQ(g.outcome, Outcome::Complete);
  EXPECT_EQ(g.entries, Lines{"B[aa]"});
  EXPECT_EQ(g.gameName.size(), size_t{10} << 20) << "kept whole";
  // Each pair of backslashes stands for one, so 10 MiB become 5 MiB. The number is even, so the
  // last backslash does not escape the closing bracket.
  EXPECT_EQ(g.info.comment.size(), size_t{5} << 20);
  // A large value in another character set is converted whole, a piece at a time.
  g = parseSgf("(;CA[ISO-8859-1]GN[" + std::string(3 << 20, '\xE9') + "];B[aa])");
  // E9 takes one byte in Latin-1 and two in UTF-8 (C3 A9), so 3 MiB grow to 6 MiB. The last four
  // bytes show that the end was converted as well.
  EXPECT_EQ(g.gameName.size(), size_t{6} << 20);
  EXPECT_EQ(g.gameName.substr(g.gameName.size() - 4), "\xC3\xA9\xC3\xA9");

  // A million values of one property are read over; only the first few are kept.
  std::string many = "(;GM[1]AE";
  for (int k = 0; k < 1000000; k++) many += "[]";
  g = parseSgf(many + ";B[aa])");
  // Values beyond the limit are dropped with a message, but reading goes on: the outcome is
  // Complete and the move after them is still found.
  EXPECT_EQ(g.outcome, Outcome::Complete);
  EXPECT_EQ(g.entries, Lines{"B[aa]"});
  EXPECT_NE(g.message.find("holds 1000000 values; only the first 4096 were read."),
            std::string::npos)
      << g.message;
}

// Setup after the root's own setup (in a later node, or after a move) is kept where it
// stood: its stones are entries like any other, the node remembers which and what it
// emptied, so an export can write it as setup again.
TEST(SgfReading, SetupAfterTheRootIsKeptWhereItStood) {
  struct Case {
    const char* what;
    std::string file;
    Lines root;
    // A SetupNode holds the index of its first entry, the number of its stones and the emptied
    // points as letter pairs. In the first case AB[qq]AW[cc] are entries 2 and 3, giving {2, 2,
    // ""}. AE[dd] follows W[dp], entry 4, so it stands at 5 with no stones: {5, 0, "dd"}.
    std::vector<SetupNode> later;
  } cases[] = {
      {"the reproducer",
       "(;AB[dd];W[pp];AB[qq]AW[cc];W[dp]AE[dd];B[dd])",
       {"B[dd]"},
       {{2, 2, ""}, {5, 0, "dd"}}},
      {"a box emptied, each point once", "(;B[aa];AE[aa:ab][ab]AB[cc])", {}, {{1, 1, "aaab"}}},
      {"setup after a move in the root", "(;AB[aa]B[bb]AW[cc];W[dd])", {"B[aa]"}, {{2, 1, ""}}},
      {"two setup nodes in a row", "(;W[aa];AB[bb];AE[bb];B[cc])", {}, {{1, 1, ""}, {2, 0, "bb"}}},
      {"setup then a move in one node",
       "(;B[aa];AB[bb]W[cc]AE[aa])",
       {},
       {{1, 1, ""}, {3, 0, "aa"}}},
      {"empty values open no node", "(;B[aa];AB[]AE[];W[bb])", {}, {}},
      {"only the main line's", "(;B[aa](;W[bb])(;AB[cc]))", {}, {}},
  };
  // When a move stands between setup properties of one node, the setup is split in two. In
  // B[aa];AB[bb]W[cc]AE[aa] the stone is entry 1 and the emptied point stands at 3, after W[cc].
  for (const Case& c : cases) {
    const SgfGame g = parseSgf(c.file);
    EXPECT_EQ(g.outcome, Outcome::Complete) << c.what << ": " << g.message;
    EXPECT_EQ(g.info.rootSetup, c.root) << c.what;
    EXPECT_EQ(g.info.laterSetup, c.later) << c.what;
    // The entries as read are kept along only when there is later setup, because its indexes hold
    // just for that list.
    EXPECT_EQ(g.info.linesRead, c.later.empty() ? Lines{} : g.entries) << c.what;
  }
  // Nodes that only empty points add no entries; their number is bounded.
  std::string many = "(;B[aa]";
  // The loop runs once more than the limit allows. AE adds no entries, so the limit on entries
  // could not stop such a file; the nodes need a limit of their own.
  for (size_t k = 0; k <= SgfGame::kMaxSetupNodes; k++) many += ";AE[aa:ss]";
  const SgfGame g = parseSgf(many + ")");
  EXPECT_EQ(g.outcome, Outcome::Partial);
  EXPECT_EQ(g.info.laterSetup.size(), SgfGame::kMaxSetupNodes);
  EXPECT_NE(g.message.find("more than 2000 setup nodes"), std::string::npos) << g.message;
}

// The record list holds one line of play: a whole read counts the variations and game
// trees it passed over and the move comments it did not keep.
TEST(SgfReading, CountsWhatTheMainLineLeavesOut) {
  // LeftOut counts variations, other game trees and move comments, in that order. In the nested
  // case (;B[dd]), (;W[ee]) and the (;B[ff]) inside it make 3. Variations inside another game tree
  // are not counted: the third tree's (;B[dd]) adds nothing. Neither the root comment nor a blank
  // one counts as a move comment.
  struct Case {
    const char* what;
    std::string file;
    SgfGame::LeftOut left;
    const char* text;
  } cases[] = {
      {"nothing", "(;C[root only];B[aa])", {}, ""},
      {"variations, nested ones too",
       "(;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee](;B[ff])))",
       {3, 0, 0},
       "3 variations"},
      {"other trees, not junk between them",
       "(;B[aa]) x (y) (;B[bb]) [ (;W[cc](;B[dd]))",
       {0, 2, 0},
       "2 other game trees"},
      {"move comments, not empty ones",
       "(;C[root];B[aa]C[one];W[bb]C[ ];B[cc]C[two])",
       {0, 0, 2},
       "2 move comments"},
      {"brackets and escapes in values",
       "(;B[aa](;W[bb]C[ ( \\] ( ])(;W[cc]C[x\\\\]))(;B[dd])",
       {1, 1, 1},
       "1 variation, 1 other game tree and 1 move comment"},
      {"a tree cut by the end", "(;B[aa](;W[bb])(;W[cc](;B[dd]", {2, 0, 0}, "2 variations"},
  };
  // Parentheses and escaped brackets inside values must not be taken for structure, or the counts
  // would be wrong. A text that ends inside a variation passed over is still Complete, since the
  // main line was already closed.
  for (const Case& c : cases) {
    const SgfGame g = parseSgf(c.file);
    EXPECT_EQ(g.outcome, Outcome::Complete) << c.what << ": " << g.message;
    EXPECT_EQ(g.leftOut, c.left) << c.what;
    EXPECT_EQ(g.leftOutText(), c.text) << c.what;
    EXPECT_EQ(g.message, "") << c.what;
  }
  // Here the main line itself is cut, so nothing is counted, although W[bb] has a comment.
  EXPECT_EQ(parseSgf("(;B[aa];W[bb]C[x]").leftOut, SgfGame::LeftOut{}) << "a record cut short";
}

// File names in these tests are relative to the current directory. It has to be empty when a test
// starts, because two tests list all files in it.
class SgfCommands : public testing::RecordsTest {};

// A file longer than the size cap that is cut inside a value says it stopped at the cap,
// not that the file ends there.
TEST_F(SgfCommands, AFileCutByTheSizeCapSaysSo) {
  writeFile("big.sgf", "(;GM[1];B[pd]C[");
  // truncate makes the file longer here: the new part reads as zero bytes, so the open C value
  // runs past the limit without megabytes having to be written.
  ASSERT_EQ(::truncate("big.sgf", static_cast<off_t>(SgfGame::kMaxFileBytes) + 10), 0);
  const SgfGame g = readSgfFile("big.sgf");
  EXPECT_EQ(g.outcome, Outcome::Partial);
  EXPECT_EQ(g.entries, Lines{"B[pd]"});
  // rfind with start position 0 matches only at the very beginning, so the message must start with
  // these words.
  EXPECT_EQ(
      g.message.rfind("The file is larger than 64 MiB; reading stopped there, inside a value", 0),
      0u)
      << g.message;
}

TEST_F(SgfCommands, OpenSgfFillsTheRecordAndLabels) {
  writeFile("game.sgf",
            "(;GM[1]FF[4]SZ[19]GN[Final]PB[Black One]PW[White Two]RE[W+2.5]AB[dd]\n"
            ";W[pd];B[];W[pp](;B[dp])(;B[qq]))");
  // The stone, turn, field value and index are set to something else first, so the checks below
  // prove that opening resets them.
  board.p[0][0] = BLACK;
  board.blackToMove = 0;
  field.field[1][1] = 3;
  record.entryIndex = 4;
  const std::optional<Message> m = commands.openSgf("game.sgf");
  EXPECT_EQ(m, std::nullopt);
  // The setup stone leads the list, the empty B[] becomes a pass, and of the two variations at the
  // end the first is followed.
  const Lines expected = {"B[dd]", "W[pd]", "B PASS", "W[pp]", "B[dp]"};
  EXPECT_EQ(record.lines, expected);
  EXPECT_EQ(moveListEntries(), expected);
  EXPECT_EQ(record.moveCount, 5);
  EXPECT_EQ(record.entryAt(2), "B PASS");
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(field.field[1][1], 0.0);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(record.whiteWon, 1);
  EXPECT_EQ(record.resultText, "W+2.5");
  EXPECT_EQ(record.recordFileName, "game.sgf");
  EXPECT_EQ(view.comments,
            (std::array<std::string, 5>{"Final", "Black One", "White Two", "W+2.5", "+"}));
  EXPECT_EQ(view.moveCountText, "5");
  EXPECT_EQ(view.whiteWonText, "1");
  EXPECT_EQ(view.entryIndexText, "-1");
  expectConsistent();

  for (int k = 0; k < 5; k++) commands.playNext();
  EXPECT_EQ(board.p[3][3], BLACK);
  EXPECT_EQ(board.p[15][3], WHITE);
  EXPECT_EQ(board.p[15][15], WHITE);
  EXPECT_EQ(board.p[3][15], BLACK) << "the entry after the pass";
}

TEST_F(SgfCommands, RefusedFilesChangeNothingAndPartialFilesSaySo) {
  writeFile("ok.sgf", "(;RE[B+R];B[aa])");
  commands.openSgf("ok.sgf");
  // The record of ok.sgf is the yardstick: a refused file must leave both the lines and the file
  // name as they were.
  const Lines before = record.lines;
  for (const char* file : {"(;SZ[13];B[aa])", "no game", ""}) {
    writeFile("bad.sgf", file);
    const std::optional<Message> m = commands.openSgf("bad.sgf");
    ASSERT_TRUE(m.has_value()) << file;
    EXPECT_EQ(m->caption, "Warning");
    EXPECT_EQ(record.lines, before) << file;
    EXPECT_EQ(record.recordFileName, "ok.sgf");
  }
  std::optional<Message> m = commands.openSgf("missing.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_NE(m->text.find("Could not read missing.sgf"), std::string::npos) << m->text;
  // A FIFO would block an open for reading for ever; it is refused at once.
  ASSERT_EQ(::mkfifo("pipe.sgf", 0600), 0);
  m = commands.openSgf("pipe.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_NE(m->text.find("Could not read pipe.sgf"), std::string::npos) << m->text;
  EXPECT_EQ(record.recordFileName, "ok.sgf");
  EXPECT_EQ(commands.openSgf(std::nullopt), std::nullopt);

  // The third move is cut inside its value, so two entries are kept. The result W+R sets whiteWon
  // to 1, which the next file relies on.
  writeFile("cut.sgf", "(;RE[W+R];B[pd];W[dd];B[q");
  m = commands.openSgf("cut.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_NE(m->text.find("2 entries were read"), std::string::npos) << m->text;
  EXPECT_EQ(record.lines, (Lines{"B[pd]", "W[dd]"}));
  EXPECT_EQ(record.whiteWon, 1);

  writeFile("nores.sgf", "(;B[pd])");
  m = commands.openSgf("nores.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_NE(m->text.find("names no winner"), std::string::npos) << m->text;
  // This file has no RE, so whiteWon stays 1 from cut.sgf, while resultText is replaced and
  // becomes empty.
  EXPECT_EQ(record.whiteWon, 1) << "whiteWon keeps its value";
  EXPECT_EQ(record.resultText, "");
  EXPECT_EQ(view.comments[3], "+");
}

TEST_F(SgfCommands, ExportWritesAStandardFileThatOpensToTheSameRecord) {
  Rng rng;
  // A fixed seed gives the same games on every run, so a failing round can be repeated.
  rng.seed(7);
  for (int round = 0; round < 5; round++) {
    const Lines game = testing::randomGame(rng, 120 + 40 * round, 3);
    record.clearList();
    for (const std::string& l : game) record.appendLine(l);
    // Odd rounds have a result and even rounds none, so both the writing and the omission of RE
    // are covered.
    record.resultText = round % 2 ? "W+R" : "";
    ASSERT_EQ(commands.exportSgf("export.sgf"), std::nullopt);
    const std::string text = readFile("export.sgf");
    EXPECT_EQ(
        text.rfind(std::string("(;GM[1]FF[4]CA[UTF-8]SZ[19]AP[Workbench:") + kVersion + "]", 0), 0u)
        << text.substr(0, 60);
    EXPECT_EQ(text.find("RE[W+R]") != std::string::npos, round % 2 == 1);
    EXPECT_EQ(text.find(" PASS"), std::string::npos);
    // The list is emptied before opening, so the lines compared can only come from the exported
    // file.
    record.clearList();
    commands.openSgf("export.sgf");
    EXPECT_EQ(record.lines, game) << "round " << round;
    EXPECT_EQ(record.resultText, round % 2 ? "W+R" : "");
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"export.sgf"}) << "no temporary file is left";
}

TEST_F(SgfCommands, ExportLeavesOutOtherLinesAndNeverLeavesAHalfFile) {
  record.appendLine("B[pd]");
  record.appendLine("comment line");
  // zz lies off the board, so this line looks like a move but is left out just as the comment line
  // is. The pass is a proper entry and stays.
  record.appendLine("W[zz]");
  record.appendLine("W PASS");
  std::optional<Message> m = commands.exportSgf("out.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_NE(m->text.find("2 lines are not move entries"), std::string::npos) << m->text;
  EXPECT_EQ(parseSgf(readFile("out.sgf")).entries, (Lines{"B[pd]", "W PASS"}));

  // keep.sgf lies in the current directory, not in the missing folder. Its old content shows that
  // a failed export touches no other file.
  writeFile("keep.sgf", "old");
  m = commands.exportSgf("no/such/folder/keep.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->caption, "Error");
  std::filesystem::create_directory("dir.sgf");
  m = commands.exportSgf("dir.sgf");
  ASSERT_TRUE(m.has_value()) << "a folder is not replaced";
  EXPECT_TRUE(std::filesystem::is_directory("dir.sgf"));
  EXPECT_EQ(readFile("keep.sgf"), "old");
  // Adding the bool counts the regular files, so dir.sgf is not included, and a temporary file
  // left by the failed exports would raise the sum.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 2u) << "out.sgf and keep.sgf only";
  EXPECT_EQ(commands.exportSgf(std::nullopt), std::nullopt);
}

// What the reference reader finds in a file: the root's game information and comment,
// its setup stones, and the moves of the main line (passes as "").
struct GameSeen {
  // The pairs follow the fixed order in which seen() asks for the properties, so two files that
  // order their root differently can still compare equal.
  std::vector<std::pair<std::string, std::string>> info;
  std::vector<std::string> black, white;                   // AB and AW of the root
  std::vector<std::pair<std::string, std::string>> moves;  // ("B", "pd"), ("W", "")

  bool operator==(const GameSeen&) const = default;
};

// For blank text both searches return npos, so b is tested before the length is worked out. For "
// ab " b is 2 and e is 3, which gives 2 characters.
std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The EXPECT reports text that cannot be parsed but does not leave the function, so the check
// after it returns an empty GameSeen before front() is reached.
GameSeen seen(const std::string& text) {
  const auto line = testing::RefSgf::mainLine(text);
  EXPECT_TRUE(line && !line->empty()) << text.substr(0, 200);
  GameSeen g;
  if (!line || line->empty()) return g;
  const testing::RefNode& root = line->front();
  for (const char* id : {"GN", "PB", "BR", "PW", "WR", "KM", "HA", "DT", "EV", "RO", "PC", "RE"})
    if (auto v = testing::RefSgf::value(root, id)) g.info.emplace_back(id, trim(*v));
  // The comment is taken untrimmed, unlike the other values, so blanks and line breaks at its ends
  // count in the comparison.
  if (auto c = testing::RefSgf::value(root, "C")) g.info.emplace_back("C", *c);
  // The values of repeated AB or AW properties are joined in file order. A box stays as written,
  // because the reference reader does not expand it.
  for (const testing::RefProperty& p : root) {
    if (p.id == "AB") g.black.insert(g.black.end(), p.values.begin(), p.values.end());
    if (p.id == "AW") g.white.insert(g.white.end(), p.values.begin(), p.values.end());
  }
  // The loop starts after the root, so moves standing in the root are not collected. RefSgf
  // rejects a property without a value, so values[0] exists. tt becomes "", which makes both ways
  // of writing a pass compare equal.
  for (size_t k = 1; k < line->size(); k++)
    for (const testing::RefProperty& p : (*line)[k])
      if (p.id == "B" || p.id == "W")
        g.moves.emplace_back(p.id, p.values[0] == "tt" ? "" : p.values[0]);
  return g;
}

// "Open SGF..." then "Export SGF...": another reader finds in the export the game
// information, root comment, setup stones and main line of the file opened, and opening
// the export gives the same record again.
TEST_F(SgfCommands, RoundTripKeepsGameInformationSetupAndMainLine) {
  const std::string source = WB_SOURCE_DIR;
  // The order matters: the checks after the loop use the record and the out.sgf left by the last
  // file, rich-game.sgf.
  for (const std::string& file :
       {source + "/examples/games/01-corner.sgf", source + "/examples/games/02-capture.sgf",
        source + "/examples/games/03-pass.sgf", source + "/tests/records/data/rich-game.sgf"}) {
    SCOPED_TRACE(file);
    const std::optional<Message> opened = commands.openSgf(file);
    EXPECT_TRUE(!opened || opened->text.find("no winner") == std::string::npos);
    // These are copies because clearList below empties the record, its game information included.
    const Lines lines = record.lines;
    const std::string result = record.resultText;
    const GameInfo info = record.gameInfo;
    ASSERT_EQ(commands.exportSgf("out.sgf"), std::nullopt);
    EXPECT_EQ(view.statusText, "Game saved to out.sgf");
    const GameSeen original = seen(readFile(file)), exported = seen(readFile("out.sgf"));
    // Without this check two results with no information at all would compare equal and prove
    // nothing.
    EXPECT_FALSE(original.info.empty());
    EXPECT_EQ(exported, original);

    record.clearList();
    commands.openSgf("out.sgf");
    EXPECT_EQ(record.lines, lines);
    EXPECT_EQ(record.resultText, result);
    EXPECT_EQ(record.gameInfo, info);
  }
  // The rich file's values as they were meant, escapes undone.
  const GameSeen rich = seen(readFile("out.sgf"));
  EXPECT_EQ(rich.info.front(), (std::pair<std::string, std::string>{"GN", "Cup final ] game 2"}));
  EXPECT_EQ(rich.black, (Lines{"dd", "pp", "dp"}));
  EXPECT_EQ(rich.white, (Lines{"qd"}));
  EXPECT_EQ(rich.moves.size(), 7u);
  EXPECT_EQ(record.gameInfo.comment, "First line\nsecond line with ] bracket\n\nlast line");
}

// Names in another character set are written back as UTF-8; setup stones that no
// longer lead the list (New, another reader) are not written as setup.
TEST_F(SgfCommands, ExportedInformationIsUtf8AndSetupOnlyWhileItLeadsTheList) {
  // The stones alternate in colour across three properties. Joining both AB properties would give
  // B[aa], B[cc], W[bb] and so change the order of the entries.
  writeFile("latin.sgf",
            "(;CA[ISO-8859-1]SZ[19]PB[Jos\xE9]EV[Coupe d'\xE9t\xE9]AB[aa]AW[bb]AB[cc];W[dd])");
  commands.openSgf("latin.sgf");
  EXPECT_EQ(record.lines, (Lines{"B[aa]", "W[bb]", "B[cc]", "W[dd]"}));
  ASSERT_EQ(commands.exportSgf("out.sgf"), std::nullopt);
  const std::string text = readFile("out.sgf");
  EXPECT_NE(text.find("PB[Jos\xC3\xA9]EV[Coupe d'\xC3\xA9t\xC3\xA9]"), std::string::npos) << text;
  EXPECT_NE(text.find("AB[aa]AW[bb]AB[cc]"), std::string::npos) << text;
  commands.openSgf("out.sgf");
  EXPECT_EQ(record.lines, (Lines{"B[aa]", "W[bb]", "B[cc]", "W[dd]"})) << "the order kept";

  // Removing B[aa] leaves W[bb] in front, which no longer matches the setup read from the file.
  // The remaining stones go out as moves, which gives the 3 counted below.
  record.lines.erase(record.lines.begin());  // the list no longer begins with the setup
  ASSERT_EQ(commands.exportSgf("out2.sgf"), std::nullopt);
  const GameSeen g = seen(readFile("out2.sgf"));
  EXPECT_TRUE(g.black.empty() && g.white.empty());
  EXPECT_EQ(g.moves.size(), 3u);
  record.clearList();
  EXPECT_EQ(record.gameInfo, GameInfo{}) << "a list emptied forgets the file's information";
}

// Setup after the root goes out as setup where it stood, not as moves (a move on an
// occupied point), while the record list up to it is as read; moves played after the
// open keep it. A list changed before it writes what the list shows and says so.
TEST_F(SgfCommands, SetupNodesAfterTheRootExportAsSetup) {
  writeFile("setup.sgf", "(;RE[W+R]AB[dd];W[pp];AB[qq]AW[cc];W[dp]AE[dd];B[dd])");
  EXPECT_EQ(commands.openSgf("setup.sgf"), std::nullopt);
  EXPECT_EQ(record.lines, (Lines{"B[dd]", "W[pp]", "B[qq]", "W[cc]", "W[dp]", "B[dd]"}));
  EXPECT_EQ(view.statusText,
            "Open SGF: 6 entries read from setup.sgf; 1 point emptied by setup (AE) kept for the "
            "export, not replayed.");
  // The file had W[dp] and AE[dd] in one node; the export puts the setup into a node of its own
  // after the move. The emptied point must come before B[dd], which would otherwise be played on
  // an occupied point.
  const std::string body = ";W[pp];AB[qq]AW[cc];W[dp];AE[dd];B[dd])";
  ASSERT_EQ(commands.exportSgf("out.sgf"), std::nullopt);
  std::string text = readFile("out.sgf");
  EXPECT_NE(text.find("AB[dd]\n" + body), std::string::npos) << text;
  EXPECT_EQ(view.statusText, "Game saved to out.sgf");
  commands.openSgf("out.sgf");
  const GameInfo info = record.gameInfo;
  // Opening the export gives the same indexes as the first file did, so repeated opening and
  // exporting does not shift the setup.
  EXPECT_EQ(info.laterSetup, (std::vector<SetupNode>{{2, 2, ""}, {5, 0, "dd"}}));

  // A line added at the end leaves the entries read from the file unchanged, so the setup nodes
  // still apply and the new move follows them.
  record.appendLine("W[aa]");
  ASSERT_EQ(commands.exportSgf("more.sgf"), std::nullopt);
  text = readFile("more.sgf");
  EXPECT_NE(text.find(";AE[dd];B[dd];W[aa])"), std::string::npos) << text;

  // Every later entry moves down by one, so the stored indexes 2 and 5 would point at the wrong
  // places. Both nodes are given up together: the AE is dropped and the stones are written as
  // moves.
  record.lines.erase(record.lines.begin() + 1);  // W[pp] gone: the nodes no longer stand
  ASSERT_EQ(commands.exportSgf("changed.sgf"), std::nullopt);
  EXPECT_EQ(view.statusText,
            "Game saved to changed.sgf; 2 setup nodes of the file opened no longer match the "
            "record list: written as it stands, stones as moves");
  text = readFile("changed.sgf");
  EXPECT_NE(text.find(";B[qq];W[cc];W[dp];B[dd];W[aa])"), std::string::npos) << text;
}

// Long values come back whole through "Open SGF..." and "Export SGF...".
TEST_F(SgfCommands, LongValuesComeBackWhole) {
  const std::string comment(10003, 'c'), name(5003, 'n');
  writeFile("long.sgf", "(;GN[" + name + "]C[" + comment + "]PB[" + name + "];B[pd])");
  commands.openSgf("long.sgf");
  ASSERT_EQ(commands.exportSgf("out.sgf"), std::nullopt);
  const SgfGame back = readSgfFile("out.sgf");
  EXPECT_EQ(back.gameName, name);
  EXPECT_EQ(back.playerBlack, name);
  EXPECT_EQ(back.info.comment, comment);
  // Shortening applies to the label alone; the record keeps all 5003 characters, as the export
  // read back above shows.
  EXPECT_EQ(view.comments[0].size(), 256u) << "the label shows the start";
}

// What the record list cannot hold is counted in the status bar, not in a message box.
TEST_F(SgfCommands, OpenSgfSaysInTheStatusBarWhatItLeftOut) {
  // The variations left out are (;B[qp]) and (;W[dp];B[pp]), the move comments are "first" and
  // "x". The root comment is kept and so not counted.
  writeFile("tree.sgf",
            "(;RE[B+R]C[root];B[pd]C[first](;W[dd]C[x](;B[pq])(;B[qp]))(;W[dp];B[pp]))"
            "(;B[aa])(;B[bb])");
  EXPECT_EQ(commands.openSgf("tree.sgf"), std::nullopt);
  EXPECT_EQ(record.lines, (Lines{"B[pd]", "W[dd]", "B[pq]"}));
  EXPECT_EQ(view.statusText,
            "Open SGF: 3 entries read from tree.sgf; left out 2 variations, 2 other game trees "
            "and 2 move comments.");
  // A single entry is named in the singular, and with nothing left out that part of the sentence
  // is absent.
  writeFile("one.sgf", "(;RE[W+1];B[pd])");
  EXPECT_EQ(commands.openSgf("one.sgf"), std::nullopt);
  EXPECT_EQ(view.statusText, "Open SGF: 1 entry read from one.sgf.");
}

// GNU Go reads the exported file; its position after the whole game must be the board
// our own replay reaches.
TEST_F(SgfCommands, AnotherGoProgramReadsTheExportToTheSameBoard) {
  const char* gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  Rng rng;
  rng.seed(2024);
  for (int round = 0; round < 3; round++) {
    // randomGame leaves the final position of the game here, as the yardstick for both our replay
    // and the other program.
    Board played;
    const Lines game = testing::randomGame(rng, 250, played, 2);
    record.clearList();
    for (const std::string& l : game) record.appendLine(l);
    // The result has to name a winner, or openSgf below would return a message instead of nullopt.
    record.resultText = "B+R";
    ASSERT_EQ(commands.exportSgf("game.sgf"), std::nullopt);
    ASSERT_EQ(commands.openSgf("game.sgf"), std::nullopt);
    while (record.entryIndex < record.moveCount - 1) commands.playNext();
    // Our own replay is checked first, so a difference found later points to how GNU Go read the
    // file.
    ASSERT_TRUE(testing::samePoints(board.p, played.p)) << "our replay reaches the played board";

    writeFile("gtp.txt", "loadsgf game.sgf\nlist_stones black\nlist_stones white\nquit\n");
    std::FILE* pipe =
        ::popen((std::string(gnugo) + " --mode gtp < gtp.txt 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    ::pclose(pipe);
    std::istringstream lines(out);
    // Each reply starts with "=", in the order of the commands: 0 answers loadsgf, 1 lists the
    // black stones and 2 the white ones.
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("=", 0) == 0) answers.push_back(line.substr(1));
    ASSERT_GE(answers.size(), 3u) << out;
    uint8_t theirs[19][19] = {};
    // Go coordinates skip the letter I, so J is index 8.
    const std::string letters = "ABCDEFGHJKLMNOPQRST";
    for (int k : {1, 2}) {
      std::istringstream vertices(answers[k]);
      for (std::string v; vertices >> v;) {
        const size_t a = letters.find(v[0]);
        const int row = std::stoi(v.substr(1));
        ASSERT_NE(a, std::string::npos) << v;
        // Rows are numbered from the bottom, the board array from the top: D16 gives a = 3 and 19
        // - 16 = 3, the point of entry dd.
        theirs[a][19 - row] = k == 1 ? BLACK : WHITE;
      }
    }
    EXPECT_TRUE(testing::samePoints(board.p, theirs))
        << "round " << round << testing::diagram(board, 19);
  }
}

}  // namespace
}  // namespace wb
