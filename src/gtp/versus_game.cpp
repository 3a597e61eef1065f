#include "gtp/versus_game.h"

#include <cstring>

#include "gtp/engine_process.h"
#include "gtp/go_game.h"
#include "gtp/players.h"

namespace wb {

std::optional<VersusChoice> parseVersusChoice(std::string_view text, std::string& error) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const size_t end = text.find(' ');
  VersusChoice choice;
  choice.human = parseColor(text.substr(0, end));
  if (choice.human == 0) {
    error = "Play against the computer: the answer begins with black or white";
    return std::nullopt;
  }
  if (end != std::string_view::npos) {
    std::string_view rest = text.substr(end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    choice.engineCommand = std::string(rest);
  }
  return choice;
}

// The opponent of a game against the computer: a mirror of the game on the board, in
// which the move generator chooses, or a GTP engine running as a child process that is
// told every move.
class VersusOpponent {
 public:
  explicit VersusOpponent(Rng& rng) : generator_(rng) {}
  // Starts the engine (when one is named) on an empty board of `size` without komi.
  bool start(const VersusChoice& choice, int size, std::string& error);
  void stop();
  bool active() const { return active_; }
  int human() const { return choice_.human; }
  int computer() const { return otherColor(choice_.human); }
  int size() const { return game_.size(); }
  // "the move generator" or the engine's command line.
  std::string name() const;
  // Brings the opponent's game to the board's position, `toMove` to play; the engine is
  // told the stones again when its game differed. False when the engine was lost.
  bool follow(const uint8_t (&p)[19][19], int toMove, std::string& error);
  // A move of the person, told to the opponent. False when the engine was lost or
  // refused it.
  bool humanMoved(GoMove move, std::string& error);
  // The opponent's move for its colour, played in its game. `resigned` is set when the
  // engine resigns. nullopt, with `error`, when it was lost or played an illegal move.
  std::optional<GoMove> computerMove(bool& resigned, std::string& error);

 private:
  bool tell(const std::string& command, std::string& error);
  VersusChoice choice_;
  bool active_ = false;
  GoGame game_;
  GeneratorPlayer generator_;
  EngineProcess engine_;
};

std::string VersusOpponent::name() const {
  return choice_.engineCommand.empty() ? "the move generator" : choice_.engineCommand;
}

bool VersusOpponent::tell(const std::string& command, std::string& error) {
  if (choice_.engineCommand.empty()) return true;
  std::string text;
  const EngineProcess::Reply r = engine_.send(command, text, 60);
  if (r == EngineProcess::Reply::Ok) return true;
  error = r == EngineProcess::Reply::Lost ? "the engine was lost (" + text + ")"
                                          : "the engine refused \"" + command + "\": " + text;
  return false;
}

bool VersusOpponent::start(const VersusChoice& choice, int size, std::string& error) {
  stop();
  choice_ = choice;
  game_.resize(size);
  if (!choice_.engineCommand.empty()) {
    if (!engine_.start(choice_.engineCommand, error)) return false;
    for (const std::string& setup :
         {"boardsize " + std::to_string(size), std::string("clear_board"), std::string("komi 0")})
      if (!tell(setup, error)) {
        engine_.stop();
        return false;
      }
  }
  active_ = true;
  return true;
}

void VersusOpponent::stop() {
  if (engine_.running()) engine_.stop();
  active_ = false;
}

bool VersusOpponent::follow(const uint8_t (&p)[19][19], int toMove, std::string& error) {
  if (std::memcmp(game_.points(), p, sizeof p) != 0) {
    // The board went its own way (walked back, taken back, a stone removed): the
    // opponent's game starts again from its stones.
    game_.clear();
    std::vector<GoMove> black, white;
    for (int a = 0; a < kBoardSize; a++)
      for (int b = 0; b < kBoardSize; b++) {
        if (p[a][b] == BLACK) black.push_back({a, b});
        if (p[a][b] == WHITE) white.push_back({a, b});
      }
    game_.placeSetup(BLACK, black);
    game_.placeSetup(WHITE, white);
    if (!tell("clear_board", error)) return false;
    for (const GoMove& m : black)
      if (!tell("play B " + vertexText(m, size()), error)) return false;
    for (const GoMove& m : white)
      if (!tell("play W " + vertexText(m, size()), error)) return false;
  }
  game_.setToMove(toMove);
  return true;
}

bool VersusOpponent::humanMoved(GoMove move, std::string& error) {
  if (game_.play(human(), move) != MoveRefusal::None) {
    error = "the move does not fit the opponent's game";
    return false;
  }
  return tell(std::string(human() == BLACK ? "play B " : "play W ") + vertexText(move, size()),
              error);
}

std::optional<GoMove> VersusOpponent::computerMove(bool& resigned, std::string& error) {
  resigned = false;
  GoMove move;
  if (choice_.engineCommand.empty()) {
    move = generator_.choose(game_, computer());
  } else {
    std::string text;
    const EngineProcess::Reply r =
        engine_.send(computer() == BLACK ? "genmove b" : "genmove w", text, 120);
    if (r != EngineProcess::Reply::Ok) {
      error = "the engine gave no move (" + text + ")";
      return std::nullopt;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    if (text == "resign" || text == "RESIGN" || text == "Resign") {
      resigned = true;
      return GoMove{};
    }
    if (!parseVertex(text, move, size())) {
      error = "the engine answered \"" + text + "\", which is no move";
      return std::nullopt;
    }
  }
  if (game_.play(computer(), move) != MoveRefusal::None) {
    error = "the opponent chose " + vertexText(move, size()) + ", which the rules refuse";
    return std::nullopt;
  }
  return move;
}

namespace {
std::string boardName(int size) {
  return std::to_string(size) + " x " + std::to_string(size) + " board";
}
}  // namespace

VersusCommands::VersusCommands(BoardCommands& board, BoardWindowView& view, Rng& rng)
    : board_(board), view_(view), opponent_(std::make_unique<VersusOpponent>(rng)) {
  board_.setAfterHandMove([this] { handMoved(); });
  board_.setAfterTakeBack([this] { tookBack(); });
}

VersusCommands::~VersusCommands() = default;

bool VersusCommands::active() const { return opponent_->active(); }

void VersusCommands::start(const std::optional<std::string>& reply) {
  if (!reply) return;
  std::string error;
  const std::optional<VersusChoice> choice = parseVersusChoice(*reply, error);
  if (!choice) {
    view_.statusText = error;
    return;
  }
  // The game is played on the board the window shows: the 9 x 9 board when it shows
  // that one alone, else the 19 x 19 board.
  const int size = board_.shownPlaySize();
  if (!opponent_->start(*choice, size, error)) {
    view_.statusText = "Play against the computer: " + error;
    return;
  }
  board_.readyForPlay(size);
  board_.newBoard();
  board_.setPlaySize(size);
  board_.beginGameHere();
  view_.statusText = std::string("You play ") + (choice->human == BLACK ? "Black" : "White") +
                     " against " + opponent_->name() +
                     (size == kBoardSize ? std::string() : " on the " + boardName(size)) +
                     "; two passes in a row end the game";
  if (choice->human == WHITE) answer();
}

void VersusCommands::handMoved() {
  if (!opponent_->active() || answering_) return;
  const PlayedGame& g = view_.played;
  if (g.empty()) return;
  const int size = opponent_->size();
  if (board_.shownPlaySize() != size || board_.board().size != size)
    return finish("Game against the computer ended: the board window no longer shows the " +
                  boardName(size));
  const PlayedPosition& pos = g.shown();
  std::string error;
  bool told = false;
  if (pos.mover == opponent_->human() && g.current > 0) {
    // The opponent's game as it was before the move, then the move itself.
    const PlayedPosition& before = g.positions[g.current - 1];
    told = opponent_->follow(before.p, opponent_->human(), error) &&
           opponent_->humanMoved(pos.pass ? GoMove{} : GoMove{pos.move.a, pos.move.b}, error);
  }
  if (!told && error.empty())
    told = opponent_->follow(board_.board().p, board_.board().blackToMove ? BLACK : WHITE, error);
  if (!told) return finish("Game against the computer ended: " + error);
  answer();
}

void VersusCommands::tookBack() {
  if (!opponent_->active() || answering_) return;
  // Taking back the computer's answer takes back the person's move before it too.
  const int toMove = board_.board().blackToMove ? BLACK : WHITE;
  if (toMove == opponent_->computer() && !view_.played.empty() && view_.played.current > 0) {
    answering_ = true;
    board_.takeBackMove();
    answering_ = false;
  }
  std::string error;
  if (!opponent_->follow(board_.board().p, board_.board().blackToMove ? BLACK : WHITE, error))
    finish("Game against the computer ended: " + error);
}

void VersusCommands::answer() {
  const PlayedGame& g = view_.played;
  auto passedLast = [&g](size_t back) {
    return g.current >= back && g.positions[g.current - back + 1].pass;
  };
  const int toMove = board_.board().blackToMove ? BLACK : WHITE;
  if (toMove != opponent_->computer()) return;
  if (!g.empty() && g.current >= 2 && passedLast(1) && passedLast(2)) return finish("");
  bool resigned = false;
  std::string error;
  const std::optional<GoMove> move = opponent_->computerMove(resigned, error);
  if (resigned) {
    return finish(std::string("Game over: ") + (opponent_->computer() == BLACK ? "W" : "B") +
                  "+R (" + opponent_->name() + " resigned)");
  }
  if (!move) return finish("Game against the computer ended: " + error);
  answering_ = true;
  if (move->isPass())
    board_.passRecorded();
  else
    board_.placeMove(move->a, move->b);
  answering_ = false;
  const std::string played =
      std::string(opponent_->computer() == BLACK ? "Black" : "White") + " (computer) " +
      (move->isPass() ? std::string("passes")
                      : "plays " + pointName(move->a, move->b, board_.pointNames()));
  if (g.current >= 2 && passedLast(1) && passedLast(2)) return finish("");
  view_.statusText = played + "; your move";
}

void VersusCommands::finish(const std::string& text) {
  opponent_->stop();
  if (!text.empty()) {
    view_.statusText = text;
    return;
  }
  view_.statusText = gameOverText(board_.board().p);
}

}  // namespace wb
