// workbench-cli: starts the workbench without a screen, exactly as the program
// starts, then runs the steps given as arguments or, with --script FILE, one per line.
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ui/model/runner.h"

namespace {

void usage() {
  std::cerr << "usage: workbench-cli [--dir DIR] [--seed N] [--clock T] [--script FILE] [STEP ...]\n"
               "steps: press|type|choose|click|move|tick|run|settle|answer|open|show|dump|png|data\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<uint32_t> seed;
  std::optional<int64_t> clock;
  std::vector<std::string> steps;
  const char* dir = nullptr;  // entered after the options, so a script path is read from here
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    auto needValue = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "error: " << arg << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--dir") {
      dir = needValue("a folder");
    } else if (arg == "--seed") {
      seed = static_cast<uint32_t>(std::strtoul(needValue("a number"), nullptr, 10));
    } else if (arg == "--clock") {
      clock = std::strtoll(needValue("seconds"), nullptr, 10);
    } else if (arg == "--script") {
      const char* path = needValue("a file");
      std::ifstream in(path);
      if (!in) {
        std::cerr << "error: cannot read script " << path << "\n";
        return 2;
      }
      for (std::string line; std::getline(in, line);) steps.push_back(line);
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else {
      steps.push_back(arg);
    }
  }
  if (dir && chdir(dir) != 0) {
    std::cerr << "error: cannot enter folder " << dir << "\n";
    return 2;
  }
  wb::ui::Runner runner(std::cout, std::cerr, seed, clock);
  return runner.run(steps);
}
