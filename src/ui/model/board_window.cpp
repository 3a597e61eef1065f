#include "ui/model/board_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {
std::vector<ControlSpec> boardControls() {
  using K = ControlKind;
  return {
      {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 500, 440}},
      {.name = "Help1", .kind = K::Menu, .caption = "Help"},
      {.name = "About1", .kind = K::MenuItem, .caption = "About", .parent = "Help1"},
  };
}
}  // namespace

BoardWindow::BoardWindow(Application& app)
    : Window("board", "Go board", 880, 640, boardControls()), app_(app) {
  on("About1", [this] { app_.about.open(true); });
}

void BoardWindow::FormShow() {
  if (firstShow_) {
    firstShow_ = false;
    app_.bench.open(true);
  }
}

void BoardWindow::FormClose() { app_.requestQuit(); }

void BoardWindow::registerData(std::map<std::string, std::function<std::string()>>&) {}

}  // namespace wb::ui
