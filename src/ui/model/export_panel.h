#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/model/panel.h"

namespace wb::ui {

// Saves what the window's drawing surface shows (a picture still waiting is drawn
// first, so the pixels are those of the runner's `png` step) as PNG at path; the file
// is replaced whole, so a failed write keeps the old one. Returns the status-bar text,
// or nothing when there is no path (the dialog was cancelled) or no surface.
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
  void show() override {}
};

}  // namespace wb::ui
