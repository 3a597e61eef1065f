// workbench-match: games between two GTP engines, each game saved as a standard game
// file, a table of results and a summary with confidence intervals.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "gtp/match.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  wb::MatchOptions options;
  std::string error;
  if (!wb::parseMatchOptions(args, options, error)) {
    std::fprintf(stderr,
                 "workbench-match: %s\n"
                 "usage: workbench-match -black CMD -white CMD [-games N] [-alternate] [-komi K]\n"
                 "  [-size 19] [-maxmoves N] [-referee CMD] [-sgffile PREFIX] [-threads N]\n"
                 "  [-time SECONDS] [-force]\n",
                 error.c_str());
    return 2;
  }
  // An engine that ends is seen as a failed write, not a signal that ends the match.
  std::signal(SIGPIPE, SIG_IGN);
  return wb::runMatch(options, stdout, stderr);
}
