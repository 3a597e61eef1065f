#pragma once
#include <vector>

#include "trees/tree_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The menu "Evaluate" (held-out estimates of the decoding, the choice of folds) and the
// File items that write the shown tree as JSON or text.
class EvaluatePanel : public Panel {
 public:
  static constexpr int kFoldChoices[4] = {3, 5, 10, 20};
  static void menuRows(std::vector<ControlSpec>& rows);
  EvaluatePanel(Window& window, const TreeWindowState& state, TreeCommands& trees);
  void show() override;

 private:
  const TreeWindowState& state_;
  std::vector<Control*> folds_;
};

}  // namespace wb::ui
