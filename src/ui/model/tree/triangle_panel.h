#pragma once
#include <vector>

#include "trees/tree_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The triangle: six levels of node fields with their counts, the level-6 labels, the
// level labels and the navigation buttons with the top node's number.
class TrianglePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void navigationRows(std::vector<ControlSpec>& rows);
  TrianglePanel(Window& window, TreeWindowView& view, TreeCommands& trees);
  void show() override;

 private:
  TreeWindowView& view_;
  std::vector<Control*> fields_, deep_, counts_, levels_;
  Control& edit76_;
};

}  // namespace wb::ui
