#pragma once
#include <functional>
#include <map>
#include <string>

#include "bench/series_commands.h"
#include "trees/run_commands.h"
#include "trees/tree_commands.h"
#include "trees/tree_table_commands.h"
#include "ui/model/export_panel.h"
#include "ui/model/links_panel.h"
#include "ui/model/tree/evaluate_panel.h"
#include "ui/model/tree/forms_panel.h"
#include "ui/model/tree/groups_panel.h"
#include "ui/model/tree/run_panel.h"
#include "ui/model/tree/tree_table_panel.h"
#include "ui/model/tree/tree_window_view.h"
#include "ui/model/tree/triangle_panel.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The tree window (TForm3): the six-level tree view with its navigation and example
// trees, the conversions between treein and the record list, the record walk with
// its statistics and chart, the bit-table view and edits, the one-step runs and the
// test-function generators with their leave-one-out series.
class TreeWindow : public Window {
 public:
  explicit TreeWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  TreeLinks& links() { return links_; }
  SeriesCommands& series() { return series_; }

 protected:
  void FormShow() override;
  void show() override;

 private:
  Application& app_;
  TreeWindowState& state_;
  TreeWindowView view_;
  TreeLinks links_;
  TreeEnv env_;
  TreeCommands trees_;
  TreeTableCommands table_;
  RunCommands runs_;
  SeriesCommands series_;
  FormsPanel forms_;
  GroupsPanel groups_;
  TrianglePanel triangle_;
  TreeTablePanel tablePanel_;
  RunPanel runPanel_;
  GeneratorPanel seriesPanel_;
  ExportPanel exportPanel_;
  EvaluatePanel evaluatePanel_;
  LinksPanel openers_;  // "Have  Forms" and "Form 4" bring up the test bench
  Control& status_;
};

}  // namespace wb::ui
