#pragma once
#include <vector>

#include "trees/tree_commands.h"
#include "ui/model/panel.h"
#include "ui/model/tree/layout_helpers.h"
#include "ui/model/tree/tree_window_view.h"

namespace wb::ui {

// The groups the View menu shows and hides: "test tree", "tRR[] tRR[]" (the record
// view), "testest.h", "proverk", "Result RR", the group of "x53" and "GraphPnP"; the
// page of tabs shown, as a group brought up brings its page forward.
class GroupsPanel : public Panel {
 public:
  static void testTreeRows(std::vector<ControlSpec>& rows);
  static void recordRows(std::vector<ControlSpec>& rows);
  static void checkRows(std::vector<ControlSpec>& rows);
  static void resultRows(std::vector<ControlSpec>& rows);
  static void pathRows(std::vector<ControlSpec>& rows);
  static void graphRows(std::vector<ControlSpec>& rows);
  GroupsPanel(Window& window, const TreeWindowState& state, const TreeWindowView& view,
              TreeCommands& trees);
  void show() override;

 private:
  struct Number {
    Control* control;
    const int32_t* value;
  };
  struct MaybeNumber {
    Control* control;
    const std::optional<int32_t>* value;
  };
  const TreeWindowShown& shown_;
  const TreeWindowView& view_;
  Control& pages_;
  std::vector<Control*> groups_;   // in the View menu's order
  std::vector<int> groupPages_;    // the page each group stands on
  std::vector<Number> numbers_;    // labels that show a number as last shown
  std::vector<MaybeNumber> path_;  // path labels, empty past the path's end
  std::vector<Control*> hex_;      // the record's number elements in hexadecimal
  std::vector<NumberField> fields_;
  Control& upDown1_;
  Control& upDown3_;
  Control& upDown4_;
  Control& resultList_;
  Control& chart_;
};

}  // namespace wb::ui
