// workbench-gtp: the computer player as a GTP version 2 engine on standard input and
// output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "gtp/gtp_engine.h"

namespace {

// Returns the exit status 2 along with printing, so main can report a bad command line and stop in
// one return statement.
int usage(const char* why) {
  std::fprintf(stderr,
               "workbench-gtp: %s\n"
               "usage: workbench-gtp [--player generator|proposal|random] [--stats FILE] "
               "[--seed N]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string playerName = "generator", stats;
  // Without --seed every run plays differently.
  uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    // Options come in name and value pairs, so a name in last place is refused here, before it is
    // known whether the option exists.
    if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--player") {
      playerName = value;
    } else if (arg == "--stats") {
      stats = value;
    } else if (arg == "--seed") {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(value.c_str(), &end, 10);
      // strtoull accepts "-1" and wraps it to a huge number, and an empty value leaves end on the
      // terminator, so both need their own test; "12x" stops at the x.
      if (value.empty() || *end != '\0' || value[0] == '-') return usage("--seed needs a number");
      // Only the low 32 bits are kept: 4294967297 gives the same seed as 1.
      seed = static_cast<uint32_t>(v);
    } else {
      return usage(("unknown option " + arg).c_str());
    }
  }
  wb::Rng rng;
  rng.seed(seed);
  std::unique_ptr<wb::Player> player;
  if (playerName == "generator") {
    player = std::make_unique<wb::GeneratorPlayer>(rng);
  } else if (playerName == "random") {
    player = std::make_unique<wb::RandomPlayer>(rng);
  } else if (playerName == "proposal") {
    // Tested after the loop, so --stats may stand before or after --player; the other players
    // ignore it.
    if (stats.empty()) return usage("--player proposal needs --stats FILE");
    auto proposal = std::make_unique<wb::ProposalPlayer>();
    std::string error;
    if (!proposal->load(stats, error)) return usage(error.c_str());
    player = std::move(proposal);
  } else {
    return usage(("unknown player " + playerName).c_str());
  }
  // A controller that goes away ends the engine through the failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // player is set here, since an unknown name has already returned; the engine takes over its
  // ownership.
  wb::GtpEngine engine(std::move(player), rng, playerName);
  return wb::runGtp(stdin, stdout, engine);
}
