/*
 * Adds File menu items that write a window's graphs as DOT or its drawing surface as PNG. The
 * static functions put the items in the control table, and the constructors bind handlers to them
 * by name, so both sides must agree on the names. Each handler asks the window's host for a file
 * name and passes the answer on, with an empty optional standing for a cancelled dialog.
 */
#include "ui/model/export_panel.h"

#include "core/pixel_font.h"

namespace wb::ui {

RasterCanvas composedPicture(Window& window) {
  // Labels are written on this copy, so the window's own surface keeps its pixels.
  RasterCanvas picture = *window.surface();
  Geometry area;
  // Label positions count from the window's corner, so the place of the control that owns the
  // canvas is needed to shift them onto the picture.
  for (const auto& c : window.controls())
    if (c->canvas() == window.canvas()) area = c->spec().geo;
  for (const auto& c : window.controls()) {
    const ControlSpec& s = c->spec();
    // A label inside a group is left out, because its position counts from that group and not from
    // the window.
    if (c->kind() != ControlKind::Label || !c->visible() || !s.parent.empty()) continue;
    const Geometry& g = s.geo;
    // Touching edges do not count as overlap: with the surface at x = 10 and 100 wide, a label at
    // x = 110 is skipped and one at 109 can still be drawn in part.
    if (g.x >= area.x + area.w || g.y >= area.y + area.h || g.x + g.w <= area.x ||
        g.y + g.h <= area.y)
      continue;
    const int y = g.y - area.y + (g.h - pixelFont::kGlyphHeight) / 2;
    pixelFont::drawText(picture, g.x - area.x, y, c->text(), s.color, s.bold);
  }
  return picture;
}

std::optional<std::string> savePicture(Window& window, const std::optional<std::string>& path) {
  // Must come before composedPicture, which dereferences the surface.
  if (!path || !window.canvas()) return std::nullopt;
  const FileStatus st = composedPicture(window).savePng(*path);
  if (!st.ok()) return st.message();
  return "Picture saved to " + *path;
}

void ExportPanel::menuRows(std::vector<ControlSpec>& rows, bool dot, bool picture) {
  const std::string menu = "File1";
  bool hasMenu = false;
  // The window's own rows or an earlier call may have made the menu already; a second row would
  // repeat its name.
  for (const ControlSpec& c : rows) hasMenu = hasMenu || c.name == menu;
  if (!hasMenu) rows.push_back({.name = menu, .kind = ControlKind::Menu, .caption = "File"});
  if (dot)
    rows.push_back({.name = "ExportDOT1",
                    .kind = ControlKind::MenuItem,
                    .caption = "Export DOT...",
                    .parent = menu});
  if (picture)
    rows.push_back({.name = "SavePicture1",
                    .kind = ControlKind::MenuItem,
                    .caption = "Save picture...",
                    .parent = menu});
}

void ExportPanel::dotChoiceRows(std::vector<ControlSpec>& rows,
                                const std::vector<DotChoice>& choices) {
  // With both flags false this adds no items and just ensures that File1 exists as the submenu's
  // parent.
  menuRows(rows, false, false);
  rows.push_back({.name = "ExportDOTMenu",
                  .kind = ControlKind::Menu,
                  .caption = "Export DOT",
                  .parent = "File1"});
  for (const DotChoice& c : choices)
    rows.push_back({.name = c.name,
                    .kind = ControlKind::MenuItem,
                    .caption = c.caption,
                    .parent = "ExportDOTMenu"});
}

ExportPanel::ExportPanel(Window& window, std::vector<DotChoice> choices)
    : Panel(window), choices_(std::move(choices)) {
  // Loops over the member, as the parameter has been moved from. The handlers keep references to
  // its elements, so choices_ must not be resized or replaced once they are bound.
  for (const DotChoice& c : choices_)
    window.bind(c.name, [&window, &c] { c.write(askSaveName(window.host(), kDotFilter, c.file)); });
}

void ExportPanel::show() {
  for (const DotChoice& c : choices_)
    if (Control* item = window().find(c.name)) showText(*item, c.shownCaption());
}

ExportPanel::ExportPanel(Window& window, std::string& status,
                         std::function<void(const std::optional<std::string>&)> exportDot)
    : Panel(window) {
  if (exportDot && window.find("ExportDOT1"))
    window.bind("ExportDOT1", [&window, exportDot] {
      exportDot(askSaveName(window.host(), kDotFilter, window.id() + ".dot"));
    });
  if (window.find("SavePicture1"))
    window.bind("SavePicture1", [&window, &status] {
      // A cancelled dialog leaves the status text as it was, while a failed write puts its error
      // message there. The status string is held by reference and must outlive the handler.
      if (auto text =
              savePicture(window, askSaveName(window.host(), kPngFilter, window.id() + ".png")))
        status = *text;
    });
}

}  // namespace wb::ui
