#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/table_window_state.h"
#include "trees/table_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The table itself: its limits, size fields, listing and statistics, the File and
// "Pok." menus and the buttons that open the tree window.
class TablePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  TablePanel(Window& window, const BitTable& dt, const TableWindowState& state,
             TableCommands& commands);
  void show() override;

 private:
  const BitTable& dt_;
  const TableWindowState& state_;
  Control& bits_;
  Control& rows_;
  Control& nnac_;
  Control& listing_;
  Control& aligned_;
  Control& iver_;
  Control& dver_;
  Control& llver_;
  Control& status_;
  uint32_t statsShownAt_ = 0;
  ListingShown listingShown_;
};

// The correlation analysis: the flags, GGG3, the "Nvih=" group, the chart and the
// TEST menu.
class AnalysisPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  AnalysisPanel(Window& window, const Correlation& an, const TableWindowState& state,
                const TreeSettings& tree, TableCommands& commands);
  void show() override;

 private:
  const Correlation& an_;
  const TableWindowState& state_;
  const TreeSettings& tree_;
  Control& correction_;
  Control& positivesOnly_;
  Control& ggg3_;
  Control& ggg3Label_;
  Control& chart_;
  Control& isZAP_;
  Control& majorityLeaves_;
  std::vector<Control*> nvih_;
};

// The tree decoding: "RASHIFR DEREVO (6)", NLEV, the tree files and their number.
class DecodePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  DecodePanel(Window& window, const TableWindowShown& shown, TableCommands& commands);
  void show() override;

 private:
  const TableWindowShown& shown_;
  Control& nlev_;
  Control& numTr_;
  Control& splitMark_;
  Control& nodes_;
  std::vector<Control*> marks_, states_;
};

}  // namespace wb::ui
