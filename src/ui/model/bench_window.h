#pragma once
#include <functional>
#include <map>
#include <string>

#include "bench/diagram.h"
#include "bench/test_bench.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The test bench "OBBD": reduces the complete decision tree of an n-bit function
// into an ordered decision diagram and draws it.
class BenchWindow : public Window {
 public:
  explicit BenchWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  void FormShow() override;
  void FormPaint() override;
  void FormClose() override;

  Diagram& diagram() { return diagram_; }
  const BenchView& view() const { return view_; }

 private:
  // Runs a command of the bench, then shows what it left in the controls.
  void run(const std::function<void()>& handler);
  void showView();

  Application& app_;
  Diagram diagram_;
  BenchView view_;
  BenchEnv env_;
  TestBench bench_;
};

}  // namespace wb::ui
