#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/model/panel.h"

namespace wb::ui {

// The picture a person sees on the window's drawing surface: the surface's pixels (a
// picture still waiting is drawn first, so they are those of the runner's `png` step)
// with the text of every visible label that lies on the surface written over them at its
// place, in its colour and weight, in the built-in pixel font (as the window shows it,
// left-aligned and centred in the label's height). Precondition: the window has a
// surface.
RasterCanvas composedPicture(Window& window);

// Saves composedPicture as PNG at path; the file is replaced whole, so a failed write
// keeps the old one. Returns the status-bar text, or nothing when there is no path (the
// dialog was cancelled) or no surface.
std::optional<std::string> savePicture(Window& window, const std::optional<std::string>& path);

// The items a window's File menu gets for pictures out: "Export DOT..." (ExportDOT1),
// which writes the window's graph through a save dialog, and "Save picture..."
// (SavePicture1), which saves the drawing surface through a save dialog.
class ExportPanel : public Panel {
 public:
  static constexpr const char* kDotFilter = "DOT files|*.dot";
  static constexpr const char* kPngFilter = "PNG pictures|*.png";

  // The items at the end of the File menu (File1), which is made when the rows have
  // none yet; a window without a graph or without a surface leaves the item out.
  static void menuRows(std::vector<ControlSpec>& rows, bool dot, bool picture);
  // exportDot: the window's DOT command (empty when the window has no "Export DOT...");
  // status: the window's status-bar text, which "Save picture..." sets.
  ExportPanel(Window& window, std::string& status,
              std::function<void(const std::optional<std::string>&)> exportDot);

  // One graph of a window with several: its item in the File menu's "Export DOT"
  // submenu, the file name the dialog offers, its DOT command and the caption the item
  // shows after each command (the graph's name with its node count).
  struct DotChoice {
    const char* name;
    const char* caption;
    const char* file;
    std::function<void(const std::optional<std::string>&)> write;
    std::function<std::string()> shownCaption;
  };
  // The "Export DOT" submenu (ExportDOTMenu) at the end of the File menu, one item for
  // each choice, for a window that has several graphs to write.
  static void dotChoiceRows(std::vector<ControlSpec>& rows, const std::vector<DotChoice>& choices);
  ExportPanel(Window& window, std::vector<DotChoice> choices);

  void show() override;

 private:
  std::vector<DotChoice> choices_;
};

}  // namespace wb::ui
