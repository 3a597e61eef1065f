#include "ui/model/run_options.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "core/binfile.h"
#include "core/command_line.h"

namespace wb::ui {

namespace {

// A script is a regular file of at most 1 MiB (the examples hold a few hundred
// bytes): a folder, a FIFO or a device such as /dev/zero is refused at once.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// The last second of the year 9999.
constexpr int64_t kLastClockSecond = 253402300799;

// Appends the script's lines to steps; prints the reason and returns false when the
// script cannot be read whole.
bool readScript(const std::string& path, std::vector<std::string>& steps, std::ostream& err) {
  std::string text;
  if (FileStatus st = files::readText(path.c_str(), text, kMaxScriptBytes + 1); !st) {
    err << "cannot read script " << path << ": " << st.message();
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    err << "script " << path << " is larger than 1 MiB";
    return false;
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) steps.push_back(line);
  return true;
}

// Options of Qt itself, read by QApplication after this command line ("-platform
// offscreen", "-reverse"): accepted here so that they reach it.
const std::vector<std::string> kQtOptionsWithValue = {"platform",
                                                      "platformpluginpath",
                                                      "platformtheme",
                                                      "plugin",
                                                      "qwindowgeometry",
                                                      "qwindowicon",
                                                      "qwindowtitle",
                                                      "display",
                                                      "geometry",
                                                      "title",
                                                      "name",
                                                      "session",
                                                      "style",
                                                      "stylesheet",
                                                      "qmljsdebugger"};
const std::vector<std::string> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

const char kSteps[] =
    "Steps (one word each, quoted when it holds spaces):\n"
    "  press WINDOW TARGET            button, menu item or radio item\n"
    "  type WINDOW TARGET TEXT        set an edit field's text or an up-down's position\n"
    "  choose WINDOW TARGET INDEX     select a radio group item or a page of tabs\n"
    "  click WINDOW X Y [left|right]  mouse down at client pixel X, Y\n"
    "  move WINDOW X Y                mouse move\n"
    "  tick WINDOW TIMER [N]          N ticks of a timer, each only while it is on\n"
    "  run WINDOW TIMER [MAX]         tick until the timer is off\n"
    "  settle [MAX]                   tick the timer due next until none is on\n"
    "  answer PATH | answer cancel    the answer of the next file or folder dialog\n"
    "  open WINDOW                    show a window\n"
    "  show WINDOW TARGET             the control's value\n"
    "  dump WINDOW                    every control of the window\n"
    "  png WINDOW FILE                the window's drawing surface as PNG\n"
    "  geometry WINDOW                the client size and each visible control's place\n"
    "  tips WINDOW                    each control's tooltip\n"
    "  data NAME                      a data table or scalar (p, dt, nra, tree, ...)\n"
    "WINDOW is board, table, tree, bench, about or guide. Exit status: 0, or 2 when a step\n"
    "is refused or an option is wrong.\n";

}  // namespace

std::optional<int> parseRunOptions(int argc, char** argv, ExtraArgs extra, RunOptions& options,
                                   std::ostream& out, std::ostream& err) {
  const bool steps = extra == ExtraArgs::Steps;
  CommandLine line(steps ? "workbench-cli" : "workbench",
                   steps ? "Starts the workbench without a screen, exactly as the program starts, "
                           "then runs the steps given as arguments or in a script."
                         : "The workbench: experiments with the game of Go and with learning "
                           "boolean functions by decision trees and ordered decision diagrams.");
  line.text("--dir", options.dir, "DIR", "Working folder, entered after the options are read")
      .whole("--seed", options.seed, 0, UINT32_MAX, "N", "Seed of the random generator")
      .whole("--clock", options.clock, 0, kLastClockSecond, "T",
             "The program's clock answers T seconds since 1970 (the game reset seeds the "
             "random generator from it)")
      .flag("--board", options.board, "Start with the board window ready for play")
      .each("--script", "FILE", "Run the file's lines as steps (a file of at most 1 MiB)",
            [&options](const std::string& path, std::ostream& why) {
              options.script = true;
              return readScript(path, options.steps, why);
            });
  if (steps) {
    line.words("steps", "Steps to run, in order (with the lines of each --script where it stands)",
               [&options](const std::string& step, std::ostream&) {
                 options.steps.push_back(step);
                 return true;
               })
        .footer(kSteps);
  } else {
    line.flag("--exit", options.exitAfter,
              "End after the script's last step with the runner's status (0, or 2 for a "
              "refused step)")
        .needs("--exit", "--script")
        .passOn(kQtOptionsWithValue, kQtFlags)
        .footer(
            "Qt's own options (-platform NAME, -style NAME, -reverse, ...) are passed on "
            "to Qt;\nQT_QPA_PLATFORM=offscreen or -platform offscreen runs without a "
            "display.\n");
  }
  if (auto status = line.parse(argc, argv, out, err)) return status;
  if (options.board) options.mode = StartMode::Board;
  return std::nullopt;
}

bool enterRunFolder(const RunOptions& options, std::ostream& err) {
  // chdir moves the whole process: relative paths opened afterwards start from the new folder.
  if (options.dir && chdir(options.dir->c_str()) != 0) {
    err << "error: cannot enter folder " << *options.dir << "\n";
    return false;
  }
  return true;
}

}  // namespace wb::ui
