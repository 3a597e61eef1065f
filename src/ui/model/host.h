#pragma once
#include <optional>
#include <string>

namespace wb::ui {

class Window;

// The platform under the headless windows: the Qt layer shows real windows and
// dialogs; tests and the runner answer dialogs from a script and print messages.
class Host {
 public:
  virtual ~Host() = default;
  virtual void windowShown(Window&, bool /*modal*/) {}
  virtual void windowClosed(Window&) {}
  virtual void quit() {}
  // A file dialog with a type filter such as "sgf files|*.sgf"; nothing when cancelled.
  virtual std::optional<std::string> openFileName(const std::string& /*filter*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> saveFileName(const std::string& /*filter*/) {
    return std::nullopt;
  }
  // A folder dialog; nothing when cancelled.
  virtual std::optional<std::string> folderName() { return std::nullopt; }
  // A modal message box with an OK button.
  virtual void message(const std::string& /*caption*/, const std::string& /*text*/) {}
};

}  // namespace wb::ui
