#pragma once
#include <vector>

#include "bench/series_commands.h"
#include "trees/run_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The tree window's runs page: the transform matrix, the PR set, the checks of the
// record tree and the one-step runs, with their lists and Timer1; the options of the
// menu "MATR" and the special-row check's labels.
class RunPanel : public Panel {
 public:
  static void menuRows(std::vector<ControlSpec>& rows);
  static void verdictRows(std::vector<ControlSpec>& rows);
  static void layout(std::vector<ControlSpec>& rows);
  RunPanel(Window& window, const TreeWindowState& state, const RunLists& lists, TreeCommands& trees,
           RunCommands& runs);
  void show() override;

 private:
  const TreeWindowState& state_;
  const RunLists& lists_;
  Control& label91_;
  Control& label92_;
  Control& estRECO_;
  Control& estVIK_;
  Control& estNOT3_;
  Control& estAmb_;
  Control& inMaM_;
  Control& va_;
  Control& a_;
  Control& v_;
  Control& sumNOT_;
  Control& sumEqtRR_;
  Control& specialRow_;
  Control& matrix_;
  Control& result_;
  Control& timer1_;
};

// The test-function generators of the menus "N**2" and "p N**2" and the leave-one-out
// series: "DO 89", "iRRab (3)", "GL", the menu items that start runs, and Timer2.
class GeneratorPanel : public Panel {
 public:
  static void menuRows(std::vector<ControlSpec>& rows);
  static void layout(std::vector<ControlSpec>& rows);
  GeneratorPanel(Window& window, const TreeWindowState& state, TreeCommands& trees,
                 SeriesCommands& series);
  void show() override;

 private:
  const TreeWindowState& state_;
  Control& iRRab_;
  Control& gl_;
  Control& timer2_;
};

}  // namespace wb::ui
