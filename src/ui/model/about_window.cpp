/*
 * Builds a fixed window from a list of labels and one button that closes it.
 */
#include "ui/model/about_window.h"

#include <string>

#include "core/version.h"

namespace wb::ui {

namespace {
std::vector<ControlSpec> aboutControls() {
  using K = ControlKind;
  // Designated initializers must keep the field order of ControlSpec. The button is centred: 130 +
  // 90 leaves 130 of the 350 width.
  return {
      {.name = "Label1",
       .kind = K::Label,
       .caption = "Workbench for Go and decision diagrams",
       .geo = {16, 16, 320, 20}},
      {.name = "Label2",
       .kind = K::Label,
       .caption = "Author: the workbench team",
       .geo = {16, 44, 320, 20}},
      // There is no mail address: problems go to the project's issues.
      {.name = "Label3",
       .kind = K::Label,
       .caption = "Problems: the project's issue tracker",
       .geo = {16, 68, 320, 20}},
      {.name = "Label4",
       .kind = K::Label,
       .caption = std::string("Version ") + kVersion + ", " + kReleaseDate,
       .geo = {16, 92, 320, 20}},
      {.name = "Button1", .kind = K::Button, .caption = "OK", .geo = {130, 124, 90, 26}},
  };
}
}  // namespace

// The base class receives the finished control list, so Button1 is already specified when the body
// gives it a tip and a command by that name.
AboutWindow::AboutWindow() : Window("about", "About", 350, 164, aboutControls()) {
  setTips({{"Button1", "Closes this window."}});
  bind("Button1", [this] { close(); });
}

}  // namespace wb::ui
