/*
 * Steps through record lists entry by entry and checks the stones, the turn, the marked text
 * range, the view texts and the influence field after each step. Most tests fill the list through
 * load(), then call commands.playNext or replayTick, which move record.entryIndex on from -1 and
 * act on the shared board, record, field and view. That state carries over between steps, so the
 * expected values depend on the order of the calls. The last test writes the list to a file and
 * reads it back.
 */
#include "records/replay.h"

#include <gtest/gtest.h>

#include "board/board_test_util.h"
#include "field/kernels.h"
#include "records/rtf.h"
#include "records_fixture.h"

namespace wb {
namespace {

using Lines = std::vector<std::string>;

class Replay : public testing::RecordsTest {
 protected:
  // The record list as a reader leaves it: entries in the list and in entryText.
  void load(const Lines& lines) {
    // Clearing comes first and takeListText after the last append, so entryText holds just the new
    // lines. Index -1 stands before the list: the next playNext moves to entry 0.
    record.clearList();
    for (const std::string& l : lines) record.appendLine(l);
    record.takeListText();
    record.moveCount = static_cast<int32_t>(lines.size());
    record.entryIndex = -1;
  }
};

// Letters count from 'a': B[pd] gives p = 15 and d = 3, so board.p[15][3]. The turn after a stone
// follows from the entry's colour alone, hence both starting values for B[pd]. An entry that
// cannot be played leaves stones and turn alone; t is index 19, past the last index 18.
TEST_F(Replay, EachEntryPlaysItsColourAndSetsTheTurnWhateverItWas) {
  struct Case {
    const char* entry;
    int32_t before;
    bool placed;
    int a, b;
    uint8_t stone;
    int32_t after;
  } cases[] = {
      {"B[pd]", 0, true, 15, 3, BLACK, 0},  {"B[pd]", 1, true, 15, 3, BLACK, 0},
      {"W[dd]", 0, true, 3, 3, WHITE, 1},   {"W[ss]", 1, true, 18, 18, WHITE, 1},
      {"B PASS", 1, false, 0, 0, EMPTY, 1}, {"X[aa]", 0, false, 0, 0, EMPTY, 0},
      {"B[ta]", 1, false, 0, 0, EMPTY, 1},  {"w[aa]", 1, false, 0, 0, EMPTY, 1},
      {"B[a", 1, false, 0, 0, EMPTY, 1},
  };
  for (const Case& c : cases) {
    board.clearPoints();
    board.blackToMove = c.before;
    record.clearList();
    record.appendLine(c.entry);
    // Without a final break the text ends with the entry itself, so "B[a" has nothing after it.
    record.finalBreak = false;
    record.takeListText();
    record.entryIndex = -1;
    EXPECT_EQ(playNextEntry(board, record, field, true, false), c.placed) << c.entry;
    EXPECT_EQ(board.blackToMove, c.after) << c.entry;
    EXPECT_EQ(stones(), c.placed ? 1 : 0) << c.entry;
    if (c.placed) {
      EXPECT_EQ(board.p[c.a][c.b], c.stone) << c.entry;
    }
    // The index moves on even when nothing was placed, so a bad entry does not hold up the replay.
    EXPECT_EQ(record.entryIndex, 0);
  }
}

TEST_F(Replay, StonesOverwriteAndCaptureWithoutALegalityTest) {
  // B[ab] takes the last liberty of W[aa]. W[ab] then replaces that black stone, and B[bb], B[ac]
  // and B[aa] fill its three neighbours, so it is captured in turn.
  load({"W[aa]", "B[ba]", "B[ab]", "W[ab]", "B[bb]", "B[ac]", "B[aa]"});
  for (int k = 0; k < 3; k++) commands.playNext();
  EXPECT_EQ(board.p[0][0], EMPTY) << "the white corner stone is captured";
  commands.playNext();  // W[ab] onto the black stone
  EXPECT_EQ(board.p[0][1], WHITE);
  for (int k = 0; k < 3; k++) commands.playNext();
  EXPECT_EQ(board.p[0][1], EMPTY) << "surrounded by B[bb], B[ac] and B[aa]";
  EXPECT_EQ(view.entryIndexText, "6");
  testing::expectConsistent(board);
}

TEST_F(Replay, TheCurrentEntryIsRedAndBoldAndThePreviousGoesBack) {
  load({"B[pd]", "W[dd]", "B[pp]"});
  commands.playNext();
  // A mark is a start and a length. The length covers the line break, which counts as two
  // characters: 5 + 2 = 7 for "B[pd]".
  EXPECT_EQ(record.marks, (std::vector<MarkedRange>{{0, 7}}));
  commands.playNext();
  EXPECT_EQ(record.marks, (std::vector<MarkedRange>{{7, 7}}));
  commands.playNext();
  commands.playNext();  // past the end: nothing left to mark or play
  EXPECT_TRUE(record.marks.empty());
  EXPECT_EQ(record.entryIndex, 3);
  EXPECT_EQ(stones(), 3);
}

TEST_F(Replay, APassEntryDoesNotShiftTheEntriesAfterIt) {
  load({"B[pd]", "W PASS", "B[dd]", "W[pp]"});
  commands.playNext();
  commands.playNext();
  EXPECT_EQ(record.marks, (std::vector<MarkedRange>{{7, 8}})) << "the pass line with its break";
  EXPECT_EQ(board.blackToMove, 0) << "a pass is not played";
  commands.playNext();
  commands.playNext();
  // The lines are 7, 8 and 7 characters long with their breaks, so the fourth starts at 22; a
  // fixed width of 7 would give 21.
  EXPECT_EQ(record.marks, (std::vector<MarkedRange>{{22, 7}}));
  EXPECT_EQ(board.p[15][3], BLACK);
  EXPECT_EQ(board.p[3][3], BLACK);
  EXPECT_EQ(board.p[15][15], WHITE);
  EXPECT_EQ(stones(), 3);
}

TEST_F(Replay, EntriesNotWhollyInsideTheTextAreNotPlayed) {
  record.appendLine("B[pd]");
  record.appendLine("W[d");
  record.finalBreak = false;
  record.takeListText();
  record.moveCount = 2;
  commands.playNext();
  commands.playNext();
  EXPECT_EQ(stones(), 1);
  EXPECT_EQ(board.blackToMove, 0);
  // Indexes far beyond the two entries, the largest 32-bit value and a negative one must all play
  // nothing.
  for (const char* typed : {"2856", "2857", "99999", "2147483647", "-7"}) {
    boardCommands.typeEntryIndex(typed);
    commands.playNext();
    EXPECT_EQ(stones(), 1) << typed;
  }
  // The last index typed was -7, and playNext moved it on by one.
  EXPECT_EQ(record.entryIndex, -6);
  testing::expectConsistent(board);
}

TEST_F(Replay, AutomaticReplayOfTenEntriesStopsAfterEntrySeven) {
  Lines ten;
  // The stones stand side by side on one edge, each with a free point next to it, so none is
  // captured and the stone count equals the entries played.
  for (int k = 0; k < 10; k++)
    ten.push_back(std::string(k % 2 ? "W[" : "B[") + char('a' + k) + "a]");
  load(ten);
  commands.startReplay();
  EXPECT_TRUE(view.replayOn);
  EXPECT_TRUE(view.pauseEnabled);
  int ticks = 0;
  // The limit of 100 ends the loop even if the replay never switches itself off.
  while (view.replayOn && ticks < 100) {
    commands.replayTick();
    ticks++;
  }
  // Eight ticks play entries 0 to 7; entries 8 and 9 stay unplayed.
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(record.entryIndex, 7);
  EXPECT_EQ(stones(), 8);
  EXPECT_EQ(board.p[8][0], EMPTY) << "entry 8 is not played";
  EXPECT_FALSE(view.pauseEnabled);
  EXPECT_EQ(view.sidePictureShows, 8);
}

TEST_F(Replay, PauseToggleAndIntervalScaling) {
  commands.toggleReplay();
  EXPECT_TRUE(view.replayOn);
  commands.toggleReplay();
  EXPECT_FALSE(view.replayOn);
  // Slower is times 3/2 and faster times 2/3, rounded down and kept within 1 and 2147483647. So
  // 133 gives 266 / 3 = 88, and 1 stays 1 both ways. Doubling 2147483647 passes 32 bits before the
  // division brings it back to 1431655764.
  struct Case {
    int32_t from;
    bool slower;
    int32_t to;
  } cases[] = {
      {200, true, 300},
      {300, true, 450},
      {200, false, 133},
      {133, false, 88},
      {3, false, 2},
      {1, false, 1},
      {2, false, 1},
      {1, true, 1},
      {2, true, 3},
      {2147483647, true, 2147483647},
      {1500000000, true, 2147483647},
      {2147483647, false, 1431655764},
  };
  for (const Case& c : cases) {
    view.replayInterval = c.from;
    if (c.slower)
      commands.slowerReplay();
    else
      commands.fasterReplay();
    EXPECT_EQ(view.replayInterval, c.to) << c.from << (c.slower ? " +" : " -");
  }
}

TEST_F(Replay, FieldCountsAndBestPointFollowEachEntry) {
  useDistanceDecayKernels(field);
  boardCommands.toggleBoard9();  // 19 x 19 only
  load({"B[jj]", "W[dd]"});
  commands.playNext();
  // 41 points are a diamond reaching 4 steps from the stone (16 + 25); the other 361 - 41 = 320
  // count for White.
  EXPECT_EQ(view.blackCountText, "41");
  EXPECT_EQ(view.whiteCountText, "320");
  EXPECT_EQ(view.xBText, "4") << "White's best point: the first whole diamond";
  EXPECT_EQ(view.yBText, "4");
  commands.playNext();
  EXPECT_EQ(view.blackCountText, "41");
  // Black to move: the first point whose whole diamond touches neither stone's diamond
  // (points nearer the white stone would stay below 0).
  EXPECT_EQ(field.xB, 4);
  // Diamonds of reach 4 stay apart when their centres are more than 8 steps apart. In column 4,
  // row 12 is 5 + 3 = 8 steps from [9][9], and row 13 is 9.
  EXPECT_EQ(field.yB, 13);
}

TEST_F(Replay, WithoutBoardModesOnlyTheCornerOfTheFieldChanges) {
  std::vector<double> k19(InfluenceField::kKernel19Values, 1.0),
      k9(InfluenceField::kKernel9Values, 0.0);
  ASSERT_TRUE(field.setKernels(k19, k9));
  view.board19x19 = view.board9x9 = false;
  load({"W[pp]", "B[aa]"});
  commands.playNext();
  // The 9 x 9 kernel is all zeros, so the -1 comes from the 19 x 19 kernel, applied to indexes 0
  // to 8 only.
  EXPECT_EQ(field.field[8][8], -1.0);
  EXPECT_EQ(field.field[0][0], -1.0);
  EXPECT_EQ(field.field[9][0], 0.0);
  EXPECT_EQ(field.field[15][15], 0.0);
  commands.playNext();
  // Black's +1 cancels White's -1.
  EXPECT_EQ(field.field[4][4], 0.0);
}

TEST_F(Replay, WriteSgfClearsTheBoardAndWritesTheListThatReadsBack) {
  load({"B[pd]", "W[dp]", "B PASS", "W[qq]"});
  commands.playNext();
  commands.playNext();
  const Lines lines = record.lines;
  EXPECT_EQ(commands.writeRecordList(std::nullopt), std::nullopt);
  EXPECT_EQ(stones(), 2) << "a cancelled dialog changes nothing";
  EXPECT_EQ(commands.writeRecordList("out.sgf"), std::nullopt);
  EXPECT_EQ(stones(), 0);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(record.moveCount, 0);
  EXPECT_EQ(record.lines, lines) << "the record list stays";
  const std::string file = readFile("out.sgf");
  EXPECT_TRUE(isRichText(file));
  EXPECT_NE(file.find("\\cf2\\b W[dp]"), std::string::npos) << "the replay's mark is kept";
  const std::string before = entryText();

  commands.readEntryLines("out.sgf");
  EXPECT_EQ(record.lines, lines);
  EXPECT_EQ(entryText(), before);
  EXPECT_EQ(record.moveCount, 4);

  record.clearList();
  EXPECT_EQ(commands.writeRecordList("empty.sgf"), std::nullopt);
  EXPECT_EQ(recordListText(readFile("empty.sgf")), "");

  // A stone is put back so that the clearing shows even though the write fails.
  board.p[1][1] = BLACK;
  const std::optional<Message> m = commands.writeRecordList("no/such/folder/x.sgf");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->caption, "Error");
  EXPECT_EQ(stones(), 0) << "the board is cleared before writing";
}

}  // namespace
}  // namespace wb
