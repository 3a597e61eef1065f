#pragma once
#include <functional>
#include <map>
#include <string>

#include "bench/diagram.h"
#include "bench/test_bench.h"
#include "ui/model/bench/diagram_panel.h"
#include "ui/model/bench/series_panel.h"
#include "ui/model/export_panel.h"
#include "ui/model/links_panel.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The test bench "OBBD": reduces the complete decision tree of an n-bit function
// into an ordered decision diagram and draws it.
class BenchWindow : public Window {
 public:
  explicit BenchWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  Diagram& diagram() { return diagram_; }
  const BenchView& view() const { return view_; }
  // The status bar's text.
  std::string& status() { return view_.status; }
  TestBench& commands() { return bench_; }
  bool picturePending() const override { return bench_.picturePending(); }
  void paintPending() override;

 protected:
  void FormShow() override;
  void FormPaint() override;
  void FormClose() override;
  void show() override;

 private:
  Application& app_;
  Diagram diagram_;
  FlipSeries series_;
  BenchView view_;
  BenchEnv env_;
  TestBench bench_;
  DiagramPanel diagramPanel_;
  SeriesPanel seriesPanel_;
  ExportPanel exportPanel_;
  LinksPanel links_;
};

}  // namespace wb::ui
