#include <gtest/gtest.h>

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
#include "gtp/match.h"
#include "gtp/position_judge.h"
#include "records/sgf.h"
#include "support/work_dir.h"

namespace wb {
namespace {

const std::string kEngine = WORKBENCH_GTP;

std::string readAll(const std::string& path) {
  std::string text;
  (void)files::readText(path, text);
  return text;
}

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

TEST(MatchOptions, ReadsTheMatchToolsOptionsAndRefusesBadOnes) {
  MatchOptions o;
  std::ostringstream out, err;
  ASSERT_EQ(parseMatchOptions({"-black", "a b", "-white", "c", "-games", "10", "-alternate",
                               "-komi", "0.5", "-size", "19", "-maxmoves", "300", "-referee",
                               "r", "-sgffile", "out/m", "-threads", "2", "-time", "60", "-force"},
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
  const std::vector<std::vector<std::string>> bad = {
      {"-black", "a"},
      {"-black", "a", "-white"},
      {"-black", "a", "-white", "b", "-games", "0"},
      {"-black", "a", "-white", "b", "-games", "ten"},
      {"-black", "a", "-white", "b", "-komi", "inf"},
      {"-black", "a", "-white", "b", "-threads", "-1"},
      {"-black", "a", "-white", "b", "-verbose"},
      {"-black", "a", "-white", "b", "-size", "9"},
      {"-black", "a", "-white", "b", "-komi", "nan"},
      {"-black", "a", "-white", "b", "-time", "-1"},
  };
  for (const auto& args : bad) {
    MatchOptions x;
    std::ostringstream badErr;
    EXPECT_EQ(parseMatchOptions(args, x, out, badErr), 2) << args.back();
    EXPECT_NE(badErr.str().find("workbench-match: "), std::string::npos) << badErr.str();
  }
}

TEST(MatchStatistics, WilsonIntervalEloAndScores) {
  const Interval half = wilson(5, 10);
  EXPECT_NEAR(half.low, 0.2366, 1e-4);
  EXPECT_NEAR(half.high, 0.7634, 1e-4);
  const Interval all = wilson(20, 20);
  EXPECT_NEAR(all.low, 0.8389, 1e-4);
  EXPECT_EQ(all.high, 1.0);
  EXPECT_NEAR(eloOf(0.75), 190.85, 0.01);
  EXPECT_EQ(eloOf(0.5), 0.0);
  EXPECT_TRUE(std::isinf(eloOf(1.0)) && eloOf(1.0) > 0);
  struct Case {
    const char* result;
    int number;
    bool alternate;
    double first;
  };
  const Case cases[] = {{"B+3.5", 0, true, 1},  {"B+R", 1, true, 0},  {"W+T", 1, true, 1},
                        {"W+F", 1, false, 0},   {"0", 4, true, 0.5},  {"?", 0, false, -1}};
  for (const Case& c : cases) {
    GameRow r;
    r.number = c.number;
    r.result = c.result;
    EXPECT_EQ(firstEngineScore(r, c.alternate), c.first) << c.result << " " << c.number;
  }
}

TEST(MatchTable, RowsSurviveTheFileAndBrokenLinesAreSkipped) {
  GameRow r;
  r.number = 12;
  r.black = "Workbench 1.0 generator";
  r.white = "GNU\tGo 3.8";
  r.result = "W+R";
  r.moves = 211;
  r.cpuBlack = 1.25;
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

class MatchRunTest : public WorkDirTest {
 protected:
  MatchOptions options(const std::string& prefix, int games) {
    MatchOptions o;
    o.black = kEngine + " --player generator --seed 11";
    o.white = kEngine + " --player random --seed 12";
    o.games = games;
    o.alternate = true;
    o.sgfPrefix = prefix;
    o.maxMoves = 600;
    return o;
  }
  int run(const MatchOptions& o, std::string* progress = nullptr) {
    char out[8192] = {}, err[8192] = {};
    std::FILE* fout = fmemopen(out, sizeof out - 1, "w");
    std::FILE* ferr = fmemopen(err, sizeof err - 1, "w");
    const int status = runMatch(o, fout, ferr);
    std::fclose(fout);
    std::fclose(ferr);
    summary = out;
    if (progress) *progress = err;
    return status;
  }
  std::string summary;
};

// Every move of the record is legal under the board rules, and a game that ended by
// two passes carries the area count of its last position as its result.
void checkRecord(const std::string& path, const GameRow& row, double komi) {
  const SgfGame g = readSgfFile(path);
  ASSERT_EQ(g.outcome, SgfGame::Outcome::Complete) << path << g.message;
  GoGame replay;
  for (const std::string& e : g.entries) {
    const int color = parseColor(e.substr(0, 1));
    GoMove m;
    if (e.size() == 5) m = {e[2] - 'a', e[3] - 'a'};
    ASSERT_EQ(replay.play(color, m), MoveRefusal::None) << path << " " << e;
  }
  EXPECT_EQ(static_cast<int>(g.entries.size()), row.moves);
  EXPECT_EQ(g.result, row.result);
  EXPECT_EQ(g.playerBlack, row.black);
  EXPECT_EQ(g.playerWhite, row.white);
  if (row.reason.rfind("two passes", 0) == 0) {
    EXPECT_EQ(row.reason, "two passes, scored by the dead-stone count");
    EXPECT_EQ(row.result, scoreText(judgePosition(replay).score(komi)));
    EXPECT_NE(readAll(path).find("scored by the dead-stone count"), std::string::npos);
  }
}

TEST_F(MatchRunTest, OwnEnginesPlayReproducibleLegalGamesAndResume) {
  const MatchOptions a = options("a", 2);
  ASSERT_EQ(run(a), 0) << summary;
  ASSERT_EQ(run(options("b", 2)), 0);
  for (int n = 0; n < 2; n++) {
    const std::string name = "-" + std::to_string(n) + ".sgf";
    EXPECT_EQ(readAll("a" + name), readAll("b" + name));
  }
  const std::vector<GameRow> rows = parseDat(readAll("a.dat"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].black, std::string("Workbench ") + kVersion + " generator");
  EXPECT_EQ(rows[1].black, std::string("Workbench ") + kVersion + " random");
  for (const GameRow& r : rows) {
    checkRecord("a-" + std::to_string(r.number) + ".sgf", r, a.komi);
    EXPECT_GT(r.genBlack + r.genWhite, 0);
    EXPECT_GE(r.cpuBlack, 0);
  }
  const std::string sgf = readAll("a-0.sgf");
  EXPECT_NE(sgf.find("KM[6.5]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("C[Game 0: "), std::string::npos) << sgf;
  EXPECT_NE(summary.find("games: 2 scored"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Elo of first minus second"), std::string::npos) << summary;

  // An interrupted run: game 1 is missing from the table and is played again alone.
  ASSERT_TRUE(files::writeText("a.dat", datHeader(a) + datRow(rows[0])).ok());
  std::filesystem::remove("a-1.sgf");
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

TEST_F(MatchRunTest, RefereeScoresAndTwoThreadsPlayEveryGame) {
  MatchOptions o = options("r", 4);
  o.referee = kEngine;
  o.maxMoves = 40;
  o.threads = 2;
  o.komi = 0.5;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("r.dat"));
  ASSERT_EQ(rows.size(), 4u);
  for (const GameRow& r : rows) {
    EXPECT_EQ(r.reason, "maxmoves, scored by the referee");
    EXPECT_EQ(r.moves, 40);
    const SgfGame g = readSgfFile("r-" + std::to_string(r.number) + ".sgf");
    GoGame replay;
    for (const std::string& e : g.entries)
      ASSERT_EQ(replay.play(parseColor(e.substr(0, 1)), {e[2] - 'a', e[3] - 'a'}), MoveRefusal::None);
    // The referee is this engine: its count of the last position.
    EXPECT_EQ(r.result, scoreText(judgePosition(replay).score(o.komi)));
  }
}

TEST_F(MatchRunTest, AnIllegalMoveLosesTheGameWithItsReason) {
  // An engine that answers every genmove with A1.
  ASSERT_TRUE(files::writeText("stubborn.sh",
                               "#!/bin/sh\nwhile read -r line; do case \"$line\" in\n"
                               "genmove*) printf '= A1\\n\\n';;\n"
                               "quit*) printf '=\\n\\n'; exit 0;;\n"
                               "name*) printf '= stubborn\\n\\n';;\n"
                               "*) printf '=\\n\\n';;\nesac; done\n")
                  .ok());
  std::filesystem::permissions("stubborn.sh", std::filesystem::perms::owner_all);
  MatchOptions o = options("s", 1);
  o.black = "./stubborn.sh";
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("s.dat"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].result, "W+F");
  EXPECT_EQ(rows[0].reason, "B played the illegal move A1 (occupied)");
  EXPECT_EQ(rows[0].moves, 2);
  EXPECT_EQ(readSgfFile("s-0.sgf").result, "W+F");
}

TEST_F(MatchRunTest, AnEngineThatThinksTooLongLosesOnTimeAndIsRestarted) {
  ASSERT_TRUE(files::writeText("slow.sh",
                               "#!/bin/sh\nwhile read -r line; do case \"$line\" in\n"
                               "genmove*) sleep 3; printf '= A1\\n\\n';;\n"
                               "quit*) printf '=\\n\\n'; exit 0;;\n"
                               "*) printf '=\\n\\n';;\nesac; done\n")
                  .ok());
  std::filesystem::permissions("slow.sh", std::filesystem::perms::owner_all);
  MatchOptions o = options("t", 2);
  o.black = "./slow.sh";
  o.timeSeconds = 0.5;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("t.dat"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].result, "W+T");
  EXPECT_EQ(rows[0].reason, "B ran out of time");
  EXPECT_EQ(rows[0].moves, 0);
  // In game 1 the slow engine plays White and loses again, so it was started anew.
  EXPECT_EQ(rows[1].result, "B+T");
  EXPECT_EQ(rows[1].moves, 1);
}

// GNU Go is a peer only: the test runs when it is installed.
TEST_F(MatchRunTest, GnuGoPlaysOurEngineAndOpensTheRecords) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed (Debian gnugo)";
  MatchOptions o = options("g", 1);
  o.white = gnugo + " --mode gtp --level 0";
  o.referee = gnugo + " --mode gtp --level 0";
  o.maxMoves = 30;
  ASSERT_EQ(run(o), 0) << summary;
  const std::vector<GameRow> rows = parseDat(readAll("g.dat"));
  ASSERT_EQ(rows.size(), 1u);
  std::string load;
  for (const GameRow& r : rows) {
    EXPECT_EQ(r.error, "-") << r.error;
    EXPECT_EQ(r.reason, "maxmoves, scored by the referee");
    checkRecord("g-" + std::to_string(r.number) + ".sgf", r, o.komi);
    load += "loadsgf g-" + std::to_string(r.number) + ".sgf\n";
  }
  ASSERT_TRUE(files::writeText("load.gtp", load + "quit\n").ok());
  const std::string command = gnugo + " --mode gtp < load.gtp > load.out";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string answers = readAll("load.out");
  EXPECT_EQ(answers.find('?'), std::string::npos) << answers;
}

TEST_F(MatchRunTest, CommandsRunWithoutAShell) {
  MatchOptions o = options("x", 1);
  o.black = kEngine + " --seed 1; touch pwned";
  std::string progress;
  EXPECT_EQ(run(o, &progress), 1);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_NE(progress.find("cannot start"), std::string::npos) << progress;
  o.black = "/no/such/engine";
  EXPECT_EQ(run(o, &progress), 1);
}

}  // namespace
}  // namespace wb
