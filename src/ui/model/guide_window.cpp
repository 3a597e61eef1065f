/*
 * Cuts the guide sections out of the built-in README and puts them in a list box the first time
 * the window is shown; later shows keep that text.
 */
#include "ui/model/guide_window.h"

#include <sstream>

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
      // Each "## " heading decides anew, so "## Other" ends a guide; "### " lines do not match and
      // stay inside it.
      inGuide = line.rfind("## Guide", 0) == 0;
      if (inGuide && !out.empty()) out.emplace_back();
    }
    if (inGuide) out.push_back(line);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

GuideWindow::GuideWindow() : Window("guide", "Guide", 780, 560, guideControls()) {}

void GuideWindow::show() {
  if (shownOnce_) return;
  shownOnce_ = true;
  (*this)["GuideText"].setLines(guideLines(builtInReadme()));
}

}  // namespace wb::ui
