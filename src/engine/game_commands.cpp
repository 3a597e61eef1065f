#include "engine/game_commands.h"

namespace wb {

void GameCommands::show(const GameEffects& fx) {
  if (fx.redraw) board_.redraw();
  if (fx.label47) view_.label47.assign(1, '2');  // not = "2": g++ 12 warns falsely (-Wrestrict)
  if (fx.edit6) view_.edit6 = *fx.edit6;
  if (!fx.status.empty()) view_.statusText = fx.status;
}

void GameCommands::startGame() {
  BoardCommands::Command cmd(board_);
  show(game_.startGame());
}

void GameCommands::step() {
  BoardCommands::Command cmd(board_);
  show(game_.step());
}

void GameCommands::stopGame() { show(game_.stopGame()); }

void GameCommands::resumeGame() { show(game_.resumeGame()); }

void GameCommands::longerInterval() { show(game_.longerInterval()); }

void GameCommands::shorterInterval() { show(game_.shorterInterval()); }

void GameCommands::startGameStopped() {
  BoardCommands::Command cmd(board_);
  show(game_.startGame(false));
  show(game_.stopGame());
}

}  // namespace wb
