#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_record.h"
#include "core/clock.h"
#include "core/rng.h"
#include "engine/move_generator.h"

namespace wb {

// The state of the computer's game against itself beside the board and the generator.
struct SelfPlayState {
  static constexpr int kExcludedSlots = 20;            // points one step may refuse
  static constexpr int32_t kStepLimit = 2000;          // timer steps before a game is ended
  static constexpr int32_t kStartInterval = 250;       // the game timer's interval at start, ms
  static constexpr int32_t kMinInterval = 1;           // shortest interval, ms
  static constexpr int32_t kMaxInterval = 2147483647;  // longest interval a timer takes, ms

  uint8_t historyA[19][19] = {};                 // position two accepted moves ago
  uint8_t historyB[19][19] = {};                 // position one accepted move ago
  uint8_t historyC[19][19] = {};                 // position after the last accepted move
  int32_t gamePassCount = 0;                     // consecutive passes of the current game
  BoardPoint excludedList[kExcludedSlots] = {};  // points refused in the current step
  int32_t excludedCount = 0;                     // entries of excludedList in use
  int32_t gameSteps = 0;                         // timer steps since "Start game"
  // Every position an accepted move left since "Start game", with the side that made
  // it: a ko cycle longer than the two history boards see ends the game when it comes
  // round.
  struct Seen {
    uint64_t hash;
    uint8_t mover;
    uint8_t p[19][19];
  };
  std::vector<Seen> positions;
  bool timerOn = false;               // the game timer runs
  int32_t interval = kStartInterval;  // the game timer's interval in ms

  // The game as played, for its export (the record list keeps only some entries):
  std::vector<std::string> moves;  // every move and pass since "Start game": "B[pd]", "W PASS"
  bool played = false;             // a game was started
  bool logging = false;            // the timer's steps add to `moves` (a game the person started)
  std::string endReason;           // the status line of a game ended by its capacity, else ""
  std::optional<AreaCount> finalCount;  // the area count when the game ended by two passes
};

// What the board window must do after a game command. timerOn and interval always
// carry the state the game timer must have afterwards.
struct GameEffects {
  bool redraw = false;                               // the board changed: Redraw once
  bool timerOn = false;                              // the game timer on or off
  int32_t interval = SelfPlayState::kStartInterval;  // the game timer's interval, ms
  bool moveAccepted = false;                  // the hidden mark shows "2" (a move was accepted)
  std::optional<std::string> entryIndexText;  // new text of "Entry:"
  std::string status;                         // a status-bar line; empty when none
};

// Status-bar lines of a game ended by its capacity rather than by two passes.
inline constexpr const char* kStepLimitStatus =
    "Game ended: 2000 steps played without two passes in a row";
inline constexpr const char* kMoveListFullStatus =
    "Game ended: the move list is full (2000 entries)";
inline constexpr const char* kCycleStatus =
    "Game ended: a whole-board position came back (a cycle of kos)";

// The commands of the menu "Comp. work" and the game timer over the workbench's board,
// record, generator, random generator and clock.
class SelfPlay {
 public:
  SelfPlay(Board& board, GameRecord& record, MoveGenerator& moveGen, SelfPlayState& game, Rng& rng,
           const Clock& clock)
      : board_(board), record_(record), gen_(moveGen), game_(game), rng_(rng), clock_(clock) {}

  // Game reset: region flags, empty board, lost counters, pass counter, ko points
  // (-1, -1), the random generator seeded with the clock's seconds, Black to play.
  void gameReset();

  // "Start game" (Startgame1Click): history A and B emptied, entryIndex 1, the record
  // list and moveList cleared, the game reset twice, Black's first move placed and its entry added
  // to the list ("W" when blackToMove is 0; blackToMove is not changed), C = the board,
  // the timer on. With newLog the game's own log (moves, end) starts anew; without, the
  // last game's log is kept (the record readers' preparation starts no game to keep).
  GameEffects startGame(bool newLog = true);

  // One computer move (a tick of the game timer): the turn changes and myColor moves. A
  // move whose position repeats history A or B, that retakes a ko at once (captures
  // exactly one stone at yourKoPoint) or that leaves its own group without a liberty is
  // refused, taken back whole (board, captures, lost counters, ko points) and excluded
  // for the rest of the step. A pass is recorded
  // in moveList and the list;
  // two in a row end the game. An accepted move is not recorded; it shifts the history.
  // The game also ends, with a status line, after 2000 steps, when a pass finds
  // moveList full or when an accepted move brings back a position the same side left
  // before; the step passes when a 21st move would have to be refused.
  GameEffects step();

  GameEffects stopGame();         // "Stop game": timer off
  GameEffects resumeGame();       // "Resume game": timer on
  GameEffects longerInterval();   // "t *=1.5": interval * 1.5, truncated, at least +1 ms
  GameEffects shorterInterval();  // "t /=1.5": interval * 0.666..., truncated, at least 1 ms

 private:
  GameEffects effects() const;
  void recordPass(GameEffects& fx);
  void endGame(GameEffects& fx, const char* why);
  bool cameBack();

  Board& board_;
  GameRecord& record_;
  MoveGenerator& gen_;
  SelfPlayState& game_;
  Rng& rng_;
  const Clock& clock_;
};

}  // namespace wb
