#pragma once
#include <vector>

#include "trees/tree_commands.h"
#include "ui/model/panel.h"
#include "ui/model/tree/layout_helpers.h"
#include "ui/model/tree/triangle_drawing.h"

namespace wb::ui {

// The triangle: six levels of node fields with their counts, the level-6 labels, the
// level labels and the navigation buttons with the top node's number.
class TrianglePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void navigationRows(std::vector<ControlSpec>& rows);
  TrianglePanel(Window& window, const TreeStore& trees, const TreeSettings& settings,
                const TreeWindowState& state, TreeCommands& commands);
  void show() override;

 private:
  void merge(const TreeView& drawn);
  const TreeStore& trees_;
  const TreeSettings& settings_;
  const TreeWindowState& state_;
  TreeView shown_;  // what the triangle shows: the drawings merged
  std::vector<Control*> fields_, deep_, counts_, levels_;
  uint32_t drawingsSeen_ = 0;
  NumberField rootNom_;
};

}  // namespace wb::ui
