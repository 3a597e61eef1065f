#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// The README's guides ("## Guide..." sections), built into the program.
std::string_view builtInReadme();

// The sections of a Markdown text whose "## " heading starts with "Guide", as lines;
// the heading lines keep their "## ".
std::vector<std::string> guideLines(std::string_view markdown);

// The guides of the README shipped beside the program (the built-in copy when it cannot
// be read), closed by a line naming the folder of the examples.
std::vector<std::string> shippedGuideLines();

// A read-only text window showing the guides; it opens beside the others (modeless).
class GuideWindow : public Window {
 public:
  GuideWindow();

 protected:
  void show() override;

 private:
  bool shownOnce_ = false;
};

}  // namespace wb::ui
