#pragma once
#include <functional>
#include <initializer_list>

#include "ui/model/panel.h"

namespace wb::ui {

// The items of a window that open or bring forward another window (Help -> "About",
// "Guide", the Window menu): each bound to one link call of the Application, which
// holds the links between the windows. The rows stay in the window's own layout.
class LinksPanel : public Panel {
 public:
  using Link = Panel::Binding;  // the item and the link call it makes
  LinksPanel(Window& window, std::initializer_list<Link> links);
  void show() override {}
};

}  // namespace wb::ui
