#include "ui/model/tree_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {
std::vector<ControlSpec> treeControls() {
  using K = ControlKind;
  return {
      {.name = "BBD1", .kind = K::Menu, .caption = "BBD"},
      {.name = "HaveForms1", .kind = K::MenuItem, .caption = "Have  Forms", .parent = "BBD1"},
      {.name = "Button87", .kind = K::Button, .caption = "Form 4", .geo = {12, 12, 90, 26}},
  };
}
}  // namespace

TreeWindow::TreeWindow(Application& app)
    : Window("tree", "Tree", 900, 600, treeControls()), app_(app) {
  auto openBench = [this] { app_.bench.open(true); };
  on("Button87", openBench);
  on("HaveForms1", openBench);
}

void TreeWindow::registerData(std::map<std::string, std::function<std::string()>>&) {}

}  // namespace wb::ui
