#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "bittable/register_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The random registers of the bit-table window: the rule group, "ppor=" with its
// up-down, the probabilities field, "Sl reg + ZANESTI17", the hidden buttons they run
// and the menus "TEST" (its register items) and "tree".
class RegistersPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  RegistersPanel(Window& window, const TableWindowState& state, RegisterCommands& registers);
  void show() override;

 private:
  const TableWindowState& state_;
  Control& rule_;
  Control& upDown_;
  Control& ppor_;
  Control& probabilities_;
  Control& ifRand_;
  uint32_t pporShownAt_ = 0;
  uint32_t probabilitiesShownAt_ = 0;
};

}  // namespace wb::ui
