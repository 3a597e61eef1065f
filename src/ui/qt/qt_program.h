#pragma once
#include <iosfwd>

#include "ui/model/run_options.h"

namespace wb::ui {

// The program in the real windows: the application started as usual; with a script,
// its steps then run through the windows (printing what workbench-cli prints for
// them) before the person takes over, or, with --exit, the program ends with the
// runner's status. Returns the program's exit status.
int runWorkbench(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wb::ui
