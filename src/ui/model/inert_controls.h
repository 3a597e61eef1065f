#pragma once
#include <span>
#include <string_view>

namespace wb::ui {

// A button or menu item that carries no command: the program shows it as it always
// stood (a caption, a check mark a click toggles) and a click does nothing else.
struct InertControl {
  const char* window;   // window id: board, table, tree, bench
  const char* control;  // control name
  const char* why;      // what it is, for whoever wonders why it does nothing
};

// Every button and menu item of the windows is bound to a command or on this list.
std::span<const InertControl> inertControls();
bool isInert(std::string_view window, std::string_view control);

}  // namespace wb::ui
