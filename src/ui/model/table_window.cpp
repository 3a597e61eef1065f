#include "ui/model/table_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {
std::vector<ControlSpec> tableControls() {
  using K = ControlKind;
  return {
      {.name = "Menu1", .kind = K::Menu, .caption = "Pok."},
      {.name = "Pok140", .kind = K::MenuItem, .caption = "Pok. (140", .parent = "Menu1"},
      {.name = "Button23", .kind = K::Button, .caption = "FORM 3", .geo = {12, 12, 90, 26}},
      {.name = "Button14", .kind = K::Button, .caption = "Пок. 14", .geo = {110, 12, 90, 26},
       .visible = false},
  };
}
}  // namespace

TableWindow::TableWindow(Application& app)
    : Window("table", "Bit table", 900, 600, tableControls()), app_(app) {
  auto openTree = [this] { app_.tree.open(true); };
  on("Button23", openTree);
  on("Button14", openTree);
  on("Pok140", openTree);
}

void TableWindow::registerData(std::map<std::string, std::function<std::string()>>&) {}

}  // namespace wb::ui
