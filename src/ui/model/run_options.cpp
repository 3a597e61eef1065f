/*
 * Turns the command line into a RunOptions and later enters the chosen folder. parseRunOptions
 * goes through the words once from left to right, reading each script on the spot, so steps keep
 * the order in which scripts and step words were given. An empty result lets the program go on; 0
 * or 2 is the status to end with. enterRunFolder is meant to run after parsing.
 */
#include "ui/model/run_options.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "core/binfile.h"

namespace wb::ui {

namespace {

// A script is a regular file of at most 1 MiB (the examples hold a few hundred
// bytes): a folder, a FIFO or a device such as /dev/zero is refused at once.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// Appends the script's lines to steps; prints the reason and returns false when the
// script cannot be read whole.
bool readScript(const char* path, std::vector<std::string>& steps, std::ostream& err) {
  std::string text;
  // The limit passed is one byte above the maximum, which leaves the size check below to tell a
  // script of exactly 1048576 bytes, which is accepted, from a longer one.
  if (FileStatus st = files::readText(path, text, kMaxScriptBytes + 1); !st) {
    err << "error: cannot read script " << path << ": " << st.message() << "\n";
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    err << "error: script " << path << " is larger than 1 MiB\n";
    return false;
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) steps.push_back(line);
  return true;
}

void usage(ExtraArgs extra, std::ostream& err) {
  if (extra == ExtraArgs::Steps) {
    err << "usage: workbench-cli [--dir DIR] [--seed N] [--clock T] [--board] [--script FILE] "
           "[STEP ...]\n"
           "steps: press|type|choose|click|move|tick|run|settle|answer|open|show|dump|png|data|"
           "geometry|tips\n";
  } else {
    err << "usage: workbench [--dir DIR] [--seed N] [--clock T] [--board] [--script FILE [--exit]]\n";
  }
}

}  // namespace

std::optional<int> parseRunOptions(int argc, char** argv, ExtraArgs extra, RunOptions& options,
                                   std::ostream& err) {
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    const char* value = nullptr;
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. It takes that word whatever it looks like, even one starting with "--".
    auto needValue = [&](const char* what) {
      if (i + 1 >= argc) {
        err << "error: " << arg << " needs " << what << "\n";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (arg == "--dir") {
      if (!needValue("a folder")) return 2;
      options.dir = value;
    } else if (arg == "--seed") {
      if (!needValue("a number")) return 2;
      options.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (arg == "--clock") {
      if (!needValue("seconds")) return 2;
      options.clock = std::strtoll(value, nullptr, 10);
    } else if (arg == "--script") {
      if (!needValue("a file")) return 2;
      if (!readScript(value, options.steps, err)) return 2;
      options.script = true;
    } else if (arg == "--board") {
      options.mode = StartMode::Board;
    } else if (arg == "--exit" && extra == ExtraArgs::None) {
      options.exitAfter = true;
    } else if (arg == "--help" || arg == "-h") {
      usage(extra, err);
      // Help ends the parsing at once; words after it are not looked at.
      return 0;
    } else if (extra == ExtraArgs::Steps) {
      // With Steps, a word that matches no option is kept as a step, "--exit" included.
      options.steps.push_back(arg);
    } else {
      err << "error: unknown option " << arg << "\n";
      usage(extra, err);
      return 2;
    }
  }
  // Checked after the loop, so --exit may stand before --script.
  if (options.exitAfter && !options.script) {
    err << "error: --exit needs --script\n";
    return 2;
  }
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
