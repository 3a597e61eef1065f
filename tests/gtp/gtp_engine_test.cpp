/*
 * Drives the GTP engine as a controller would: text lines go into handle() and the exact response
 * text is compared, so ids, blank lines and error wording are part of what is pinned down. The
 * fixture owns a seeded random generator and one engine built on it, and talk() runs scripted
 * conversations in which each line acts on the position left by the lines before it. Other tests
 * look behind the text at the game's points, move count, undo depth and generator flags, or replay
 * the engine's moves on a second board. The last tests go through runGtp with in-memory streams,
 * where line length, end of input and quit matter.
 */
#include "gtp/gtp_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/version.h"
#include "gtp/handicap.h"
#include "records/sgf.h"
#include "support/work_dir.h"

namespace wb {
namespace {

struct Exchange {
  std::string line;      // one input line
  std::string response;  // the whole expected response
};

// Each test gets a fresh engine, so positions, komi and end rules do not leak from one test to the
// next. Tests that need another kind of player build a second GtpEngine on the same rng.
class GtpEngineTest : public WorkDirTest {
 protected:
  // The fixed seed gives the generator the same starting state in each test, so a failing game can
  // be reproduced.
  GtpEngineTest() { rng.seed(7); }
  void SetUp() override {
    WorkDirTest::SetUp();
    engine = std::make_unique<GtpEngine>(std::make_unique<GeneratorPlayer>(rng), rng, "generator");
  }
  // Sends each line in turn and checks each response.
  void talk(const std::vector<Exchange>& conversation) {
    // EXPECT rather than ASSERT lets the conversation run on after a mismatch. Since the lines
    // share one game, a single wrong answer may bring later failures with it: read the first one
    // first.
    for (const Exchange& e : conversation) EXPECT_EQ(engine->handle(e.line), e.response) << e.line;
  }
  // Must stay declared before engine: members are destroyed in reverse order, so the generator
  // handed to the player and the engine outlives them both.
  Rng rng;
  std::unique_ptr<GtpEngine> engine;
};

// An id is echoed straight after the '=' or '?', and a space comes only before text: "9 quit"
// gives "=9". A number alone, as in "5", is an id with no command and still gets an answer.
TEST_F(GtpEngineTest, AdministrativeCommandsAndIds) {
  talk({
      {"protocol_version", "= 2\n\n"},
      {"1 name", "=1 Workbench\n\n"},
      {"22 version", std::string("=22 ") + kVersion + " generator\n\n"},
      {"3 known_command genmove", "=3 true\n\n"},
      {"known_command kgs-genmove_sideways", "= false\n\n"},
      {"known_command", "? syntax error\n\n"},
      {"4 frobnicate", "?4 unknown command\n\n"},
      {"5", "?5 unknown command\n\n"},
  });
  // Cutting off "= " and putting a newline in front leaves every name between two newlines, the
  // first included. The search then matches whole lines, so a short name cannot be found inside a
  // longer one.
  const std::string list = engine->handle("list_commands");
  for (const std::string& name : GtpEngine::commandNames())
    EXPECT_NE(("\n" + list.substr(2)).find("\n" + name + "\n"), std::string::npos) << name;
  // Every listed command reaches a handler of its own.
  for (const std::string& name : GtpEngine::commandNames()) {
    // Names go out without arguments, so a syntax error is an acceptable answer here; just
    // "unknown command" fails. Sending quit would set the flag that is expected to be still false
    // after the loop.
    if (name != "quit") {
      EXPECT_EQ(engine->handle(name).find("unknown command"), std::string::npos) << name;
    }
  }
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(engine->handle("9 quit"), "=9\n\n");
  EXPECT_TRUE(engine->quitRequested());
}

// Blank and comment lines get an empty response, not even a newline. Tabs separate words, control
// characters vanish from inside a word, and bytes above 127 stay, which makes "\xff\xfe name" an
// unknown command. The string with a zero byte needs its explicit length of 5, or it would end at
// "na".
TEST_F(GtpEngineTest, LinesAreCleanedAsTheProtocolSays) {
  talk({
      {"", ""},
      {"   \t ", ""},
      {"# a comment line", ""},
      {"7 name # trailing comment", "=7 Workbench\n\n"},
      {"8\tknown_command\tplay\r", "=8 true\n\n"},
      {std::string("pro\x01tocol_ver\x7fsion"), "= 2\n\n"},
      {std::string("na\0me", 5), "= Workbench\n\n"},
      {"\xff\xfe name", "? unknown command\n\n"},
      {"  10   name  ", "=10 Workbench\n\n"},
  });
}

// One black stone owns the whole board: 361 - 6.5 = 354.5. With a white stone added the open area
// touches both colours and counts for neither, so 1 - 1 - 6.5 gives W+6.5. The three accepted
// plays, the pass among them, are what undo can take back; refused plays leave no entry, and the
// komi survives the undos.
TEST_F(GtpEngineTest, BoardCommandsAndTheirErrors) {
  talk({
      {"boardsize 11", "? unacceptable size\n\n"},
      {"boardsize 21", "? unacceptable size\n\n"},
      {"boardsize 13", "=\n\n"},
      {"boardsize nineteen", "? syntax error\n\n"},
      {"boardsize", "? syntax error\n\n"},
      {"boardsize 19", "=\n\n"},
      {"komi 6.5", "=\n\n"},
      {"komi abc", "? syntax error\n\n"},
      {"komi nan", "? syntax error\n\n"},
      {"play black D4", "=\n\n"},
      {"play white D4", "? illegal move\n\n"},
      {"play purple D5", "? syntax error\n\n"},
      {"play white I5", "? syntax error\n\n"},
      {"play white", "? syntax error\n\n"},
      {"final_score", "= B+354.5\n\n"},
      {"play W pass", "=\n\n"},
      {"play W Q16", "=\n\n"},
      {"final_score", "= W+6.5\n\n"},
      {"final_status_list alive", "= Q16\nD4\n\n"},
      {"final_status_list dead", "=\n\n"},
      {"final_status_list seki", "=\n\n"},
      {"final_status_list zombie", "? syntax error\n\n"},
      {"undo", "=\n\n"},
      {"undo", "=\n\n"},
      {"final_score", "= B+354.5\n\n"},
      {"undo", "=\n\n"},
      {"undo", "? cannot undo\n\n"},
      {"time_settings 300 30 5", "=\n\n"},
      {"time_settings 300 thirty 5", "? syntax error\n\n"},
      {"time_left black 120 0", "=\n\n"},
      {"time_left blue 120 0", "? syntax error\n\n"},
  });
}

// A finished game: walls of Black on columns B D F H K and of White on L N P R T, a
// lone white stone at C3 in Black's area and a lone black one at Q10 in White's.
TEST_F(GtpEngineTest, DeadStonesScoreAndCleanup) {
  // GTP columns leave out I, so a position in this string is the column index: K is 9 and L is 10.
  const std::string letters = "ABCDEFGHJKLMNOPQRST";
  for (char column : std::string("BDFHKLNPRT"))
    for (int row = 1; row <= 19; row++) {
      // Columns before L belong to Black, the rest to White. The same colour plays many times in a
      // row, which the play command accepts.
      const std::string color = letters.find(column) < letters.find('L') ? "b " : "w ";
      ASSERT_EQ(engine->handle("play " + color + column + std::to_string(row)), "=\n\n");
    }
  // Black's area is columns A to K, 10 * 19 = 190, and White's is L to T, 9 * 19 = 171, so 190 -
  // 171 - 6.5 = 12.5 with each lone stone counted for the side around it. C3 has just C2 and C4 as
  // liberties between the walls, and Q10 has Q9 and Q11: those are the points cleanup must fill
  // further down.
  talk({
      {"play w C3", "=\n\n"},
      {"play b Q10", "=\n\n"},
      {"komi 6.5", "=\n\n"},
      {"final_status_list dead", "= Q10\nC3\n\n"},
      {"final_status_list seki", "=\n\n"},
      {"final_score", "= B+12.5\n\n"},
  });
  const std::string alive = engine->handle("final_status_list alive");
  // The response puts one chain on a line. Ten walls need 9 separating newlines, and the end of a
  // response adds 2.
  EXPECT_EQ(std::count(alive.begin(), alive.end(), '\n'), 9 + 2) << alive;
  EXPECT_EQ(alive.find("C3"), std::string::npos);

  // The map: 19 rows of 19 shares, Black's side positive, White's negative.
  const std::string map = engine->handle("workbench-ownership");
  // rfind with position 0 is a prefix test: it can match at the start of the string and nowhere
  // else.
  ASSERT_EQ(map.rfind("= ", 0), 0u) << map;
  std::vector<std::vector<double>> rows;
  std::istringstream lines(map.substr(2));
  // The empty line that closes the response ends the loop, so it does not become a row of its own.
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    std::istringstream cells(line);
    rows.emplace_back(std::istream_iterator<double>(cells), std::istream_iterator<double>());
  }
  ASSERT_EQ(rows.size(), 19u);
  for (const auto& r : rows) ASSERT_EQ(r.size(), 19u);
  // The map is printed from row 19 downwards, so the first index is 19 minus the row number: row 1
  // is rows[18] and C3 is rows[16][2].
  EXPECT_GT(rows[18][0], 0.9);   // A1
  EXPECT_LT(rows[0][18], -0.9);  // T19
  EXPECT_GT(rows[16][2], 0.5);   // C3, White's dead stone
  EXPECT_LT(rows[9][15], -0.5);  // Q10, Black's dead stone

  // Cleanup takes the dead stones before anything else, then passes; the count stays.
  talk({
      {"kgs-genmove_cleanup black", "= C4\n\n"},
      {"kgs-genmove_cleanup white", "= Q11\n\n"},
      {"kgs-genmove_cleanup black", "= C2\n\n"},
      {"kgs-genmove_cleanup white", "= Q9\n\n"},
      {"kgs-genmove_cleanup black", "= pass\n\n"},
      {"kgs-genmove_cleanup white", "= pass\n\n"},
      {"final_status_list dead", "=\n\n"},
      {"final_score", "= B+12.5\n\n"},
      {"kgs-genmove_cleanup purple", "? syntax error\n\n"},
  });
}

// After the opponent's pass the engine passes when passing keeps the result; with a
// resignation margin it resigns a game it is that far behind in.
TEST_F(GtpEngineTest, PassesWhenSettledAndResignsBeyondTheMargin) {
  const std::string letters = "ABCDEFGHJKLMNOPQRST";
  // Takes the engine as a parameter because the walls are built twice, on the fixture's engine and
  // on the one that plays out. A failing ASSERT inside leaves this lambda only, not the test.
  auto walls = [&](GtpEngine& e) {
    for (char column : std::string("BDFHKLNPRT"))
      for (int row = 1; row <= 19; row++) {
        const std::string color = letters.find(column) < letters.find('L') ? "b " : "w ";
        ASSERT_EQ(e.handle("play " + color + column + std::to_string(row)), "=\n\n");
      }
  };
  walls(*engine);
  // The walls give Black 190 - 171 = 19 points before komi. With komi 100 Black is 81 behind and
  // still passes, as no margin has been set yet.
  talk({
      {"komi 6.5", "=\n\n"},
      {"play w pass", "=\n\n"},
      {"genmove b", "= pass\n\n"},  // ahead by 12.5, nothing open
      {"genmove w", "= pass\n\n"},  // behind, but no point left to change it
      {"komi 100", "=\n\n"},
      {"genmove b", "= pass\n\n"},  // no margin set: never resigns
  });
  // 81 points behind is beyond a margin of 50, so both forms of genmove now answer resign.
  engine->setEndRules({.passWhenSettled = true, .resignMargin = 50});
  talk({{"genmove b", "= resign\n\n"}, {"reg_genmove b", "= resign\n\n"}});
  EXPECT_EQ(engine->game().moves().back().second, GoMove{});  // the resignation is no move
  // Komi 20 leaves Black 19 - 20 = 1 point behind, inside the margin, so the engine goes back to
  // passing. The white pass comes first because the rule applies after an opponent's pass.
  talk({{"komi 20", "=\n\n"}, {"play w pass", "=\n\n"}, {"genmove b", "= pass\n\n"}});

  // Stones of both sides with the board open between them: the player is asked.
  talk({{"boardsize 9", "=\n\n"},
        {"komi 0", "=\n\n"},
        {"play b C3", "=\n\n"},
        {"play w G7", "=\n\n"},
        {"play b pass", "=\n\n"}});
  EXPECT_NE(engine->handle("genmove w"), "= pass\n\n");
  // The player may still pass when asked to play out.
  GtpEngine playOut(std::make_unique<RandomPlayer>(rng), rng, "random");
  // Only passWhenSettled is named here; the margin keeps its default value.
  playOut.setEndRules({.passWhenSettled = false});
  walls(playOut);
  ASSERT_EQ(playOut.handle("play w pass"), "=\n\n");
  EXPECT_NE(playOut.handle("genmove b"), "= pass\n\n");
}

// White's stone at B18 completes the ring round C18 and captures it, leaving C18 as that stone's
// one liberty. An immediate retake would restore the earlier position, and a pair of moves
// elsewhere lifts the ban. At T1 a white stone would have T2 and S1, both black, as its sole
// neighbours and capture nothing.
TEST_F(GtpEngineTest, SuicideAndKoAreIllegalMoves) {
  // White's ko capture at C18 is answered; Black may not retake B18 at once.
  talk({
      {"play b B19", "=\n\n"},
      {"play w C19", "=\n\n"},
      {"play b A18", "=\n\n"},
      {"play w D18", "=\n\n"},
      {"play b B17", "=\n\n"},
      {"play w C17", "=\n\n"},
      {"play b C18", "=\n\n"},
      {"play w B18", "=\n\n"},               // captures C18
      {"play b C18", "? illegal move\n\n"},  // the ko
      {"play b Q4", "=\n\n"},
      {"play w Q16", "=\n\n"},
      {"play b C18", "=\n\n"},  // retake after moves elsewhere
      {"play b T2", "=\n\n"},
      {"play b S1", "=\n\n"},
      {"play w T1", "? illegal move\n\n"},  // suicide in Black's eye
      {"play b T2", "? illegal move\n\n"},  // occupied
  });
  // The first index is the column from A and the second the row from the top, so [1][1] is B18,
  // emptied by Black's retake.
  EXPECT_EQ(engine->game().points()[1][1], EMPTY);
}

// One stone in the first cell and one in the last show that rows run from 19 down to 1 and that
// the row number stands on both sides of a row.
TEST_F(GtpEngineTest, ShowboardDrawsThePosition) {
  talk({{"play b A19", "=\n\n"}, {"play w T1", "=\n\n"}});
  const std::string board = engine->handle("showboard");
  EXPECT_EQ(board.rfind("= \n", 0), 0u) << board;
  EXPECT_NE(board.find("19 X . ."), std::string::npos) << board;
  EXPECT_NE(board.find(". . O  1"), std::string::npos) << board;
  EXPECT_NE(board.find("Black to move"), std::string::npos) << board;
  EXPECT_EQ(board.substr(board.size() - 2), "\n\n");
}

// The refusals come in a useful order: a bad count or vertex list must place nothing, since the
// accepted command that follows needs an empty board. A repeated point, a pass and a single stone
// are each a bad list, while Z9 is no vertex at all and gives a syntax error.
TEST_F(GtpEngineTest, Handicaps) {
  talk({
      {"fixed_handicap 1", "? invalid number of stones\n\n"},
      {"fixed_handicap 10", "? invalid number of stones\n\n"},
      {"fixed_handicap x", "? syntax error\n\n"},
      {"fixed_handicap 9", "= D4 Q16 D16 Q4 D10 Q10 K4 K16 K10\n\n"},
      {"fixed_handicap 2", "? board not empty\n\n"},
      {"set_free_handicap A1 B2", "? board not empty\n\n"},
      {"clear_board", "=\n\n"},
      {"set_free_handicap A1", "? bad vertex list\n\n"},
      {"set_free_handicap A1 A1", "? bad vertex list\n\n"},
      {"set_free_handicap A1 pass", "? bad vertex list\n\n"},
      {"set_free_handicap A1 Z9", "? syntax error\n\n"},
      {"set_free_handicap A1 C3 T19", "=\n\n"},
  });
  EXPECT_EQ(engine->game().toMove(), WHITE);
  // Column T is index 18 and row 19 is index 0, so this is T19, the last vertex of the list.
  EXPECT_EQ(engine->game().points()[18][0], BLACK);
  // Handicap stones are not moves: undo cannot take them back, even when moves (passes
  // that left the board empty) came before them.
  for (const char* placing : {"fixed_handicap 2", "set_free_handicap D4 Q16"}) {
    talk({{"clear_board", "=\n\n"}, {"play b pass", "=\n\n"}, {"play w pass", "=\n\n"}});
    ASSERT_EQ(engine->handle(placing).substr(0, 1), "=") << placing;
    // The first undo takes back White's C3. The second is refused although two passes were played
    // earlier, so placing a handicap also cuts off the history before it.
    talk({{"play w C3", "=\n\n"}, {"undo", "=\n\n"}, {"undo", "? cannot undo\n\n"}});
    // D4 is column 3 and row index 19 - 4 = 15; Q16 is column 15 and row index 19 - 16 = 3.
    EXPECT_EQ(engine->game().points()[3][15], BLACK) << placing;
    EXPECT_EQ(engine->game().points()[15][3], BLACK) << placing;
  }
}

TEST_F(GtpEngineTest, UndoHistoryStaysBoundedOverLongGames) {
  // A controller that never stops sending passes: undo reaches back a bounded number
  // of moves and no further.
  const int moves = GoGame::kUndoLimit + 20000;
  // Passes leave the board unchanged and two in a row do not stop the engine from taking more, so
  // the loop grows the history without any legality concerns.
  for (int k = 0; k < moves; k++)
    ASSERT_EQ(engine->handle(k % 2 ? "play w pass" : "play b pass"), "=\n\n");
  // The 20000 oldest entries have been dropped; the depth stands exactly at the limit and not
  // merely below it.
  EXPECT_EQ(engine->game().undoDepth(), GoGame::kUndoLimit);
  for (int k = 0; k < GoGame::kUndoLimit; k++) ASSERT_EQ(engine->handle("undo"), "=\n\n");
  EXPECT_EQ(engine->handle("undo"), "? cannot undo\n\n");
  // Having used up its history, the engine must still be able to produce a move.
  EXPECT_EQ(engine->handle("genmove b").substr(0, 2), "= ");
}

// The order matters as much as the set of points, because it is what the handicap commands print.
// Odd counts from five up end with the centre: five is the four corners and K10, eight is corners
// and sides without it, and nine adds it last. A count outside 2 to 9 or a board without a table
// yields an empty list.
TEST(StandardHandicap, StarPointsOfEachBoardInTheirOrder) {
  struct Case {
    int size, count;
    std::vector<std::string> points;
  };
  const Case cases[] = {
      {19, 2, {"D4", "Q16"}},
      {19, 5, {"D4", "Q16", "D16", "Q4", "K10"}},
      {19, 8, {"D4", "Q16", "D16", "Q4", "D10", "Q10", "K4", "K16"}},
      {19, 9, {"D4", "Q16", "D16", "Q4", "D10", "Q10", "K4", "K16", "K10"}},
      {13, 4, {"D4", "K10", "D10", "K4"}},
      {13, 7, {"D4", "K10", "D10", "K4", "D7", "K7", "G7"}},
      {9, 3, {"C3", "G7", "C7"}},
      {9, 9, {"C3", "G7", "C7", "G3", "C5", "G5", "E3", "E7", "E5"}},
      {19, 1, {}},
      {19, 10, {}},
      {7, 2, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(standardHandicap(c.size, c.count), c.points) << c.size << " " << c.count;
}

// The largest seed taken is 4294967295, which is 2^32 - 1; one more is a syntax error and must not
// wrap round to 0.
TEST_F(GtpEngineTest, SetRandomSeedTakesEveryThirtyTwoBitSeedAndReplaysTheGame) {
  talk({
      {"set_random_seed 4294967295", "=\n\n"},
      {"set_random_seed 4294967296", "? syntax error\n\n"},
      {"set_random_seed -1", "? syntax error\n\n"},
      {"set_random_seed", "? syntax error\n\n"},
  });
  GtpEngine random(std::make_unique<RandomPlayer>(rng), rng, "random");
  std::string first, again;
  // Both rounds start from an empty board and the same seed, so the 20 answers must match. The
  // first round has already drawn from the generator, and seeding again has to undo that.
  for (std::string* moves : {&first, &again}) {
    random.handle("clear_board");
    random.handle("set_random_seed 2147483647");
    for (int k = 0; k < 20; k++) *moves += random.handle(k % 2 ? "genmove w" : "genmove b");
  }
  EXPECT_EQ(first, again);
}

// Unlike fixed_handicap, which refuses 10, this command treats the number as an upper wish: 20 is
// cut to the nine standard points. One stone is still refused.
TEST_F(GtpEngineTest, PlaceFreeHandicapPutsTheStandardPoints) {
  talk({
      {"place_free_handicap 1", "? invalid number of stones\n\n"},
      {"place_free_handicap many", "? syntax error\n\n"},
      {"place_free_handicap 3", "= D4 Q16 D16\n\n"},
      {"place_free_handicap 2", "? board not empty\n\n"},
      {"undo", "? cannot undo\n\n"},
      {"clear_board", "=\n\n"},
      // More than the standard points: the engine places all nine.
      {"place_free_handicap 20", "= D4 Q16 D16 Q4 D10 Q10 K4 K16 K10\n\n"},
  });
  EXPECT_EQ(engine->game().toMove(), WHITE);
}

TEST_F(GtpEngineTest, PrintsgfWritesTheGameWithItsHandicap) {
  talk({{"komi 0.5", "=\n\n"},
        {"fixed_handicap 2", "= D4 Q16\n\n"},
        {"play w C3", "=\n\n"},
        {"play b pass", "=\n\n"}});
  const std::string r = engine->handle("printsgf");
  ASSERT_EQ(r.rfind("= \n(;", 0), 0u) << r;
  // Drops the 3 characters "= \n" in front and the 2 newlines at the end, hence the length less 5.
  const std::string sgf = r.substr(3, r.size() - 5);
  EXPECT_EQ(sgf.find("\n\n"), std::string::npos);  // no empty line ends the response early
  EXPECT_NE(sgf.find("KM[0.5]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("RU[Chinese]"), std::string::npos) << sgf;
  const SgfGame g = parseSgf(sgf);
  // Record coordinates count from the top left corner: D4 is column 3 and row index 15, written
  // "dp", and Q16 is "pd". The handicap stones are root setup and also come first in the entries,
  // before the moves.
  EXPECT_EQ(g.info.rootSetup, (std::vector<std::string>{"B[dp]", "B[pd]"}));
  EXPECT_EQ(g.entries, (std::vector<std::string>{"B[dp]", "B[pd]", "W[cq]", "B PASS"}));
  // Without a file name the record is the response; with one the response is empty and the record
  // goes to disk. "." names a folder, so opening it for writing fails.
  talk({{"printsgf game.sgf", "=\n\n"},
        {"printsgf .", "? cannot write file\n\n"},
        {"printsgf a b", "? syntax error\n\n"}});
  std::string written;
  ASSERT_TRUE(files::readText("game.sgf", written).ok());
  EXPECT_EQ(written, sgf + "\n");
}

// A player with fixed candidate scores.
class ScoringPlayer : public Player {
 public:
  // Returns a default GoMove, which is a pass; the candidates command needs just the scores below.
  GoMove choose(GoGame&, int) override { return {}; }
  std::vector<ScoredMove> candidates(GoGame& game, int) override {
    game.generator().regionFlags[0] = 0;  // the analysis must leave no trace
    std::vector<ScoredMove> s;
    // Twelve candidates along the top row, from A19 eastwards, with scores 0.5, -0.5 and so on.
    // That is two more than the command is expected to label.
    for (int k = 0; k < 12; k++) s.push_back({{k, 0}, 0.5 - k});
    return s;
  }
};

TEST_F(GtpEngineTest, AnalysisCommandsAnswerGoGuiGraphics) {
  const std::string list = engine->handle("gogui-analyze_commands");
  ASSERT_EQ(list.rfind("= ", 0), 0u);
  std::istringstream lines(list.substr(2));
  int listed = 0;
  for (std::string line; std::getline(lines, line) && !line.empty(); listed++) {
    // The command is the last part of a slash-separated line, so whatever stands before it does
    // not matter here.
    const std::string command = line.substr(line.rfind('/') + 1);
    // The ownership map is a board of numbers; the others are GoGui graphics.
    ASSERT_EQ(line.rfind(command == "workbench-ownership" ? "dboard/" : "gfx/", 0), 0u) << line;
    EXPECT_EQ(engine->handle("known_command " + command), "= true\n\n") << command;
  }
  EXPECT_EQ(listed, 5);
  talk({{"play b D4", "=\n\n"}, {"play w Q16", "=\n\n"}});
  const std::string field = engine->handle("workbench-influence");
  // Each point is followed by its value. The two stones hold 1.00 and -1.00, and K10 lies midway
  // between D4 and Q16, so their influence cancels to 0.00.
  EXPECT_EQ(field.rfind("= INFLUENCE A19 ", 0), 0u) << field.substr(0, 80);
  EXPECT_NE(field.find(" D4 1.00 "), std::string::npos);
  EXPECT_NE(field.find(" Q16 -1.00 "), std::string::npos);
  EXPECT_NE(field.find(" K10 0.00 "), std::string::npos);
  const std::string count = engine->handle("workbench-territory");
  int black = 0, white = 0;
  ASSERT_EQ(std::sscanf(count.c_str(), "= TEXT Black %d White %d", &black, &white), 2) << count;
  // Each point goes to one side or the other, so the two counts must add up to 19 * 19.
  EXPECT_EQ(black + white, 361);
  EXPECT_GT(black, 0);
  const std::string best = engine->handle("workbench-best_point b");
  EXPECT_EQ(best.rfind("= MARK ", 0), 0u) << best;
  EXPECT_NE(best.find("\nTEXT best point for Black "), std::string::npos) << best;
  EXPECT_EQ(engine->handle("workbench-best_point purple"), "? syntax error\n\n");
  EXPECT_EQ(engine->handle("workbench-candidates"),
            "= TEXT generator gives no candidate scores\n\n");

  // On a small board the graphics cover that board only.
  talk({{"boardsize 9", "=\n\n"}, {"play b E5", "=\n\n"}, {"play w C3", "=\n\n"}});
  const std::string small = engine->handle("workbench-influence");
  EXPECT_EQ(small.rfind("= INFLUENCE A9 ", 0), 0u) << small.substr(0, 40);
  EXPECT_NE(small.find(" E5 1.00 "), std::string::npos) << small;
  // Every value is printed with one decimal point, so counting the points counts the values: 9 * 9
  // = 81.
  EXPECT_EQ(std::count(small.begin(), small.end(), '.'), 81);
  EXPECT_EQ(small.find("A10"), std::string::npos);
  ASSERT_EQ(std::sscanf(engine->handle("workbench-territory").c_str(), "= TEXT Black %d White %d",
                        &black, &white),
            2);
  EXPECT_EQ(black + white, 81);
  const std::string mark = engine->handle("workbench-best_point w");
  GoMove m;
  // "= MARK " is 7 characters long and the vertex runs from there to the end of the line. For "=
  // MARK C7\n" the newline is at 9, which leaves 2 characters.
  ASSERT_TRUE(parseVertex(mark.substr(7, mark.find('\n') - 7), m, 9)) << mark;
  // Indices 0 and 8 are the edge lines of a 9 x 9 board, where a best point is not expected this
  // early.
  EXPECT_TRUE(m.a > 0 && m.a < 8 && m.b > 0 && m.b < 8) << mark;
  EXPECT_NE(engine->handle("printsgf").find("SZ[9]"), std::string::npos);

  GtpEngine scoring(std::make_unique<ScoringPlayer>(), rng, "scoring");
  EXPECT_EQ(scoring.handle("workbench-candidates w"),
            "= LABEL A19 0.5 B19 -0.5 C19 -1.5 D19 -2.5 E19 -3.5 F19 -4.5 G19 -5.5 H19 -6.5 "
            "J19 -7.5 K19 -8.5\nMARK A19\n\n");
  // candidates() cleared this flag in the game it was given, so a value of 1 shows the engine's
  // own game was untouched. The cast is needed because game() hands out a const reference and
  // generator() is not const.
  EXPECT_EQ(const_cast<GoGame&>(scoring.game()).generator().regionFlags[0], 1);
}

TEST_F(GtpEngineTest, LoadsgfPlaysTheRecordUpToAMoveNumber) {
  // The root's setup stones count as entries and are placed as setup: undo leaves them.
  ASSERT_TRUE(
      files::writeText("g.sgf", "(;GM[1]FF[4]SZ[19]AB[dd][pp];W[dp];B[pd];W[];B[qq])").ok());
  ASSERT_TRUE(files::writeText("nine.sgf", "(;GM[1]FF[4]SZ[9]KM[5.5];B[cc])").ok());
  ASSERT_TRUE(files::writeText("seven.sgf", "(;GM[1]FF[4]SZ[7];B[cc])").ok());
  ASSERT_TRUE(files::writeText("bad.sgf", "(;GM[1]FF[4]SZ[19];B[dd];W[dd])").ok());
  // The entries are the two setup stones, W, B, a white pass and B. The whole record leaves four
  // black stones and one white: 4 - 1 = B+3 without komi. A number N stops before entry N, so 3
  // keeps the setup stones alone and Black owns all 361 points.
  talk({
      {"loadsgf g.sgf", "=\n\n"},
      {"final_score", "= B+3\n\n"},
      {"loadsgf g.sgf 3", "=\n\n"},
      {"final_score", "= B+361\n\n"},
  });
  EXPECT_EQ(engine->game().toMove(), WHITE);
  // No entry after the setup was played, so there is neither a move to count nor one to undo.
  EXPECT_EQ(engine->game().moveCount(), 0);
  EXPECT_EQ(engine->handle("undo"), "? cannot undo\n\n");
  talk({
      {"loadsgf seven.sgf", "? cannot load file\n\n"},
      {"loadsgf missing.sgf", "? cannot load file\n\n"},
      {"loadsgf bad.sgf", "? cannot load file\n\n"},
      {"loadsgf", "? syntax error\n\n"},
      {"loadsgf g.sgf x", "? syntax error\n\n"},
      {"loadsgf .", "? cannot load file\n\n"},
  });
  // A failed load keeps the game as it was.
  EXPECT_EQ(engine->game().size(), 19);
  EXPECT_EQ(engine->handle("final_score"), "= B+361\n\n");
  // A record of another playable size is played on its board, with its komi.
  talk({{"loadsgf nine.sgf", "=\n\n"}});
  EXPECT_EQ(engine->game().size(), 9);
  EXPECT_EQ(engine->game().moveCount(), 1);
  // The komi comes from the record's KM property and takes effect together with the board.
  EXPECT_EQ(engine->komi(), 5.5);
}

// Setup nodes after the root (AB, AW, AE amid the moves) set the position up; they are
// not moves: their stones are not played in turn, their emptied points are emptied, and
// undo stops at them.
TEST_F(GtpEngineTest, LoadsgfPlacesTheSetupNodesAfterTheRoot) {
  ASSERT_TRUE(files::writeText("setup.sgf",
                               "(;GM[1]FF[4]SZ[9]AB[cc];W[gg];B[cg]AE[cc];AW[ee][ff]AE[gg]"
                               ";B[dd])")
                  .ok());
  // Takes record coordinates, column then row from the top. It asks the engine for its game at
  // each call, so it remains usable after another loadsgf.
  auto at = [this](const char* point) {
    return engine->game().points()[point[0] - 'a'][point[1] - 'a'];
  };
  talk({{"loadsgf setup.sgf", "=\n\n"}});
  struct Case {
    const char* point;
    uint8_t stone;
  } cases[] = {{"cc", EMPTY}, {"gg", EMPTY}, {"cg", BLACK},
               {"ee", WHITE}, {"ff", WHITE}, {"dd", BLACK}};
  for (const Case& c : cases) EXPECT_EQ(at(c.point), c.stone) << c.point;
  // W[gg] and B[cg] were played before the setup, which absorbs them into the starting position;
  // the count begins again after it.
  EXPECT_EQ(engine->game().moveCount(), 1) << "only B[dd] is a move";
  EXPECT_EQ(engine->game().toMove(), WHITE);
  const std::string sgf = engine->handle("printsgf");
  // The position after the setup is written as setup stones, so the record can be read back
  // without the moves that led to it.
  EXPECT_NE(sgf.find("AW[ee][ff]"), std::string::npos) << sgf;
  EXPECT_EQ(sgf.find("gg"), std::string::npos) << "the emptied stone is gone: " << sgf;
  EXPECT_EQ(engine->handle("undo"), "=\n\n");
  EXPECT_EQ(engine->handle("undo"), "? cannot undo\n\n") << "not past the setup";
  EXPECT_EQ(at("ee"), WHITE);

  // Entries 1 .. 3 (the root's stone counted) stop before the setup nodes.
  talk({{"loadsgf setup.sgf 4", "=\n\n"}});
  // cc is still black although its AE stands in the same node as B[cg]: the cut falls right after
  // that move, which is entry 3.
  EXPECT_EQ(at("cc"), BLACK);
  EXPECT_EQ(at("gg"), WHITE);
  EXPECT_EQ(at("ee"), EMPTY);
  // A setup stone on a point still held is refused, and the game stays as it was.
  ASSERT_TRUE(files::writeText("held.sgf", "(;GM[1]FF[4]SZ[9];B[cc];AW[cc])").ok());
  talk({{"loadsgf held.sgf", "? cannot load file\n\n"}});
  EXPECT_EQ(at("cc"), BLACK);
}

// Plays a whole game by genmove for both colours and checks every answer.
void selfPlay(GtpEngine& engine, int& moves, int size = 19) {
  // boardsize also clears the board, so the engine and the replay start level. The move count goes
  // out through a reference because a function that uses ASSERT must return void.
  ASSERT_EQ(engine.handle("boardsize " + std::to_string(size)), "=\n\n");
  GoGame replay(size);
  int passes = 0;
  moves = 0;
  // The limit of 5000 keeps a game that never settles from hanging the test; reaching it fails the
  // check for two passes at the end. Passes count as moves too.
  for (int color = BLACK; passes < 2 && moves < 5000; color = otherColor(color), moves++) {
    const std::string r = engine.handle(color == BLACK ? "genmove b" : "genmove w");
    ASSERT_EQ(r.rfind("= ", 0), 0u) << r;
    GoMove m;
    // Cuts "= " and the two newlines: "= D4\n\n" has 6 characters and leaves 2. An answer such as
    // "resign" is not a vertex and fails here.
    ASSERT_TRUE(parseVertex(r.substr(2, r.size() - 4), m, size)) << r;
    ASSERT_EQ(replay.play(color, m), MoveRefusal::None) << r;
    passes = m.isPass() ? passes + 1 : 0;
    // Compares the complete arrays after each move, so a capture handled differently shows up at
    // the move that caused it and not at the end of the game.
    ASSERT_EQ(std::memcmp(replay.points(), engine.game().points(), sizeof replay.points()), 0);
    std::string why;
    ASSERT_TRUE(engine.game().board().checkConsistency(&why)) << why;
  }
  EXPECT_EQ(passes, 2) << moves;
}

TEST_F(GtpEngineTest, EveryPlayerPlaysLegalGamesToTwoPasses) {
  int moves = 0;
  selfPlay(*engine, moves);
  EXPECT_GT(moves, 50);
  GtpEngine random(std::make_unique<RandomPlayer>(rng), rng, "random");
  selfPlay(random, moves);
  EXPECT_GT(moves, 200);
}

// The smaller boards: every move on the board in play, the game to two passes.
TEST_F(GtpEngineTest, EveryPlayerPlaysTheSmallerBoards) {
  // The random player must outlast half the points: 81 / 2 = 40 moves on 9 x 9 and 169 / 2 = 84 on
  // 13 x 13.
  for (int size : {9, 13}) {
    int moves = 0;
    selfPlay(*engine, moves, size);
    EXPECT_GT(moves, 10) << size;
    GtpEngine random(std::make_unique<RandomPlayer>(rng), rng, "random");
    selfPlay(random, moves, size);
    EXPECT_GT(moves, size * size / 2) << size;
  }
  // The proposal's statistics are of 19 x 19 positions.
  GtpEngine proposal(std::make_unique<ProposalPlayer>(), rng, "proposal");
  EXPECT_EQ(proposal.handle("boardsize 9"), "? unacceptable size\n\n");
  EXPECT_EQ(proposal.handle("boardsize 19"), "=\n\n");
}

// J9 is the top right corner here, with H9 and J8 as its two neighbours, so White's second stone
// captures it. K9 and A10 are off this board and are refused as vertices, not as illegal moves.
TEST_F(GtpEngineTest, SmallBoardVerticesHandicapsAndBoard) {
  talk({
      {"boardsize 9", "=\n\n"},
      {"play b J9", "=\n\n"},
      {"play w K9", "? syntax error\n\n"},
      {"play w A10", "? syntax error\n\n"},
      {"play w H9", "=\n\n"},
      {"play w J8", "=\n\n"},  // takes J9 in the corner
      {"final_status_list dead", "=\n\n"},
      {"workbench-territory", "= TEXT Black 0 White 81\n\n"},  // only White has stones
      {"clear_board", "=\n\n"},
      {"fixed_handicap 9", "= C3 G7 C7 G3 C5 G5 E3 E7 E5\n\n"},
      {"boardsize 13", "=\n\n"},
      {"fixed_handicap 4", "= D4 K10 D10 K4\n\n"},
      {"fixed_handicap 5", "? board not empty\n\n"},
      {"boardsize 13", "=\n\n"},
      {"fixed_handicap 5", "= D4 K10 D10 K4 G7\n\n"},
  });
  // The capture on the first 9 x 9 board is gone from the count, because boardsize starts a new
  // game.
  EXPECT_EQ(engine->game().captures(BLACK), 0);
  const std::string board = engine->handle("showboard");
  EXPECT_NE(board.find("   A B C D E F G H J K L M N\n13 "), std::string::npos) << board;
  EXPECT_EQ(board.find(" O "), std::string::npos) << board;
  engine->handle("boardsize 9");
  engine->handle("play b J9");
  engine->handle("play w H9");
  engine->handle("play w J8");
  // The argument is the colour of the stones taken, not the side that took them.
  EXPECT_EQ(engine->game().captures(BLACK), 1);
  EXPECT_EQ(engine->game().points()[8][0], EMPTY);
  const std::string map = engine->handle("workbench-ownership");
  // Nine rows need 8 newlines between them, and the end of the response adds 2.
  EXPECT_EQ(std::count(map.begin(), map.end(), '\n'), 9 - 1 + 2) << map;
}

TEST_F(GtpEngineTest, RegGenmoveLeavesTheGameAlone) {
  talk({{"play b D4", "=\n\n"},
        {"genmove purple", "? syntax error\n\n"},
        {"genmove", "? syntax error\n\n"}});
  const std::string r = engine->handle("reg_genmove w");
  ASSERT_EQ(r.rfind("= ", 0), 0u);
  EXPECT_EQ(engine->game().moveCount(), 1);
  // Bound once and read again after genmove and undo: undo has to restore the state in this same
  // object.
  const MoveGenerator& g = const_cast<GoGame&>(engine->game()).generator();
  EXPECT_EQ(g.regionFlags[0], 1);  // no corner was used up by the trial
  // genmove then undo brings the generator's state back as well.
  engine->handle("genmove w");
  engine->handle("undo");
  EXPECT_EQ(engine->game().moveCount(), 1);
  EXPECT_EQ(g.regionFlags[0], 1);
}

// An overlong line is answered once, without an id, and its remainder is not read as another
// command. The zero byte is dropped while 0xff stays and makes an unknown command. The last line
// lacks a newline and must be answered all the same.
TEST(GtpReader, OverlongLinesGetAnAnswerAndTheEndOfInputEndsCleanly) {
  const std::string input = "1 name\n" + std::string(GtpEngine::kMaxLine + 10, 'a') + "\n2 name\n" +
                            std::string("\0\xff\n", 3) + "3 name";
  // fmemopen takes a writable buffer, hence the copy of the constant input.
  std::vector<char> in(input.begin(), input.end());
  char out[4096] = {};
  std::FILE* fin = fmemopen(in.data(), in.size(), "r");
  std::FILE* fout = fmemopen(out, sizeof out, "w");
  Rng rng;
  GtpEngine engine(std::make_unique<RandomPlayer>(rng), rng, "random");
  EXPECT_EQ(runGtp(fin, fout, engine), 0);
  // Closing flushes the stream into the array, so the comparison has to come after it. The array
  // starts zeroed and is larger than the output, which keeps it a proper string.
  std::fclose(fin);
  std::fclose(fout);
  EXPECT_STREQ(
      out,
      "=1 Workbench\n\n? line too long\n\n=2 Workbench\n\n? unknown command\n\n=3 Workbench\n\n");
}

// The second command is already in the stream but must stay unanswered: the expected output ends
// with the reply to quit.
TEST(GtpReader, QuitStopsReading) {
  char in[] = "quit\nname\n";
  char out[256] = {};
  std::FILE* fin = fmemopen(in, std::strlen(in), "r");
  std::FILE* fout = fmemopen(out, sizeof out, "w");
  Rng rng;
  GtpEngine engine(std::make_unique<RandomPlayer>(rng), rng, "random");
  EXPECT_EQ(runGtp(fin, fout, engine), 0);
  std::fclose(fin);
  std::fclose(fout);
  EXPECT_STREQ(out, "=\n\n");
}

}  // namespace
}  // namespace wb
