// workbench-predict: how often a move model (or any GTP engine, by reg_genmove) names the
// move played in the game records of a folder.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/command_line.h"
#include "gtp/engine_process.h"
#include "gtp/fast_board.h"
#include "gtp/go_game.h"
#include "patterns/move_learning.h"
#include "program_error.h"

namespace {

// Counts how often the move played in a game record is the one predicted, either by a model file
// through predictGames or by a GTP engine asked position by position in predictByEngine. Both ways
// fill a PredictionReport, from which main prints the totals and then the rates by stretch of the
// game on standard output. An engine names a single move, so for it the top-1 rate alone is
// printed.
constexpr char kProgram[] = "workbench-predict";

std::string vertexOf(int pt) { return wb::vertexText(wb::gameMoveAt(pt)); }

// The engine's reg_genmove before every move of the games; top-1 only.
bool predictByEngine(const std::string& command, const std::vector<wb::GameMoves>& games,
                     wb::PredictionReport& report, std::string& error) {
  // One engine process serves all the games, so each game has to reset its board first.
  wb::EngineProcess engine;
  if (!engine.start(command, error)) return false;
  std::string reply;
  for (const wb::GameMoves& game : games) {
    // The order matters: in GTP the board's contents are arbitrary after boardsize until
    // clear_board empties it.
    if (engine.send("boardsize 19", reply) != wb::EngineProcess::Reply::Ok ||
        engine.send("clear_board", reply) != wb::EngineProcess::Reply::Ok) {
      error = "the engine refused a new game: " + reply;
      return false;
    }
    // The answer is not checked: an engine that refuses this komi is still measured.
    engine.send("komi 6.5", reply);
    for (const auto& [colour, pt] : game.setup)
      engine.send(std::string("play ") + (colour == wb::BLACK ? "b " : "w ") + vertexOf(pt), reply);
    wb::GoBoard board;
    // The callback has no way to stop replayGame, so once this is set the remaining calls return
    // at once and the game is given up after the replay.
    bool lost = false;
    wb::replayGame(game, board, [&](const wb::GoBoard& b, int i) {
      if (lost) return;
      const std::string colour = b.toMove() == wb::BLACK ? "b" : "w";
      const int pt = game.moves[i].second;
      // reg_genmove names a move without playing it, so the board in the engine still stands
      // before the recorded move, which is sent below whatever the guess was.
      const wb::EngineProcess::Reply r = engine.send("reg_genmove " + colour, reply);
      if (r == wb::EngineProcess::Reply::Lost) {
        lost = true;
        return;
      }
      wb::GoMove guess;
      // An error reply is no reason to stop, unlike a lost engine: it counts as a position without
      // a named move, as does a reply that is not a vertex.
      const bool named = r == wb::EngineProcess::Reply::Ok && wb::parseVertex(reply, guess);
      // A pass becomes kPass, so a guessed pass can match a recorded one; -1 stands for no named
      // move.
      const int guessed = !named           ? -1
                          : guess.isPass() ? wb::GoBoard::kPass
                                           : wb::GoBoard::point(guess.a, guess.b);
      // The one guess is either right or wrong, so the same 0 or 1 goes in for top-1, top-5 and
      // top-10.
      const double hit = guessed == pt ? 1 : 0;
      report.add(i, hit, hit, hit);
      // A refused move ends the measurement as well, since later answers would be about another
      // position than the recorded one.
      if (engine.send("play " + colour + " " + vertexOf(pt), reply) != wb::EngineProcess::Reply::Ok)
        lost = true;
    });
    if (lost) {
      error = "the engine stopped answering in " + game.name;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string modelPath, dir, engineCommand;
  int threads = 1, maxGames = 1 << 30;
  wb::CommandLine line(kProgram,
                       "How often a move model, or a GTP engine by reg_genmove, names the move "
                       "played before each move of the game records of a folder.");
  line.text("--model", modelPath, "MODEL", "The model file to measure")
      .text("--engine", engineCommand, "CMD", "A GTP engine to measure instead (its command line)")
      .text("--games", dir, "DIR", "The folder of test games (*.sgf)")
      .whole("--threads", threads, 1, 256, "N", "Threads to use (default: 1)")
      .whole("--max-games", maxGames, 1, 1 << 30, "N", "Read at most the first N games");
  if (auto status = line.parse(argc, argv, std::cout, std::cerr)) return *status;
  // The two empty() results are equal when both options are given or neither is, so exactly one of
  // them passes.
  if (dir.empty() || modelPath.empty() == engineCommand.empty())
    return stopWith(kProgram, "--games and one of --model or --engine are needed");
  std::string error;
  std::vector<wb::GameMoves> games;
  if (!wb::readGamesIn(dir, maxGames, games, error)) return stopWith(kProgram, error);

  wb::PredictionReport report;
  const bool byModel = !modelPath.empty();
  if (byModel) {
    wb::MoveModel model;
    if (!wb::MoveModel::load(modelPath, model, error)) return stopWith(kProgram, error, 1);
    report = wb::predictGames(model, games, threads);
  } else if (!predictByEngine(engineCommand, games, report, error)) {
    return stopWith(kProgram, error, 1);
  }
  // At least 1, so that a folder without positions prints rates of 0 instead of dividing by zero.
  const double n = static_cast<double>(std::max<int64_t>(1, report.positions));
  std::printf("games %zu, positions %lld\n", games.size(),
              static_cast<long long>(report.positions));
  if (byModel) {
    std::printf("top-1 %.2f%%  top-5 %.2f%%  top-10 %.2f%%\n", 100 * report.top1 / n,
                100 * report.top5 / n, 100 * report.top10 / n);
    std::printf("mean log-evidence %.4f\n", report.logEvidence / n);
  } else {
    std::printf("top-1 %.2f%%  (the engine names one move: top-5 and top-10 are not measured)\n",
                100 * report.top1 / n);
  }
  for (size_t i = 0; i < report.phases.size(); i++) {
    const wb::PhaseRates& r = report.phases[i];
    // Skips stretches that no game reached, which also keeps the divisor m above zero.
    if (r.positions == 0) continue;
    const double m = static_cast<double>(r.positions);
    // Moves are counted from 1 in the output. If kPhaseMoves were 30, index 0 would print as moves
    // 1-30 and index 2 as 61-90.
    const int from = static_cast<int>(i) * wb::PredictionReport::kPhaseMoves + 1;
    if (byModel)
      std::printf("moves %d-%d: %lld positions, top-1 %.2f%%  top-5 %.2f%%  top-10 %.2f%%\n", from,
                  from + wb::PredictionReport::kPhaseMoves - 1, static_cast<long long>(r.positions),
                  100 * r.top1 / m, 100 * r.top5 / m, 100 * r.top10 / m);
    else
      std::printf("moves %d-%d: %lld positions, top-1 %.2f%%\n", from,
                  from + wb::PredictionReport::kPhaseMoves - 1, static_cast<long long>(r.positions),
                  100 * r.top1 / m);
  }
  return 0;
}
