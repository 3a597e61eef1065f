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
  const Control* page = nullptr;  // the page of tabs it stands on (a page is its own)
};

// The controls a person sees in the client area, in table order: visible, inside
// visible groups, and not menus, timers or the status bar. Controls on every page of
// tabs count, as each page comes up by its tab.
std::vector<Placed> placedControls(Window& w);

// Pairs of placed controls that share pixels, where neither holds the other. The
// drawing surface is the window's background and may lie under other controls;
// controls on two pages of tabs never show together.
std::vector<std::pair<std::string, std::string>> overlappingControls(Window& w);

// Placed controls that reach outside the client area or outside their group.
std::vector<std::string> controlsOutside(Window& w);

// The pages of a pages control: the groups it holds, in table order.
std::vector<Control*> pagesOf(Window& w, const Control& pages);

// The index of the page `name` stands on among its pages control's pages, or -1 for a
// control outside any page.
int pageIndexOf(Window& w, const std::string& name);

}  // namespace wb::ui
