#include "ui/model/guide_window.h"

#include <sstream>

#include "core/binfile.h"
#include "core/data_folder.h"

namespace wb::ui {

namespace {

std::vector<ControlSpec> guideControls() {
  using K = ControlKind;
  return {
      {.name = "GuideText", .kind = K::ListBox, .geo = {0, 0, 780, 560}},
  };
}

}  // namespace

std::vector<std::string> guideLines(std::string_view markdown) {
  std::vector<std::string> out;
  std::istringstream in{std::string(markdown)};
  bool inGuide = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      inGuide = line.rfind("## Guide", 0) == 0;
      if (inGuide && !out.empty()) out.emplace_back();
    }
    if (inGuide) out.push_back(line);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

GuideWindow::GuideWindow() : Window("guide", "Guide", 780, 560, guideControls()) {}

std::vector<std::string> shippedGuideLines() {
  const std::optional<std::string> folder = dataFolder();
  std::string text;
  std::vector<std::string> lines;
  // The text installed beside the program (or the source folder's); the copy built into
  // the program when there is none or it cannot be read.
  constexpr size_t kMaxGuideBytes = size_t{16} << 20;
  if (folder && files::readText(*folder + "/README.md", text, kMaxGuideBytes).ok())
    lines = guideLines(text);
  if (lines.empty()) lines = guideLines(builtInReadme());
  if (folder) {
    lines.emplace_back();
    lines.push_back("The example scripts and games named above are in " + *folder +
                    "/examples.");
  }
  return lines;
}

void GuideWindow::show() {
  if (shownOnce_) return;
  shownOnce_ = true;
  (*this)["GuideText"].setLines(shippedGuideLines());
}

}  // namespace wb::ui
