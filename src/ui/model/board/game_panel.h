#pragma once
#include <vector>

#include "engine/game_commands.h"
#include "engine/self_play.h"
#include "gtp/versus_game.h"
#include "records/record_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The computer's game: the menu "Comp. work", the hidden game button, Label47 and the
// game timer Timer2, and "Export computer game..." which saves the last game.
class GamePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  GamePanel(Window& window, const SelfPlayState& game, BoardWindowView& view,
            GameCommands& commands, RecordCommands& records, VersusCommands& versus);
  void show() override;

 private:
  const SelfPlayState& game_;
  BoardWindowView& view_;
  Control& button_;
  Control& label47_;
  Control& timer_;
};

}  // namespace wb::ui
