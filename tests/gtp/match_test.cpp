/*
 * Tests the match runner from its parts up to whole matches: command splitting, pairing of answers
 * with commands, options, statistics and the result table first, then runMatch with real child
 * processes. The whole-match tests share a fixture that builds options, captures both output
 * streams and keeps the summary of the latest run. Results are read back from the table and the
 * game records on disk, and the moves are replayed under the board rules. Fake engines with set
 * delays, answers and silences bring about time losses, late replies and illegal moves, so those
 * tests depend on real seconds passing.
 */
#include "gtp/match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/version.h"
#include "gtp/engine_process.h"
#include "gtp/position_judge.h"
#include "records/sgf.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// Both program paths are macros that must be defined when this is compiled; the matches start
// these programs as separate processes.
const std::string kEngine = WORKBENCH_GTP;
const std::string kFake = FAKE_ENGINE;

// The read status is dropped on purpose: a file that cannot be read shows up as a failure in the
// check that uses the text.
std::string readAll(const std::string& path) {
  std::string text;
  (void)files::readText(path, text);
  return text;
}

// Quotes and backslashes group words as in a shell, but ';', '$', '`', '|' and '>' are ordinary
// characters. An unclosed quote or a command without words is refused.
TEST(MatchCommandSplit, WordsQuotesAndNoShell) {
  struct Case {
    const char* command;
    std::vector<std::string> words;  // empty: refused
  };
  const Case cases[] = {
      {"gnugo --mode gtp --level 0", {"gnugo", "--mode", "gtp", "--level", "0"}},
      {"  a\tb  ", {"a", "b"}},
      {"prog 'two words' \"say \\\"hi\\\"\"", {"prog", "two words", "say \"hi\""}},
      {"prog a\\ b", {"prog", "a b"}},
      {"prog; rm -rf x", {"prog;", "rm", "-rf", "x"}},
      {"prog $(id) `id` | cat > f", {"prog", "$(id)", "`id`", "|", "cat", ">", "f"}},
      {"prog 'open", {}},
      {"prog \"open", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_EQ(splitCommand(c.command, words, error), !c.words.empty()) << c.command;
    if (!c.words.empty()) {
      EXPECT_EQ(words, c.words) << c.command;
    }
  }
}

TEST(EngineExchange, PairsEachAnswerWithItsCommand) {
  // Each step: 's' sends a command, 'g' gives up its wait, anything else is engine
  // output; `answers` lists what each send ends with (empty while waiting).
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> answers;  // text of each Answer; "!" for Broken
    int late;
  };
  // Commands are numbered from 1 in the order sent. In "late by id" command 1 is given up, so "=1
  // old" is dropped and counted as late while "=2 new" answers the second. Without ids the order
  // of the answers has to decide, and the first one goes to the command given up. An id that was
  // never sent, or text with no '=' or '?', breaks the exchange.
  const Case cases[] = {
      {"in order", {"s", "=1 a\n\n", "s", "=2 b\n\n"}, {"a", "b"}, 0},
      {"late by id", {"s", "g", "s", "=1 old\n\n=2 new\n\n"}, {"new"}, 1},
      {"late without ids", {"s", "g", "s", "= old\n\n= new\n\n"}, {"new"}, 1},
      {"late after the next",
       {"s", "g", "s", "=2 new\n\n", "s", "=1 old\n\n=3 x\n\n"},
       {"new", "x"},
       1},
      {"in pieces", {"s", "=1 a\r\n", "b\r\n", "\n"}, {"a\nb"}, 0},
      {"failure", {"s", "?1 no\n\n"}, {"no"}, 0},
      {"wrong id", {"s", "=7 a\n\n"}, {"!"}, 0},
      {"not a response", {"s", "hello\n\n"}, {"!"}, 0},
  };
  for (const Case& c : cases) {
    GtpExchange x;
    // No stream for the notes, so the discarded answers are counted but not reported.
    x.setNotes(nullptr, "e");
    std::vector<std::string> got;
    for (const std::string& step : c.steps) {
      if (step == "s") {
        (void)x.begin("cmd");
        continue;
      }
      if (step == "g") {
        x.giveUp();
        continue;
      }
      x.feed(step.data(), step.size());
      GtpResponse r;
      std::string why;
      // Called once for each piece of output. When a late answer and the wanted one arrive
      // together, this single call has to skip the first and return the second.
      const GtpExchange::Step s = x.next(r, why);
      // Wait records nothing, so the "in pieces" case gives one answer although three pieces are
      // fed.
      if (s != GtpExchange::Step::Wait)
        got.push_back(s == GtpExchange::Step::Broken ? "!" : r.text);
    }
    EXPECT_EQ(got, c.answers) << c.name;
    EXPECT_EQ(x.lateAnswers(), c.late) << c.name;
  }
}

TEST(MatchOptions, ReadsTheMatchToolsOptionsAndRefusesBadOnes) {
  MatchOptions o;
  std::ostringstream out, err;
  // An empty optional means the options are good and the match may go on; a number is the exit
  // status to end with, 2 for a usage error.
  ASSERT_EQ(parseMatchOptions({"-merge", "a.dat", "b.dat", "-sgffile", "m"}, o, out, err),
            std::nullopt)
      << err.str();
  EXPECT_TRUE(o.merging);
  EXPECT_EQ(o.merge, (std::vector<std::string>{"a.dat", "b.dat"}));
  // Starts again from the defaults; otherwise the merge settings of the first call would still be
  // set.
  o = {};
  ASSERT_EQ(parseMatchOptions(
                {"-black", "a b",         "-white", "c",        "-games",    "10",    "-alternate",
                 "-komi",  "0.5",         "-size",  "19",       "-maxmoves", "300",   "-referee",
                 "r",      "-sgffile",    "out/m",  "-threads", "2",         "-time", "60",
                 "-force", "-first-game", "30",     "-seed",    "4"},
                o, out, err),
            std::nullopt)
      << err.str();
  EXPECT_EQ(o.black, "a b");
  EXPECT_EQ(o.games, 10);
  EXPECT_TRUE(o.alternate && o.force);
  EXPECT_EQ(o.komi, 0.5);
  EXPECT_EQ(o.maxMoves, 300);
  EXPECT_EQ(o.threads, 2);
  EXPECT_EQ(o.timeSeconds, 60);
  EXPECT_EQ(o.sgfPrefix, "out/m");
  EXPECT_EQ(o.firstGame, 30);
  EXPECT_EQ(o.seed, 4u);
  // Besides plain syntax errors these cover limits that are easy to lose: board sizes other than
  // 9, 13 and 19, a komi that is not finite, a negative time, a last game number that is too high,
  // a merge without tables and a stray word after valid options.
  const std::vector<std::vector<std::string>> bad = {
      {"-black", "a"},
      {"-black", "a", "-white"},
      {"-black", "a", "-white", "b", "-games", "0"},
      {"-black", "a", "-white", "b", "-games", "ten"},
      {"-black", "a", "-white", "b", "-komi", "inf"},
      {"-black", "a", "-white", "b", "-threads", "-1"},
      {"-black", "a", "-white", "b", "-verbose"},
      {"-black", "a", "-white", "b", "-size", "10"},
      {"-black", "a", "-white", "b", "-size", "21"},
      {"-black", "a", "-white", "b", "-size", "7"},
      {"-black", "a", "-white", "b", "-komi", "nan"},
      {"-black", "a", "-white", "b", "-time", "-1"},
      {"-black", "a", "-white", "b", "-first-game", "999999", "-games", "2"},
      {"-black", "a", "-white", "b", "-seed", "x"},
      {"-merge", "-sgffile", "m"},
      {"-black", "a", "-white", "b", "stray.dat"},
  };
  // Each list gets its own options and error stream, so nothing left by one refusal can help the
  // next to pass.
  for (const auto& args : bad) {
    MatchOptions x;
    std::ostringstream badErr;
    EXPECT_EQ(parseMatchOptions(args, x, out, badErr), 2) << args.back();
    EXPECT_NE(badErr.str().find("workbench-match: "), std::string::npos) << badErr.str();
  }
}

// 5 wins of 10 give an interval even about 0.5. With 20 of 20 the lower bound is n / (n + z^2) =
// 20 / 23.84 = 0.8389 for z = 1.96. A score of 0.75 is odds of 3 to 1, and 400 * log10(3) =
// 190.85.
TEST(MatchStatistics, WilsonIntervalEloAndScores) {
  const Interval half = wilson(5, 10);
  EXPECT_NEAR(half.low, 0.2366, 1e-4);
  EXPECT_NEAR(half.high, 0.7634, 1e-4);
  const Interval all = wilson(20, 20);
  EXPECT_NEAR(all.low, 0.8389, 1e-4);
  // Compared exactly, not nearly: eloOf(1.0) is infinite, and a bound that rounding left just off
  // 1 would give a finite or meaningless Elo.
  EXPECT_EQ(all.high, 1.0);
  EXPECT_NEAR(eloOf(0.75), 190.85, 0.01);
  EXPECT_EQ(eloOf(0.5), 0.0);
  EXPECT_TRUE(std::isinf(eloOf(1.0)) && eloOf(1.0) > 0);
  EXPECT_EQ(wilson(0, 3).low, 0.0);
  EXPECT_EQ(wilson(3, 3).high, 1.0);
  struct Case {
    const char* result;
    int number;
    bool alternate;
    double first;
  };
  // With alternating colours the first engine is White in odd games, so B+R in game 1 scores 0 for
  // it and W+T scores 1. Without them it is Black throughout, and W+F scores 0. A draw counts
  // half, and -1 marks a game without a usable result.
  const Case cases[] = {{"B+3.5", 0, true, 1}, {"B+R", 1, true, 0}, {"W+T", 1, true, 1},
                        {"W+F", 1, false, 0},  {"0", 4, true, 0.5}, {"?", 0, false, -1}};
  for (const Case& c : cases) {
    GameRow r;
    r.number = c.number;
    r.result = c.result;
    EXPECT_EQ(firstEngineScore(r, c.alternate), c.first) << c.result << " " << c.number;
  }
}

TEST(MatchStatistics, EloBoundsAtNoOrAllWinsAreInfiniteOnOneSide) {
  struct Case {
    std::vector<const char*> results;  // the first engine plays Black throughout
    const char* elo;
  };
  // For 0 of 3 the upper bound is 3.84 / 6.84 = 0.56, which is an Elo of +43, while the lower
  // bound is a score of 0 and so minus infinity. Three wins mirror this. One win in two gives
  // bounds near 0.095 and 0.905, hence -393 and +393.
  const Case cases[] = {
      {{"W+1", "W+2", "W+R"}, "Elo of first minus second: -inf [-inf, +43]"},
      {{"B+1", "B+2", "B+R"}, "Elo of first minus second: +inf [-43, +inf]"},
      {{"B+1", "W+2"}, "Elo of first minus second: +0 [-393, +393]"},
  };
  MatchOptions o;
  for (const Case& c : cases) {
    std::vector<GameRow> rows;
    for (const char* result : c.results) {
      GameRow r;
      // The row's index serves as its game number, so the numbers run from 0 as in a real table.
      r.number = static_cast<int>(rows.size());
      r.result = result;
      rows.push_back(r);
    }
    const std::string summary = matchSummary(rows, o, "a", "b");
    EXPECT_NE(summary.find(c.elo), std::string::npos) << summary;
  }
}

TEST(MatchTable, RowsSurviveTheFileAndBrokenLinesAreSkipped) {
  GameRow r;
  r.number = 12;
  r.black = "Workbench 1.0 generator";
  // Columns are separated by tabs, so a tab inside an engine's name has to become a space on
  // writing, or the row would split in the wrong place.
  r.white = "GNU\tGo 3.8";
  r.result = "W+R";
  r.moves = 211;
  r.cpuBlack = 1.25;
  // -1 has to come back as it is: a negative time is a value of its own and must not turn into 0.
  r.cpuWhite = -1;
  r.timeBlack = 2.5;
  r.timeWhite = 3;
  r.genBlack = 106;
  r.genWhite = 105;
  r.reason = "B resigned";
  r.error = "-";
  MatchOptions o;
  o.black = "x";
  o.white = "y";
  // Two bad lines follow the good one: the first begins like a row but has too few columns, the
  // second has no tab at all. parseDat passes over both without an error.
  const std::string text = datHeader(o) + datRow(r) + "13\tbroken\n" + "junk line\n";
  const std::vector<GameRow> rows = parseDat(text);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].number, 12);
  EXPECT_EQ(rows[0].white, "GNU Go 3.8");
  EXPECT_EQ(rows[0].result, "W+R");
  EXPECT_EQ(rows[0].moves, 211);
  EXPECT_EQ(rows[0].cpuBlack, 1.25);
  EXPECT_EQ(rows[0].cpuWhite, -1);
  EXPECT_EQ(rows[0].genWhite, 105);
  EXPECT_EQ(rows[0].reason, "B resigned");
}

// Files are named by relative prefixes such as "a" or "r", so the table is "a.dat" and the records
// "a-0.sgf", "a-1.sgf" in the current folder.
class MatchRunTest : public WorkDirTest {
 protected:
  MatchOptions options(const std::string& prefix, int games) {
    MatchOptions o;
    // Fixed seeds make a run repeatable. Colours alternate, so "black" means the first engine: it
    // plays White in game 1.
    o.black = kEngine + " --player generator --seed 11";
    o.white = kEngine + " --player random --seed 12";
    o.games = games;
    o.alternate = true;
    o.sgfPrefix = prefix;
    o.maxMoves = 600;
    return o;
  }
  int run(const MatchOptions& o, std::string* progress = nullptr) {
    // One byte less than the array is given to each stream, so the last byte stays zero and the
    // text can be read as a string. Output beyond that size is cut off.
    char out[8192] = {}, err[8192] = {};
    std::FILE* fout = fmemopen(out, sizeof out - 1, "w");
    std::FILE* ferr = fmemopen(err, sizeof err - 1, "w");
    const int status = runMatch(o, fout, ferr);
    std::fclose(fout);
    std::fclose(ferr);
    // Each run replaces the summary; a test that wants to compare two has to copy the first.
    summary = out;
    if (progress) *progress = err;
    return status;
  }
  std::string summary;
};

// Every move of the record is legal under the board rules, and a game that ended by
// two passes carries the area count of its last position as its result.
void checkRecord(const std::string& path, const GameRow& row, double komi, int size = 19) {
  const std::string text = readAll(path);
  EXPECT_NE(text.find("SZ[" + std::to_string(size) + "]"), std::string::npos) << text;
  // The reader takes 19 x 19 files only: a smaller record is read as one of that size.
  std::string as19 = text;
  // The length covers "SZ[", the digits and "]": 5 characters for 9 and 6 for 19. The changed text
  // goes to a second file, so the record itself remains as the match wrote it.
  as19.replace(as19.find("SZ["), 3 + std::to_string(size).size() + 1, "SZ[19]");
  ASSERT_TRUE(files::writeText(path + ".19", as19).ok());
  const SgfGame g = readSgfFile(path + ".19");
  ASSERT_EQ(g.outcome, SgfGame::Outcome::Complete) << path << g.message;
  // This board has the true size, although the reader was told 19.
  GoGame replay(size);
  for (const std::string& e : g.entries) {
    const int color = parseColor(e.substr(0, 1));
    GoMove m;
    // A played move such as "B[dd]" has 5 characters. "B PASS" has 6 and leaves the default
    // GoMove, which is a pass.
    if (e.size() == 5) m = {e[2] - 'a', e[3] - 'a'};
    ASSERT_EQ(replay.play(color, m), MoveRefusal::None) << path << " " << e;
  }
  EXPECT_EQ(static_cast<int>(g.entries.size()), row.moves);
  EXPECT_EQ(g.result, row.result);
  EXPECT_EQ(g.playerBlack, row.black);
  EXPECT_EQ(g.playerWhite, row.white);
  // Games that ended in another way, by resignation or the move limit for instance, are checked
  // for legal moves and matching fields only.
  if (row.reason.rfind("two passes", 0) == 0) {
    EXPECT_EQ(row.reason, "two passes, scored by the dead-stone count");
    // Scores the replayed position independently, so the result in the table has to follow from
    // the moves in the record.
    EXPECT_EQ(row.result, scoreText(judgePosition(replay).score(komi)));
    EXPECT_NE(readAll(path).find("scored by the dead-stone count"), std::string::npos);
  }
}

TEST_F(MatchRunTest, OwnEnginesPlayReproducibleLegalGamesAndResume) {
  const MatchOptions a = options("a", 2);
  ASSERT_EQ(run(a), 0) << summary;
  ASSERT_EQ(run(options("b", 2)), 0);
  // Two runs with the same seeds must write identical records, byte for byte.
  for (int n = 0; n < 2; n++) {
    const std::string name = "-" + std::to_string(n) + ".sgf";
    EXPECT_EQ(readAll("a" + name), readAll("b" + name));
  }
  const std::vector<GameRow> rows = parseDat(readAll("a.dat"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].black, std::string("Workbench ") + kVersion + " generator");
  // In game 1 the colours are swapped, so the second engine's name stands in the black column.
  EXPECT_EQ(rows[1].black, std::string("Workbench ") + kVersion + " random");
  for (const GameRow& r : rows) {
    checkRecord("a-" + std::to_string(r.number) + ".sgf", r, a.komi);
    EXPECT_GT(r.genBlack + r.genWhite, 0);
    EXPECT_GE(r.cpuBlack, 0);
  }
  const std::string sgf = readAll("a-0.sgf");
  EXPECT_NE(sgf.find("KM[6.5]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("RU[Chinese]"), std::string::npos) << sgf;
  const size_t date = sgf.find("DT[");
  ASSERT_NE(date, std::string::npos) << sgf;
  // In "DT[YYYY-MM-DD]" the year starts 3 characters in, which puts the dashes at 7 and 10 and the
  // bracket at 13.
  EXPECT_EQ(sgf[date + 7], '-');
  EXPECT_EQ(sgf[date + 10], '-');
  EXPECT_EQ(sgf[date + 13], ']');
  EXPECT_NE(sgf.find("C[Game 0: "), std::string::npos) << sgf;
  EXPECT_NE(summary.find("games: 2 scored"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Elo of first minus second"), std::string::npos) << summary;

  // An interrupted run: game 1 is missing from the table and is played again alone.
  ASSERT_TRUE(files::writeText("a.dat", datHeader(a) + datRow(rows[0])).ok());
  std::filesystem::remove("a-1.sgf");
  // Both records are deleted although game 0 is still in the table. Which file comes back
  // afterwards shows which game was played.
  std::filesystem::remove("a-0.sgf");
  std::string progress;
  ASSERT_EQ(run(a, &progress), 0);
  EXPECT_NE(progress.find("resuming: 1 of 2"), std::string::npos) << progress;
  EXPECT_TRUE(std::filesystem::exists("a-1.sgf"));
  EXPECT_FALSE(std::filesystem::exists("a-0.sgf"));
  EXPECT_EQ(parseDat(readAll("a.dat")).size(), 2u);
  // -force plays everything again.
  MatchOptions forced = a;
  forced.force = true;
  ASSERT_EQ(run(forced, &progress), 0);
  EXPECT_EQ(progress.find("resuming"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("a-0.sgf"));
}

TEST_F(MatchRunTest, NineByNineGamesEndByTwoPasses) {
  MatchOptions o = options("nine", 2);
  o.size = 9;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("nine.dat"));
  ASSERT_EQ(rows.size(), 2u);
  for (const GameRow& r : rows) {
    EXPECT_EQ(r.reason, "two passes, scored by the dead-stone count");
    // Well below the limit of 600, so the games really came to an end and were not cut off.
    EXPECT_LT(r.moves, 300);
    checkRecord("nine-" + std::to_string(r.number) + ".sgf", r, o.komi, 9);
  }
  EXPECT_NE(readAll("nine.dat").find("size: 9"), std::string::npos);
}

TEST_F(MatchRunTest, RefereeScoresAndTwoThreadsPlayEveryGame) {
  MatchOptions o = options("r", 4);
  o.referee = kEngine;
  // Stopping after 40 moves leaves an unfinished position, so the result has to come from the
  // referee and not from two passes.
  o.maxMoves = 40;
  o.threads = 2;
  o.komi = 0.5;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("r.dat"));
  ASSERT_EQ(rows.size(), 4u);
  for (const GameRow& r : rows) {
    EXPECT_EQ(r.reason, "maxmoves, scored by the referee");
    EXPECT_EQ(r.moves, 40);
    // With two threads the rows stand in the order the games finished, so the record is found by
    // the row's number and not by its place.
    const SgfGame g = readSgfFile("r-" + std::to_string(r.number) + ".sgf");
    GoGame replay;
    // Takes the coordinates directly from each entry, which relies on there being no pass within
    // these 40 moves.
    for (const std::string& e : g.entries)
      ASSERT_EQ(replay.play(parseColor(e.substr(0, 1)), {e[2] - 'a', e[3] - 'a'}),
                MoveRefusal::None);
    // The referee is this engine: its count of the last position.
    EXPECT_EQ(r.result, scoreText(judgePosition(replay).score(o.komi)));
  }
}

TEST_F(MatchRunTest, AnIllegalMoveLosesTheGameWithItsReason) {
  // An engine that answers every genmove with A1.
  MatchOptions o = options("s", 1);
  o.black = kFake + " --name stubborn --answer genmove A1";
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("s.dat"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].result, "W+F");
  EXPECT_EQ(rows[0].reason, "B played the illegal move A1 (occupied)");
  // Black's first A1 and White's reply count; the second A1 is refused and is not a move of the
  // game.
  EXPECT_EQ(rows[0].moves, 2);
  EXPECT_EQ(readSgfFile("s-0.sgf").result, "W+F");
}

TEST_F(MatchRunTest, AnEngineThatThinksTooLongLosesOnTimeAndIsRestarted) {
  MatchOptions o = options("t", 2);
  // Each genmove takes 3 seconds against half a second for the whole game, so the first one
  // already loses. The A1 it would give comes too late to be played.
  o.black = kFake + " --delay genmove 3 --answer genmove A1";
  o.timeSeconds = 0.5;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("t.dat"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].result, "W+T");
  EXPECT_EQ(rows[0].reason, "B ran out of time");
  EXPECT_EQ(rows[0].moves, 0);
  // In game 1 the slow engine plays White and loses again, so it was started anew.
  EXPECT_EQ(rows[1].result, "B+T");
  // The other engine plays one move as Black before the slow one runs out of time, so this game
  // has one move where game 0 had none.
  EXPECT_EQ(rows[1].moves, 1);
}

TEST_F(MatchRunTest, LateAnswersAreDiscardedAndNeverTakenForTheNextCommand) {
  // The first cputime comes after the wait; the engine answers everything else at once.
  // With ids or without, both games end by two passes as they should.
  for (const char* ids : {"", " --no-ids"}) {
    // Each round gets its own prefix, "laten" or "latei"; with a shared one the second round would
    // find the first one's table and resume it.
    MatchOptions o = options(std::string("late") + (*ids ? "n" : "i"), 2);
    o.black = kFake + " --delay cputime 1.6 1" + ids;
    o.white = kFake;
    // The first cputime answer takes 1.6 seconds and the wait is 1 second, so the command is given
    // up while its answer is still on the way.
    o.replySeconds = 1;
    std::string progress;
    ASSERT_EQ(run(o, &progress), 0) << progress;
    const std::vector<GameRow> rows = parseDat(readAll(o.sgfPrefix + ".dat"));
    ASSERT_EQ(rows.size(), 2u) << ids;
    for (const GameRow& r : rows) {
      // Both fakes pass at once. The empty board leaves just the komi, and the game has two moves.
      EXPECT_EQ(r.result, "W+6.5") << ids << " " << r.reason;
      EXPECT_EQ(r.reason, "two passes, scored by the dead-stone count") << ids;
      EXPECT_EQ(r.moves, 2) << ids;
    }
    EXPECT_NE(progress.find("late answer to 'cputime' discarded"), std::string::npos) << progress;
  }
}

TEST_F(MatchRunTest, ARefereeThatScoresLateIsCountedByAreaOnceAndThenHeard) {
  MatchOptions o = options("ref", 2);
  o.black = kFake;
  o.white = kFake;
  o.referee = kFake + " --delay final_score 2.3 1";  // waited for 2 s
  o.replySeconds = 1;
  std::string progress;
  // A late referee is no failure of the match: the run ends with status 0 and the first game is
  // scored by the dead-stone count.
  ASSERT_EQ(run(o, &progress), 0) << progress;
  const std::vector<GameRow> rows = parseDat(readAll("ref.dat"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].reason, "two passes, scored by the dead-stone count");
  // The row keeps the reason for the fallback, although the game has a valid result.
  EXPECT_EQ(rows[0].error, "fake 1: final_score: time limit");
  // The second final_score is answered in time with the fake's own B+100. Had the late answer been
  // taken for this one, or the referee been dropped, the reason would differ or the exchange would
  // have broken.
  EXPECT_EQ(rows[1].result, "B+100");
  EXPECT_EQ(rows[1].reason, "two passes, scored by the referee");
  EXPECT_NE(progress.find("late answer to 'final_score' discarded"), std::string::npos) << progress;
}

TEST_F(MatchRunTest, TheClockBoundsStartUpAndReachesTheEngineBeforeEveryMove) {
  // An engine that never tells its name is given up within the time.
  MatchOptions mute = options("mute", 1);
  mute.black = kFake + " --silent name";
  mute.timeSeconds = 0.5;
  std::string progress;
  // With no game playable, the exit status is 1 and not a lost game for the silent engine.
  EXPECT_EQ(run(mute, &progress), 1);
  EXPECT_NE(progress.find("cannot start"), std::string::npos) << progress;
  EXPECT_NE(progress.find("time limit"), std::string::npos) << progress;

  // A fake Black that refuses a genmove not preceded by time_left, against our engine.
  MatchOptions o = options("clock", 1);
  o.black = kFake + " --need-time-left --log black.log";
  o.white += " --play-out";  // no pass of its own after the fake's passes
  o.maxMoves = 16;
  o.timeSeconds = 30;
  ASSERT_EQ(run(o, &progress), 0) << progress;
  const std::vector<GameRow> rows = parseDat(readAll("clock.dat"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].reason, "maxmoves, scored by the dead-stone count") << rows[0].error;
  // Of 16 moves Black makes every second one, which is 8.
  EXPECT_EQ(rows[0].genBlack, 8);
  // Each genmove comes right after a time_left for its colour; time_settings first.
  std::vector<std::string> lines;
  std::istringstream log(readAll("black.log"));
  // Drops what comes before the first space in each logged line. A line without a space is kept
  // whole, since npos + 1 wraps round to 0.
  for (std::string line; std::getline(log, line);) lines.push_back(line.substr(line.find(' ') + 1));
  const auto settings = std::find(lines.begin(), lines.end(), "time_settings 30 0 0");
  ASSERT_NE(settings, lines.end());
  int genmoves = 0;
  for (size_t k = 0; k < lines.size(); k++) {
    if (lines[k] != "genmove black") continue;
    genmoves++;
    ASSERT_GT(k, 0u);
    // The line directly before is checked, so a time_left sent once or for the other colour would
    // fail.
    EXPECT_EQ(lines[k - 1].rfind("time_left black ", 0), 0u) << lines[k - 1];
    EXPECT_LT(settings - lines.begin(), static_cast<long>(k));
  }
  EXPECT_EQ(genmoves, 8);
}

TEST_F(MatchRunTest, ResumeRefusesAnotherMatchsTableAndAppendsToItsOwn) {
  MatchOptions o = options("res", 3);
  o.black = kFake + " --name one";
  o.white = kFake + " --name two";
  o.games = 2;
  ASSERT_EQ(run(o), 0);
  const std::string before = readAll("res.dat");
  struct Case {
    const char* field;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(MatchOptions&);
  };
  // Each case changes one setting that decides what the match is. A resume under different
  // settings must stop with status 1, name that setting and leave the table byte for byte as it
  // was.
  const Case cases[] = {
      {"black", [](MatchOptions& x) { x.black += " --name three"; }},
      {"white", [](MatchOptions& x) { x.white = x.black; }},
      {"games", [](MatchOptions& x) { x.games = 3; }},
      {"komi", [](MatchOptions& x) { x.komi = 0.5; }},
      {"alternate", [](MatchOptions& x) { x.alternate = false; }},
      {"referee", [](MatchOptions& x) { x.referee = x.black; }},
      {"maxmoves", [](MatchOptions& x) { x.maxMoves = 7; }},
  };
  for (const Case& c : cases) {
    MatchOptions other = o;
    c.change(other);
    std::string progress;
    EXPECT_EQ(run(other, &progress), 1) << c.field;
    EXPECT_NE(progress.find("its " + std::string(c.field) + " is"), std::string::npos) << progress;
    EXPECT_EQ(readAll("res.dat"), before) << c.field;
  }
  // A table written before the header named size, time, seed and first game resumes.
  const std::vector<GameRow> rows = parseDat(before);
  ASSERT_EQ(rows.size(), 2u);
  const std::string older =
      "# workbench-match\n# black: " + o.black + "\n# white: " + o.white +
      "\n# referee: -\n# games: 2 alternate  komi: 6.5  maxmoves: 600\n#GAME\n";
  // Only game 0 is in the table, so the run has one game left to play and the total must come back
  // to 2.
  ASSERT_TRUE(files::writeText("res.dat", older + datRow(rows[0])).ok());
  std::string resumed;
  ASSERT_EQ(run(o, &resumed), 0) << resumed;
  EXPECT_NE(resumed.find("resuming: 1 of 2"), std::string::npos) << resumed;
  EXPECT_EQ(parseDat(readAll("res.dat")).size(), 2u);

  // A row that cannot be read stops the run with its line number; nothing is lost.
  ASSERT_TRUE(files::writeText("res.dat", before + "2\tbroken row\n").ok());
  std::string progress;
  EXPECT_EQ(run(o, &progress), 1);
  // The number counts lines of the file: seven of header, two good rows and then the broken one at
  // 10. Another header line would move it.
  EXPECT_NE(progress.find("res.dat:10: cannot read the row"), std::string::npos) << progress;

  // A large table: every game but the last is in it, and the run plays that one alone,
  // appending its row to the table as it was.
  MatchOptions big = o;
  big.games = 20000;
  std::string table = datHeader(big);
  // Stops one short, so the numbers 0 to 19998 are present and 19999 is missing.
  for (int n = 0; n + 1 < big.games; n++) {
    GameRow r;
    r.number = n;
    r.black = r.white = "x";
    r.result = n % 3 ? "B+1" : "W+1";
    table += datRow(r);
  }
  ASSERT_TRUE(files::writeText("res.dat", table).ok());
  ASSERT_EQ(run(big, &progress), 0) << progress;
  EXPECT_NE(progress.find("resuming: 19999 of 20000"), std::string::npos) << progress;
  const std::string after = readAll("res.dat");
  // The old content must be an unchanged prefix of the new file: resuming appends and does not
  // write the table anew.
  EXPECT_EQ(after.substr(0, table.size()), table);
  EXPECT_EQ(parseDat(after).size(), 20000u);
  EXPECT_EQ(parseDat(after).back().number, 19999);
}

TEST_F(MatchRunTest, AResultThatCannotBeSavedMakesTheExitStatusNonZero) {
  MatchOptions o = options("nowhere/m", 1);
  o.black = o.white = kFake;
  std::string progress;
  // The folder "nowhere" does not exist, so the table itself cannot be opened.
  EXPECT_EQ(run(o, &progress), 1);
  EXPECT_NE(progress.find("cannot write nowhere/m.dat"), std::string::npos) << progress;
  // The table can be written but the record cannot: a folder is in its way.
  std::filesystem::create_directory("w-0.sgf");
  o.sgfPrefix = "w";
  EXPECT_EQ(run(o, &progress), 1);
  // The row is saved even though the record is not, so the result is kept while the status still
  // reports the loss.
  EXPECT_EQ(parseDat(readAll("w.dat")).size(), 1u);
  EXPECT_NE(progress.find("some results were not saved"), std::string::npos) << progress;
}

TEST_F(MatchRunTest, SlicesOfAMatchMergeIntoTheWholeRun) {
  MatchOptions whole = options("whole", 4);
  whole.black = kEngine + " --player random";
  whole.white = kEngine + " --player random";
  // With a match seed each game depends on its own number and not on what the process played
  // before. That lets a slice starting at game 2 repeat games 2 and 3 of the whole run.
  whole.seed = 5;
  whole.maxMoves = 60;
  whole.threads = 2;  // which process plays a game does not matter with -seed
  ASSERT_EQ(run(whole), 0) << summary;
  // Copied now, since the slice runs below overwrite the fixture's summary.
  const std::string wholeSummary = summary;
  for (const auto& [prefix, first] : {std::pair{"s1", 0}, std::pair{"s2", 2}}) {
    MatchOptions slice = whole;
    slice.sgfPrefix = prefix;
    slice.firstGame = first;
    slice.games = 2;
    slice.threads = 1;
    ASSERT_EQ(run(slice), 0) << summary;
  }
  MatchOptions merge;
  merge.merging = true;
  // Given out of order on purpose: the merged table has to come out sorted by game number.
  merge.merge = {"s2.dat", "s1.dat"};
  merge.sgfPrefix = "m";
  std::string progress;
  ASSERT_EQ(run(merge, &progress), 0) << progress;
  // The same games, move for move, and the same summary but for the speed line.
  const auto speedless = [](const std::string& text) {
    return text.substr(0, text.find("moves per second"));
  };
  EXPECT_EQ(speedless(summary), speedless(wholeSummary));
  DatTable merged, reference;
  std::string error;
  ASSERT_TRUE(readDatTable("m.dat", merged, error)) << error;
  ASSERT_TRUE(readDatTable("whole.dat", reference, error)) << error;
  EXPECT_EQ(headerDifference(merged.header, reference.header, false), "");
  ASSERT_EQ(merged.rows.size(), 4u);
  // The whole match ran on two threads, so its rows may be in finishing order. Merged rows are not
  // sorted here, as their order is part of the check.
  std::sort(reference.rows.begin(), reference.rows.end(),
            [](const GameRow& x, const GameRow& y) { return x.number < y.number; });
  for (size_t k = 0; k < 4; k++) {
    const GameRow& m = merged.rows[k];
    const GameRow& w = reference.rows[k];
    EXPECT_EQ(m.number, w.number);
    EXPECT_EQ(m.result, w.result) << m.number;
    EXPECT_EQ(m.moves, w.moves) << m.number;
    EXPECT_EQ(m.black, w.black) << m.number;
    EXPECT_EQ(m.reason, w.reason) << m.number;
    const std::string sgf = "-" + std::to_string(m.number) + ".sgf";
    // Games 0 and 1 come from the first slice, 2 and 3 from the second.
    EXPECT_EQ(readAll((m.number < 2 ? "s1" : "s2") + sgf), readAll("whole" + sgf)) << m.number;
  }

  // Overlapping games and another match's table are refused, and so is replacing a
  // table that is not one of the inputs.
  struct Refusal {
    std::vector<std::string> tables;
    const char* why;
  };
  MatchOptions other = whole;
  other.sgfPrefix = "k";
  other.komi = 0.5;
  other.games = 1;
  ASSERT_EQ(run(other), 0);
  // Games 0 and 1 are in both s1 and whole. The table k has a different komi, so it belongs to
  // another match even though its one game has a valid number.
  const Refusal refusals[] = {
      {{"s1.dat", "whole.dat"}, "is in both s1.dat and whole.dat:"},
      {{"s1.dat", "k.dat"}, "k.dat is not a slice of the match of s1.dat: its komi differs"},
      {{"s1.dat", "missing.dat"}, "cannot read missing.dat"},
  };
  for (const Refusal& r : refusals) {
    MatchOptions x;
    x.merging = true;
    x.merge = r.tables;
    EXPECT_EQ(run(x, &progress), 1) << r.why;
    EXPECT_NE(progress.find(r.why), std::string::npos) << progress;
  }
  MatchOptions over = merge;
  over.sgfPrefix = "whole";
  // whole.dat holds games of the same match, but it is not among the merged tables, so writing
  // over it is refused.
  EXPECT_EQ(run(over, &progress), 1);
  EXPECT_NE(progress.find("whole.dat exists"), std::string::npos) << progress;
}

// GNU Go is a peer only: the test runs when it is installed.
TEST_F(MatchRunTest, GnuGoPlaysOurEngineAndOpensTheRecords) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed (Debian gnugo)";
  // GNU Go's final_score takes some 25 s near an empty board: the referee's part is
  // left to the tests with our engine and a fake one as referee.
  MatchOptions o = options("g", 1);
  o.white = gnugo + " --mode gtp --level 0";
  o.maxMoves = 30;
  o.timeSeconds = 600;  // GNU Go hears time_settings and time_left
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("g.dat"));
  ASSERT_EQ(rows.size(), 1u);
  std::string load;
  for (const GameRow& r : rows) {
    // "-" stands for no error in the table.
    EXPECT_EQ(r.error, "-") << r.error;
    EXPECT_EQ(r.reason, "maxmoves, scored by the dead-stone count");
    checkRecord("g-" + std::to_string(r.number) + ".sgf", r, o.komi);
    load += "loadsgf g-" + std::to_string(r.number) + ".sgf\n";
  }
  ASSERT_TRUE(files::writeText("load.gtp", load + "quit\n").ok());
  // This command does go through a shell, which the redirections need. It loads the records into
  // the other program to see that they can be opened outside this code.
  const std::string command = gnugo + " --mode gtp < load.gtp > load.out";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string answers = readAll("load.out");
  // A failed GTP command is answered with '?', so its absence means each loadsgf was accepted.
  EXPECT_EQ(answers.find('?'), std::string::npos) << answers;
}

TEST_F(MatchRunTest, CommandsRunWithoutAShell) {
  MatchOptions o = options("x", 1);
  // Split without a shell, the engine gets "1;", "touch" and "pwned" as arguments and does not
  // start. A shell would have run touch as a second command and created the file.
  o.black = kEngine + " --seed 1; touch pwned";
  std::string progress;
  EXPECT_EQ(run(o, &progress), 1);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_NE(progress.find("cannot start"), std::string::npos) << progress;
  o.black = "/no/such/engine";
  // A program that does not exist ends the run with the same status as one that gives up during
  // start-up.
  EXPECT_EQ(run(o, &progress), 1);
}

}  // namespace
}  // namespace wb
