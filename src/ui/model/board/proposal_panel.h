#pragma once
#include <vector>

#include "bittable/proposal_commands.h"
#include "board/board_view.h"
#include "patterns/model_marks.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The proposed moves on the board window: "Pok 41" shows the three highlight points in
// Label29 .. Label35, "Pok +F2 43" runs the bit-table window's proposal first (through
// `proposeOnTable`, which the application links to that window); Tools -> "Model
// moves..." marks a move model's three most probable points instead.
class BoardProposalPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  BoardProposalPanel(Window& window, const BoardProposalView& view, BoardProposalCommands& commands,
                     ModelMarkCommands& modelMarks);
  void show() override;

 private:
  const BoardProposalView& view_;
  Control* labels_[6];
};

}  // namespace wb::ui
