#pragma once
#include <vector>

#include "board/board_view.h"
#include "board/game_record.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The record list of the board window: the entry count, the entry field, the result
// flag, the comment labels and the list itself with its red, bold current entry.
class RecordPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  RecordPanel(Window& window, const GameRecord& record, BoardWindowView& view,
              BoardCommands& commands);
  void show() override;

 private:
  const GameRecord& record_;
  BoardWindowView& view_;
  Control& list_;
  Control& moveCount_;
  Control& edit6_;
  Control& whiteWon_;
  std::vector<Control*> comments_;
};

// The record list's red and bold ranges as ranges of its lines.
std::vector<RichRange> lineRanges(const GameRecord& record);

}  // namespace wb::ui
