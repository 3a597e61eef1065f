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

// The anchor name of a Markdown heading, much as the usual hosts of Markdown make it:
// letters (ASCII ones lowered), digits, "-" and "_" kept, a space as "-", all else
// left out ("Guide: at the windows" -> "guide-at-the-windows").
std::string markdownSlug(std::string_view heading);

// The lines with a list of links to their "## " sections in front, when there are two
// or more.
std::vector<std::string> withContents(std::vector<std::string> lines);

// The guides of the README shipped beside the program (the built-in copy when it cannot
// be read), with a list of links to them in front, closed by a line naming the folder
// of the examples.
std::vector<std::string> shippedGuideLines();

// A read-only window showing the guides as formatted text; it opens beside the others
// (modeless).
class GuideWindow : public Window {
 public:
  GuideWindow();

 protected:
  void show() override;

 private:
  bool shownOnce_ = false;
};

}  // namespace wb::ui
