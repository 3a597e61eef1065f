#include "ui/model/links_panel.h"

namespace wb::ui {

LinksPanel::LinksPanel(Window& window, std::initializer_list<Link> links) : Panel(window) {
  for (const Link& link : links) bind({{link.control, link.open}});
}

}  // namespace wb::ui
