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
  std::string model;
  double temperature = 0;
  // Without --seed every run plays differently.
  uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
};

// The engine's options; a new one is one more line here.
void declareOptions(wb::CommandLine& line, GtpOptions& o) {
  line.choice("--player", o.player, {"generator", "proposal", "random", "patterns"},
              "The player behind genmove (default: generator)")
      .text("--stats", o.stats, "FILE", "The statistics file of the proposal player")
      .text("--model", o.model, "MODEL", "The move model of the patterns player")
      .decimal("--temperature", o.temperature, 0, 100, "T",
               "The patterns player draws moves with weights p^(1/T); 0 plays the most "
               "probable (default: 0)")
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
  } else if (o.player == "patterns") {
    if (o.model.empty()) return refuse("--player patterns needs --model MODEL");
    auto patterns = std::make_unique<wb::PatternsPlayer>(rng, o.temperature);
    std::string error;
    if (!patterns->load(o.model, error)) return refuse(error);
    player = std::move(patterns);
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
