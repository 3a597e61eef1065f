#pragma once
#include <vector>

#include "bittable/bit_table.h"
#include "trees/tree_table_commands.h"
#include "ui/model/panel.h"
#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

// The tree window's view of the bit table: the list with its size and statistics, the
// random-register entry, the group "i0^i1" with the column commands, and the menus
// "I0", "rand ()" and the cell items of "MATR".
class TreeTablePanel : public Panel {
 public:
  static void menuRows(std::vector<ControlSpec>& rows);
  static void statsButtonRow(std::vector<ControlSpec>& rows);  // "9", before the navigation
  static void layout(std::vector<ControlSpec>& rows);
  static void columnRows(std::vector<ControlSpec>& rows);
  TreeTablePanel(Window& window, const BitTable& dt, const TreeStore& trees,
                 const TreeWindowState& state, TreeCommands& commands, TreeTableCommands& table);
  void show() override;

 private:
  const BitTable& dt_;
  const TreeStore& trees_;
  const TreeWindowState& state_;
  Control& columns_;
  Control& label100_;
  Control& list_;
  Control& statsLine_;
  uint32_t statsLinesSeen_ = 0;
  Control& rule_;
  NumberField i0_, i1_;
  Control& panel1_;
  Control& testNEBR_;
  ListingShown listShown_;
};

}  // namespace wb::ui
