#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"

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
  // A file dialog with a type filter such as "sgf files|*.sgf" (see FileFilter);
  // nothing when cancelled.
  virtual std::optional<std::string> openFileName(const std::string& /*filter*/) {
    return std::nullopt;
  }
  // A save dialog; `proposed` is the name it offers first.
  virtual std::optional<std::string> saveFileName(const std::string& /*filter*/,
                                                  const std::string& /*proposed*/) {
    return std::nullopt;
  }
  // A folder dialog; nothing when cancelled.
  virtual std::optional<std::string> folderName() { return std::nullopt; }
  // Progress of long work started by a command of window w: the host shows the text
  // in that window's status bar and lets the windows repaint; false when the person
  // asked the work to stop. Hosts without a screen go on.
  virtual bool showProgress(Window& /*w*/, const std::string& /*text*/) { return true; }
  // Milliseconds of the steady clock long work measures its running time with.
  virtual int64_t progressMs() { return LongWork::steadyMs(); }
  // A small input of one line of text, `proposed` filled in; nothing when cancelled.
  virtual std::optional<std::string> askText(const std::string& /*prompt*/,
                                             const std::string& /*proposed*/) {
    return std::nullopt;
  }
  // A modal message box with an OK button.
  virtual void message(const std::string& /*caption*/, const std::string& /*text*/) {}
};

// A dialog's type filter: one or more "description|patterns" pairs, each after the
// previous one's "|" ("Rich text|*.rtf|All files|*"), the first one chosen at first.
struct FileFilter {
  std::string description, patterns;  // patterns: "*.sgf", "*.csv *.arff", "*"
};
inline std::vector<FileFilter> fileFilters(const std::string& filter) {
  std::vector<FileFilter> out;
  size_t at = 0;
  while (at < filter.size()) {
    const size_t bar = filter.find('|', at);
    if (bar == std::string::npos) {
      out.push_back({filter.substr(at), ""});
      break;
    }
    const size_t next = filter.find('|', bar + 1);
    const size_t end = next == std::string::npos ? filter.size() : next;
    out.push_back({filter.substr(at, bar - at), filter.substr(bar + 1, end - bar - 1)});
    at = next == std::string::npos ? filter.size() : next + 1;
  }
  return out;
}

// A chosen name whose last part has no "." gets the suffix of the first filter's last
// pattern ("sgf files|*.sgf" gives ".sgf"); other names, and a first filter without
// such a suffix, are kept as they are.
inline std::string withSuffix(const std::string& path, const std::string& filter) {
  const std::vector<FileFilter> filters = fileFilters(filter);
  if (filters.empty()) return path;
  const std::string& patterns = filters.front().patterns;
  const size_t star = patterns.rfind("*.");
  if (star == std::string::npos) return path;
  const std::string suffix = patterns.substr(star + 1);
  if (suffix.size() < 2 || suffix.find_first_of("*;| ") != std::string::npos) return path;
  const size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty() || last.find('.') != std::string::npos) return path;
  return path + suffix;
}

// The save dialog offering `proposed`, the answer completed by withSuffix.
inline std::optional<std::string> askSaveName(Host& host, const std::string& filter,
                                              const std::string& proposed) {
  std::optional<std::string> name = host.saveFileName(filter, proposed);
  if (name) name = withSuffix(*name, filter);
  return name;
}

}  // namespace wb::ui
