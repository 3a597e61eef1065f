#pragma once
#include <cstdint>
#include <vector>

#include "board/board_view.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The board itself: the drawing surface with the column letters and the side picture,
// "Redraw", "Pass", the view selector, the two bar charts and the menus of the board
// commands (File, Edit, Video, Tools, "Q.M. works").
class BoardPanel : public Panel {
 public:
  static void surfaceRows(std::vector<ControlSpec>& rows);
  static void buttonRows(std::vector<ControlSpec>& rows);
  static void chartRows(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);

  // `numDir`: the stock's "NumDir =", whose BB folder "New experiment folder..." makes.
  BoardPanel(Window& window, BoardWindowView& view, BoardCommands& commands, const int32_t& numDir);
  void show() override;

 private:
  void drawSidePicture();
  BoardWindowView& view_;
  const int32_t& numDir_;
  Control& letters_;
  Control& rows_;  // the row numbers beside the board
  Control& play_;  // the hand game's move, captures and place
  Control& goLabels_;
  Control& playMarks_;
  Control& picture_;
  Control& viewGroup_;
  Control& chart1_;
  Control& chart2_;
  Control& mouseDeleting_;
  Control& record_;
  Control& board19_;
  Control& board9_;
  Control& notPaint_;
  Control& highlights_;
  int32_t pictureShown_ = -1;
};

// The influence field: the hidden group "Q. M. METHOD " with the territory counts and
// the best point, and the menu "Kernel" of "Q.M. works".
class FieldPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  FieldPanel(Window& window, BoardWindowView& view, BoardCommands& commands, InfluenceField& field);
  void show() override;

 private:
  BoardWindowView& view_;
  Control& black_;
  Control& white_;
  Control& xB_;
  Control& yB_;
};

}  // namespace wb::ui
