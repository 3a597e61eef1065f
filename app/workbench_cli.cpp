// workbench-cli: starts the workbench without a screen, exactly as the program
// starts, then runs the steps given as arguments or, with --script FILE, one per line.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "ui/model/runner.h"

namespace {

// A script is a regular file of at most 1 MiB (the examples hold a few hundred
// bytes): a folder, a FIFO or a device such as /dev/zero is refused at once.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// Appends the script's lines to steps; prints the reason and returns false when the
// script cannot be read whole.
bool readScript(const char* path, std::vector<std::string>& steps) {
  std::string text;
  if (wb::FileStatus st = wb::files::readText(path, text, kMaxScriptBytes + 1); !st) {
    std::cerr << "error: cannot read script " << path << ": " << st.message() << "\n";
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    std::cerr << "error: script " << path << " is larger than 1 MiB\n";
    return false;
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) steps.push_back(line);
  return true;
}

void usage() {
  std::cerr << "usage: workbench-cli [--dir DIR] [--seed N] [--clock T] [--board] [--script FILE] "
               "[STEP ...]\n"
               "steps: press|type|choose|click|move|tick|run|settle|answer|open|show|dump|png|data|"
               "geometry|tips\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file size limit fails and is reported, instead of ending the run.
  std::signal(SIGXFSZ, SIG_IGN);
  std::optional<uint32_t> seed;
  std::optional<int64_t> clock;
  std::vector<std::string> steps;
  wb::ui::StartMode mode = wb::ui::StartMode::Bench;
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
      if (!readScript(path, steps)) return 2;
    } else if (arg == "--board") {
      mode = wb::ui::StartMode::Board;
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
  wb::ui::Runner runner(std::cout, std::cerr, seed, clock, mode);
  return runner.run(steps);
}
