// workbench-gtp: the computer player as a GTP version 2 engine on standard input and
// output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "core/command_line.h"
#include "gtp/gtp_engine.h"

namespace {

struct GtpOptions {
  std::string player = "generator";
  std::string stats;
  // Without --seed every run plays differently.
  uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
};

// The engine's options; a new one is one more line here.
void declareOptions(wb::CommandLine& line, GtpOptions& o) {
  line.choice("--player", o.player, {"generator", "proposal", "random"},
              "The player behind genmove (default: generator)")
      .text("--stats", o.stats, "FILE", "The statistics file of the proposal player")
      .whole("--seed", o.seed, 0, UINT32_MAX, "N", "Seed of the random generator (default: "
             "the time and the process)");
}

int refuse(const std::string& why) {
  std::cerr << "workbench-gtp: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  GtpOptions o;
  wb::CommandLine line("workbench-gtp",
                       "The workbench's computer player as a GTP version 2 engine on standard "
                       "input and output.");
  declareOptions(line, o);
  if (auto status = line.parse(argc, argv, std::cout, std::cerr)) return *status;
  wb::Rng rng;
  rng.seed(o.seed);
  std::unique_ptr<wb::Player> player;
  if (o.player == "generator") {
    player = std::make_unique<wb::GeneratorPlayer>(rng);
  } else if (o.player == "random") {
    player = std::make_unique<wb::RandomPlayer>(rng);
  } else {
    if (o.stats.empty()) return refuse("--player proposal needs --stats FILE");
    auto proposal = std::make_unique<wb::ProposalPlayer>();
    std::string error;
    if (!proposal->load(o.stats, error)) return refuse(error);
    player = std::move(proposal);
  }
  // A controller that goes away ends the engine through the failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  wb::GtpEngine engine(std::move(player), rng, o.player);
  return wb::runGtp(stdin, stdout, engine);
}
