// workbench-gtp: the computer player as a GTP version 2 engine on standard input and
// output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/command_line.h"
#include "gtp/gtp_engine.h"
#include "gtp/mc_player.h"
#include "program_error.h"

namespace {

// Turns the command line into one player and hands it to a GTP engine that talks on standard input
// and output until runGtp returns. The options are bound to the fields of one GtpOptions, which
// main then reads to pick and set up the player. A model, statistics or log file that the player
// needs is opened before the engine is made, so a failure there ends the program with status 2
// before any GTP command is read.
constexpr char kProgram[] = "workbench-gtp";

// The initial values are the defaults: a field keeps its value when its option is absent.
// declareOptions binds the fields by reference, so the object must still exist when the line is
// parsed.
struct GtpOptions {
  std::string player = "generator";
  std::string stats;
  std::string model;
  double temperature = 0;
  // Empty means that --playouts was not given, which main must tell apart from a count when
  // --seconds is set.
  std::optional<int> playouts;
  double seconds = 0;
  int threads = 1;
  double resignThreshold = 0;
  std::string searchLog;
  bool playOut = false;
  // Without --seed every run plays differently.
  uint32_t seed =
      static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
};

// The engine's options; a new one is one more line here.
void declareOptions(wb::CommandLine& line, GtpOptions& o) {
  // Each name here needs its branch in main: the last branch there tests no name, so an added one
  // would run as the proposal player.
  line.choice("--player", o.player, {"generator", "proposal", "random", "patterns", "mc"},
              "The player behind genmove (default: generator); mc: Monte-Carlo tree search")
      .text("--stats", o.stats, "FILE", "The statistics file of the proposal player")
      .text("--model", o.model, "MODEL",
            "The move model of the patterns player; for the mc player its priors and "
            "playout patterns")
      .decimal("--temperature", o.temperature, 0, 100, "T",
               "The patterns player draws moves with weights p^(1/T); 0 plays the most "
               "probable (default: 0)")
      .whole("--playouts", o.playouts, 1, 100000000, "N",
             "Playouts per move of the mc player (default: 10000; with --seconds, a cap)")
      .decimal("--seconds", o.seconds, 0, 86400, "S",
               "Seconds per move of the mc player instead of a playout count; the clock of "
               "time_settings/time_left overrides both")
      .whole("--threads", o.threads, 1, 64, "T", "Search threads of the mc player on one tree")
      .text("--search-log", o.searchLog, "FILE",
            "The mc player appends a line per search to FILE: the move, its win rate, the "
            "playouts and the most visited moves")
      .decimal("--resign-threshold", o.resignThreshold, 0, 1000, "P",
               "Resign when the dead-stone count puts the engine more than P points behind, "
               "komi included, from the middle game on; 0: never (default)")
      .flag("--play-out", o.playOut,
            "After the opponent's pass, leave the move to the player even when passing "
            "keeps the result")
      .whole("--seed", o.seed, 0, UINT32_MAX, "N",
             "Seed of the random generator (default: "
             "the time and the process)");
}

}  // namespace

int main(int argc, char** argv) {
  GtpOptions o;
  wb::CommandLine line(kProgram,
                       "The workbench's computer player as a GTP version 2 engine on standard "
                       "input and output.");
  declareOptions(line, o);
  // A status comes back when the program should end here; an empty one means the options are
  // filled in and the start goes on.
  if (auto status = line.parse(argc, argv, std::cout, std::cerr)) return *status;
  wb::Rng rng;
  rng.seed(o.seed);
  std::unique_ptr<wb::Player> player;
  if (o.player == "generator") {
    player = std::make_unique<wb::GeneratorPlayer>(rng);
  } else if (o.player == "random") {
    player = std::make_unique<wb::RandomPlayer>(rng);
  } else if (o.player == "patterns") {
    if (o.model.empty()) return stopWith(kProgram, "--player patterns needs --model MODEL");
    auto patterns = std::make_unique<wb::PatternsPlayer>(rng, o.temperature);
    std::string error;
    if (!patterns->load(o.model, error)) return stopWith(kProgram, error);
    player = std::move(patterns);
  } else if (o.player == "mc") {
    wb::SearchSettings settings;
    // The playout count has three cases. --playouts 500 gives 500, with or without --seconds.
    // --seconds 5 alone gives 0, which lifts the cap. With neither, the count that SearchSettings
    // starts with stays.
    settings.seconds = o.seconds;
    // A time without a playout count of its own is not capped by the default count.
    settings.playouts = o.playouts ? *o.playouts : (o.seconds > 0 ? 0 : settings.playouts);
    settings.threads = o.threads;
    settings.seed = o.seed;
    auto mc = std::make_unique<wb::MonteCarloPlayer>(settings);
    std::string error;
    // The model is optional for this player, unlike for patterns: without --model nothing is
    // loaded and the search goes on without it.
    if (!o.model.empty() && !mc->loadModel(o.model, error)) return stopWith(kProgram, error);
    if (!o.searchLog.empty() && !mc->openSearchLog(o.searchLog, error))
      return stopWith(kProgram, error);
    player = std::move(mc);
  } else {
    // Reached for proposal, the one name of the choice list that is not tested above.
    if (o.stats.empty()) return stopWith(kProgram, "--player proposal needs --stats FILE");
    auto proposal = std::make_unique<wb::ProposalPlayer>();
    std::string error;
    if (!proposal->load(o.stats, error)) return stopWith(kProgram, error);
    player = std::move(proposal);
  }
  // A controller that goes away ends the engine through the failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  wb::GtpEngine engine(std::move(player), rng, o.player);
  // --play-out is the opposite of the rule it sets, so without the flag the engine may pass once
  // the result is settled.
  engine.setEndRules({.passWhenSettled = !o.playOut, .resignMargin = o.resignThreshold});
  return wb::runGtp(stdin, stdout, engine);
}
