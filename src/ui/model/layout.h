#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// A visible control that takes room in the client area, with its rectangle in client
// pixels (a control inside a group is offset by the group's place).
struct Placed {
  const Control* control;
  Geometry rect;
};

// The controls a person sees in the client area, in table order: visible, inside
// visible groups, and not menus, timers or the status bar.
std::vector<Placed> placedControls(Window& w);

// Pairs of placed controls that share pixels, where neither holds the other. The
// drawing surface is the window's background and may lie under other controls.
std::vector<std::pair<std::string, std::string>> overlappingControls(Window& w);

// Placed controls that reach outside the client area or outside their group.
std::vector<std::string> controlsOutside(Window& w);

}  // namespace wb::ui
