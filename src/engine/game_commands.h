#pragma once
#include "board/board_view.h"
#include "engine/self_play.h"

namespace wb {

// The menu "Comp. work" and the game timer as board-window commands: each runs
// the self-play operation and shows what it left (the board redrawn once, the hidden
// move mark, "Entry:", the status line). The timer's state is the game's own (SelfPlayState).
class GameCommands {
 public:
  GameCommands(SelfPlay& game, BoardCommands& board, BoardWindowView& view)
      : game_(game), board_(board), view_(view) {}

  void startGame();        // "Start game" and the hidden "GAME 19x19 with COMPUTER"
  void step();             // one tick of the timer
  void stopGame();         // "Stop game"
  void resumeGame();       // "Resume game"
  void longerInterval();   // "t *=1.5"
  void shorterInterval();  // "t /=1.5"
  // "Start game" with its timer off: the first step of the record readers' preparation.
  void startGameStopped();

 private:
  void show(const GameEffects& fx);
  SelfPlay& game_;
  BoardCommands& board_;
  BoardWindowView& view_;
};

}  // namespace wb
