#pragma once
#include <vector>

#include "bench/test_bench.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The diagram of the test bench: the drawing, the number of bits, the "Next" and "D"
// rows, the "Case" and "ALL" buttons, the result group, the table listing and the
// File, Functions, View and Help menus.
class DiagramPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  static void helpRows(std::vector<ControlSpec>& rows);  // Help: "F1", "About"
  DiagramPanel(Window& window, BenchView& view, TestBench& bench);
  void show() override;

 private:
  BenchView& view_;
  Control& bits_;
  std::vector<Control*> next_, d_;
  Control& case0_;
  Control& case1_;
  std::vector<Control*> result_;
  Control& d1_;
  Control& order_;
  Control& listing_;
  Control& note_;
  std::vector<Control*> fileItems_;
  Control& rand_;
  Control& invert0_;
  Control& invert17_;
  Control& swap25_;
  Control& yesNo_;
  Control& aligned_;
  Control& f1_;
  Control& status_;
  ListingShown listingShown_;
};

}  // namespace wb::ui
