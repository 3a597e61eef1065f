#pragma once
#include <vector>

#include "bench/test_bench.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The flip series of the test bench: the group "Timer" with its log, "N check =", the
// row field Edit4, the three counter rows, Timer2 and the Timer menu.
class SeriesPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  SeriesPanel(Window& window, BenchView& view, TestBench& bench);
  void show() override;

 private:
  BenchView& view_;
  Control& group_;
  Control& log_;
  Control& edit3_;
  Control& edit4_;
  Control& edit4Label_;
  std::vector<Control*> counters_;
  Control& timer_;
};

}  // namespace wb::ui
