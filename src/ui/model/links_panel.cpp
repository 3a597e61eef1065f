/*
 * Hands the given links to the panel's command table.
 */
#include "ui/model/links_panel.h"

namespace wb::ui {

LinksPanel::LinksPanel(Window& window, std::initializer_list<Link> links) : Panel(window) {
  bind(links);
}

}  // namespace wb::ui
