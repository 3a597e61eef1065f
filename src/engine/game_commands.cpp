/*
 * Runs one self-play operation per command and hands the effects it returns to show(), which
 * changes just the parts of the window that those effects name.
 */
#include "engine/game_commands.h"

namespace wb {

void GameCommands::show(const GameEffects& fx) {
  if (fx.redraw) board_.redraw();
  // assign, not = "2": g++ 12 warns falsely (-Wrestrict)
  if (fx.moveAccepted) view_.moveAcceptedMark.assign(1, '2');
  if (fx.entryIndexText) view_.entryIndexText = *fx.entryIndexText;
  if (!fx.status.empty()) view_.statusText = fx.status;
}

void GameCommands::startGame() { show(game_.startGame()); }

void GameCommands::step() { show(game_.step()); }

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
