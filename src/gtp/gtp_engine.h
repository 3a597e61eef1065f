#pragma once
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rng.h"
#include "field/influence_field.h"
#include "gtp/go_game.h"
#include "gtp/players.h"

namespace wb {

// One command line after the protocol's clean-up: control characters other than tab
// and line feed removed, everything from '#' on dropped, tabs made spaces. `words`
// holds the id (when the line starts with a number), the command name and its
// arguments; an empty line has no command.
struct GtpCommand {
  bool hasId = false;
  std::string id;                 // digits of the id
  std::string name;               // command name; empty for a line to skip
  std::vector<std::string> args;  // arguments
};
GtpCommand parseGtpLine(std::string_view line);

// When the engine ends a game by its own judgement of the position, whatever the player.
struct EndRules {
  // After the opponent's pass, pass when passing keeps the result
  // (PositionJudgement::passKeepsResult).
  bool passWhenSettled = true;
  // Resign when the count puts the mover more than this many points behind (komi
  // included), judged from the middle game on (a quarter of the points played); 0: never.
  double resignMargin = 0;
};

// A GTP version 2 engine over one game and one player. Answers are whole responses:
// "= result\n\n" or "? message\n\n" with the id echoed after the sign.
class GtpEngine {
 public:
  static constexpr size_t kMaxLine = 65536;       // longest command line read
  static constexpr size_t kShownCandidates = 10;  // best candidates the analysis labels

  GtpEngine(std::unique_ptr<Player> player, Rng& rng, std::string playerName)
      : player_(std::move(player)), rng_(rng), playerName_(std::move(playerName)) {
    player_->setKomi(komi_);
  }

  // The response to one input line (its line feed removed); empty for a line that is
  // skipped (empty, blank or only a comment).
  std::string handle(std::string_view line);
  // The response to a line longer than kMaxLine, whose text was not kept.
  static std::string overlongResponse();
  void setEndRules(const EndRules& rules) { endRules_ = rules; }
  bool quitRequested() const { return quit_; }
  const GoGame& game() const { return game_; }
  double komi() const { return komi_; }

  // The command names in the order list_commands gives them.
  static const std::vector<std::string>& commandNames();

 private:
  // A command's handler: true with the result text, or false with the error message.
  using Handler = bool (GtpEngine::*)(const GtpCommand& c, std::string& out);
  struct Verb {
    const char* name;
    Handler run;
  };
  // Every command the engine knows, each once: known_command and list_commands read it.
  static const std::vector<Verb>& verbs();

  bool protocolVersion(const GtpCommand& c, std::string& out);
  bool name(const GtpCommand& c, std::string& out);
  bool version(const GtpCommand& c, std::string& out);
  bool knownCommand(const GtpCommand& c, std::string& out);
  bool listCommands(const GtpCommand& c, std::string& out);
  bool quit(const GtpCommand& c, std::string& out);
  bool boardsize(const GtpCommand& c, std::string& out);
  bool clearBoard(const GtpCommand& c, std::string& out);
  bool komi(const GtpCommand& c, std::string& out);
  bool play(const GtpCommand& c, std::string& out);
  bool genmove(const GtpCommand& c, std::string& out);
  bool regGenmove(const GtpCommand& c, std::string& out);
  bool undo(const GtpCommand& c, std::string& out);
  bool showboard(const GtpCommand& c, std::string& out);
  bool loadsgf(const GtpCommand& c, std::string& out);
  bool fixedHandicap(const GtpCommand& c, std::string& out);
  bool freeHandicap(const GtpCommand& c, std::string& out);
  bool finalScore(const GtpCommand& c, std::string& out);
  bool finalStatusList(const GtpCommand& c, std::string& out);
  bool timeSettings(const GtpCommand& c, std::string& out);
  bool timeLeft(const GtpCommand& c, std::string& out);
  bool cputime(const GtpCommand& c, std::string& out);
  bool genmoveCleanup(const GtpCommand& c, std::string& out);
  bool ownership(const GtpCommand& c, std::string& out);
  bool setRandomSeed(const GtpCommand& c, std::string& out);
  bool placeFreeHandicap(const GtpCommand& c, std::string& out);
  bool printsgf(const GtpCommand& c, std::string& out);
  bool analyzeCommands(const GtpCommand& c, std::string& out);
  bool influence(const GtpCommand& c, std::string& out);
  bool territory(const GtpCommand& c, std::string& out);
  bool bestPoint(const GtpCommand& c, std::string& out);
  bool candidates(const GtpCommand& c, std::string& out);

  // Places the standard handicap of `count` stones; their vertices go to `out`.
  bool placeHandicap(int count, std::string& out);
  // The game as a standard game file: setup stones, moves and komi.
  std::string gameRecordSgf() const;
  // The influence field of the analysis commands, with the distance-decay kernels.
  InfluenceField& field();
  // The field with the stones of the position now.
  InfluenceField& fieldOfPosition();

  // The engine's own end of the game for `color` before the player is asked.
  enum class EarlyEnd { None, Pass, Resign };
  EarlyEnd earlyEnd(int color) const;
  // Chooses a move for the colour of the argument and plays it when `playIt`.
  bool chooseMove(const GtpCommand& c, bool playIt, std::string& out);
  std::string boardPicture() const;

  std::unique_ptr<Player> player_;
  Rng& rng_;
  std::string playerName_;
  GoGame game_;
  double komi_ = 0.0;
  bool quit_ = false;
  EndRules endRules_;
  std::unique_ptr<InfluenceField> field_;  // made on first use: its kernels take 1 MB
  std::array<GameClock, 2> clocks_{};      // [0] White's, [1] Black's, from the time commands
};

// Reads commands from `in` until quit or the end of input, writing each response to
// `out` at once. A line longer than kMaxLine is read to its end and answered with an
// error. Returns 0; 1 when a response could not be written.
int runGtp(std::FILE* in, std::FILE* out, GtpEngine& engine);

}  // namespace wb
