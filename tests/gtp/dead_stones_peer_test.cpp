// The engine's dead stones and count against GNU Go's on finished games. GNU Go is a peer
// only: the test runs when it is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/binfile.h"
#include "gtp/engine_process.h"
#include "gtp/position_judge.h"

namespace wb {
namespace {

const std::string kData = GTP_TEST_DATA;

// The game of a file: its size, komi and moves ("B[cd]", "W[]"), replayed.
bool replay(const std::string& text, GoGame& game, double& komi) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(SZ\[(\d+)\])"))) return false;
  game.resize(std::stoi(m[1]));
  komi = std::regex_search(text, m, std::regex(R"(KM\[([-0-9.]+)\])")) ? std::stod(m[1]) : 0;
  const std::regex move(R"(;([BW])\[([a-s]{2})?\])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), move); it != std::sregex_iterator();
       ++it) {
    const std::string point = (*it)[2];
    const GoMove at = point.empty() ? GoMove{} : GoMove{point[0] - 'a', point[1] - 'a'};
    if (game.play((*it)[1] == "B" ? BLACK : WHITE, at) != MoveRefusal::None) return false;
  }
  return true;
}

std::set<std::string> vertices(const std::string& text) {
  std::set<std::string> out;
  std::istringstream words(text);
  for (std::string w; words >> w;) out.insert(w);
  return out;
}

// A finished game in which a white string and a black one share a liberty neither can fill,
// while the black one has a second liberty that joins living black stones: Black connects
// there and then takes the white string, so it is no seki. GNU Go counts B+126.
TEST(DeadStonesPeer, AStringThatCanConnectOutIsNotInSeki) {
  std::string text;
  ASSERT_TRUE(files::readText(kData + "/false-seki-19x19.sgf", text).ok());
  GoGame game;
  double komi = 0;
  ASSERT_TRUE(replay(text, game, komi));
  const PositionJudgement j = judgePosition(game);
  EXPECT_EQ(j.statusList(StoneStatus::Seki), "");
  EXPECT_EQ(scoreText(j.score(komi)), "B+126");
}

TEST(DeadStonesPeer, AgreesWithGnuGoOnFinishedGames) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed (Debian gnugo)";
  int theirs = 0, agreed = 0, games = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kData)) {
    const std::string path = entry.path().string();
    if (entry.path().filename().string().rfind("finished-", 0) != 0) continue;
    std::string text;
    ASSERT_TRUE(files::readText(path, text).ok()) << path;
    GoGame game;
    double komi = 0;
    ASSERT_TRUE(replay(text, game, komi)) << path;
    const PositionJudgement ours = judgePosition(game);

    EngineProcess peer;
    std::string error, dead, score;
    ASSERT_TRUE(peer.start(gnugo + " --mode gtp --chinese-rules", error)) << error;
    ASSERT_EQ(peer.send("loadsgf " + path, error, 60), EngineProcess::Reply::Ok) << error;
    ASSERT_EQ(peer.send("final_status_list dead", dead, 60), EngineProcess::Reply::Ok);
    ASSERT_EQ(peer.send("final_score", score, 60), EngineProcess::Reply::Ok);
    const std::set<std::string> mine = vertices(ours.statusList(StoneStatus::Dead));
    for (const std::string& v : vertices(dead)) {
      theirs++;
      agreed += mine.count(v) > 0;
    }
    // The same winner by both counts.
    EXPECT_EQ(scoreText(ours.score(komi)).substr(0, 1), score.substr(0, 1)) << path;
    games++;
  }
  ASSERT_GE(games, 5);
  EXPECT_GT(theirs, 0);
  EXPECT_GE(agreed, 0.95 * theirs) << agreed << " of " << theirs;
}

}  // namespace
}  // namespace wb
