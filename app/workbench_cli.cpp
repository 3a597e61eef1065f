// workbench-cli: starts the workbench without a screen, exactly as the program
// starts, then runs the steps given as arguments or, with --script FILE, one per line.
#include <csignal>
#include <iostream>

#include "ui/model/run_options.h"
#include "ui/model/runner.h"

int main(int argc, char** argv) {
  // A write past the file size limit fails and is reported, instead of ending the run.
  std::signal(SIGXFSZ, SIG_IGN);
  wb::ui::RunOptions options;
  if (auto status = wb::ui::parseRunOptions(argc, argv, wb::ui::ExtraArgs::Steps, options,
                                            std::cout, std::cerr))
    return *status;
  if (!wb::ui::enterRunFolder(options, std::cerr)) return 2;
  wb::ui::Runner runner(std::cout, std::cerr, options.seed, options.clock, options.mode);
  return runner.run(options.steps);
}
