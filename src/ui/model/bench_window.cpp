#include "ui/model/bench_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {
std::vector<ControlSpec> benchControls() {
  using K = ControlKind;
  return {
      {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 640, 520}},
  };
}
}  // namespace

BenchWindow::BenchWindow(Application& app)
    : Window("bench", "OBBD", 900, 600, benchControls()), app_(app) {}

void BenchWindow::registerData(std::map<std::string, std::function<std::string()>>&) {}

void BenchWindow::FormClose() { app_.board.close(); }

}  // namespace wb::ui
