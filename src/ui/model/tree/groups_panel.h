#pragma once
#include <vector>

#include "trees/tree_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The groups the View menu shows and hides: "test tree", "tRR[] tRR[]" (the record
// view), "testest.h", "proverk", "Result RR", the group of "x53" and "GraphPnP".
class GroupsPanel : public Panel {
 public:
  static void testTreeRows(std::vector<ControlSpec>& rows);
  static void recordRows(std::vector<ControlSpec>& rows);
  static void checkRows(std::vector<ControlSpec>& rows);
  static void resultRows(std::vector<ControlSpec>& rows);
  static void pathRows(std::vector<ControlSpec>& rows);
  static void graphRows(std::vector<ControlSpec>& rows);
  GroupsPanel(Window& window, TreeWindowView& view, TreeCommands& trees);
  void show() override;

 private:
  struct Text {
    Control* control;
    const std::string* text;
  };
  TreeWindowView& view_;
  std::vector<Control*> groups_;  // in the View menu's order
  std::vector<Text> texts_;       // labels and fields that show a text of the view
  Control& upDown1_;
  Control& upDown3_;
  Control& upDown4_;
  Control& resultList_;
  Control& chart_;
};

}  // namespace wb::ui
