#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/model/application.h"

namespace wb::ui {

// The command line shared by workbench-cli and workbench: --dir DIR, --seed N,
// --clock T, --board (the board window ready for play, the test bench on demand),
// --script FILE (its lines become steps), and for the program --exit and Qt's own
// options, which are left for QApplication.
struct RunOptions {
  std::optional<std::string> dir;  // entered after the options, so a script path is read from here
  std::optional<uint32_t> seed;
  std::optional<int64_t> clock;
  std::vector<std::string> steps;
  StartMode mode = StartMode::Bench;  // --board: StartMode::Board
  bool board = false;                 // --board was given
  bool script = false;                // a --script was given
  bool exitAfter = false;             // --exit: end after the last step with the runner's status
};

// What the command line takes besides the options.
enum class ExtraArgs {
  Steps,  // workbench-cli: every other word is a step
  None,   // workbench: every other word is refused
};

// Reads the options (and the scripts they name) into `options`; nothing when the
// program goes on, else the exit status: 0 after --help or --version (printed on out), 2
// after the reason on err.
std::optional<int> parseRunOptions(int argc, char** argv, ExtraArgs extra, RunOptions& options,
                                   std::ostream& out, std::ostream& err);

// Enters options.dir when given; false (after printing why) when it cannot.
bool enterRunFolder(const RunOptions& options, std::ostream& err);

}  // namespace wb::ui
