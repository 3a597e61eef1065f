/*
 * Cuts the guide sections out of a README, puts a linked list of contents in front and shows the
 * result in a read-only document. shippedGuideLines chooses the text and passes it through
 * guideLines and then withContents; the window loads the outcome the first time it is shown.
 */
#include "ui/model/guide_window.h"

#include <cctype>
#include <sstream>

#include "core/binfile.h"
#include "core/data_folder.h"

namespace wb::ui {

namespace {

std::vector<ControlSpec> guideControls() {
  using K = ControlKind;
  return {
      {.name = "GuideText", .kind = K::Document, .geo = {0, 0, 780, 560}},
  };
}

}  // namespace

std::vector<std::string> guideLines(std::string_view markdown) {
  std::vector<std::string> out;
  std::istringstream in{std::string(markdown)};
  bool inGuide = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      // Each "## " heading decides anew, so a section without the prefix ends the copying. A "###
      // " heading does not match the test above and stays with its section.
      inGuide = line.rfind("## Guide", 0) == 0;
      if (inGuide && !out.empty()) out.emplace_back();
    }
    if (inGuide) out.push_back(line);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string markdownSlug(std::string_view heading) {
  std::string slug;
  for (char ch : heading) {
    // The cast is needed because isalnum and tolower are undefined for negative char values. Bytes
    // from 0x80 up belong to UTF-8 characters and pass the test whole. Dropped characters leave
    // their spaces behind: "A & B" becomes "a--b".
    const auto u = static_cast<unsigned char>(ch);
    if (std::isalnum(u) || ch == '-' || ch == '_' || u >= 0x80)
      slug += static_cast<char>(std::tolower(u));
    else if (ch == ' ')
      slug += '-';
  }
  return slug;
}

std::vector<std::string> withContents(std::vector<std::string> lines) {
  std::vector<std::string> contents;
  for (const std::string& line : lines)
    if (line.rfind("## ", 0) == 0) {
      const std::string title = line.substr(3);
      contents.push_back("- [" + title + "](#" + markdownSlug(title) + ")");
    }
  if (contents.size() < 2) return lines;
  // The blank line separates the list from the first heading.
  contents.emplace_back();
  lines.insert(lines.begin(), contents.begin(), contents.end());
  return lines;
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
  // Covers a missing folder, a failed read and a file that holds no guide section.
  if (lines.empty()) lines = guideLines(builtInReadme());
  lines = withContents(std::move(lines));
  if (folder) {
    lines.emplace_back();
    lines.push_back("The example scripts and games named above are in " + *folder + "/examples.");
  }
  return lines;
}

void GuideWindow::show() {
  // A later show keeps the lines already loaded, so the file is not read again for this window.
  if (shownOnce_) return;
  shownOnce_ = true;
  (*this)["GuideText"].setLines(shippedGuideLines());
}

}  // namespace wb::ui
