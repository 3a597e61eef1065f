#include "engine/game_commands.h"

namespace wb {

void GameCommands::show(const GameEffects& fx) {
  if (fx.redraw) board_.redraw();
  // assign, not = "2": g++ 12 warns falsely (-Wrestrict)
  if (fx.moveAccepted) view_.moveAcceptedMark.assign(1, '2');
  if (fx.entryIndexText) view_.entryIndexText = *fx.entryIndexText;
  if (!fx.status.empty()) view_.statusText = fx.status;
}

void GameCommands::startGame() {
  show(game_.startGame());
  board_.beginGameHere();
}

void GameCommands::step() {
  board_.beforeOtherMove();
  const GameEffects fx = game_.step();
  // The step hands the turn over before it moves: the side to move now is the mover.
  board_.afterOtherMove(board_.board().blackToMove ? BLACK : WHITE);
  show(fx);
  if (!fx.status.empty()) return;
  if (fx.timerOn) {
    view_.statusText = "Computer game: " + playedText(view_.played, board_.pointNames());
    return;
  }
  view_.statusText = gameOverText(board_.board().p);
}

void GameCommands::stopGame() { show(game_.stopGame()); }

void GameCommands::resumeGame() { show(game_.resumeGame()); }

void GameCommands::longerInterval() { show(game_.longerInterval()); }

void GameCommands::shorterInterval() { show(game_.shorterInterval()); }

void GameCommands::startGameStopped() {
  show(game_.startGame(false));
  // Shown second, so a status text from stopping replaces the one from starting.
  show(game_.stopGame());
}

}  // namespace wb
