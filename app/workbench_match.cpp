// workbench-match: games between two GTP engines, each game saved as a standard game
// file, a table of results and a summary with confidence intervals; or the tables of
// slices of one match joined into one.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "gtp/match.h"

int main(int argc, char** argv) {
  wb::MatchOptions options;
  if (auto status = wb::parseMatchOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                          std::cout, std::cerr))
    return *status;
  // An engine that ends is seen as a failed write, not a signal that ends the match.
  std::signal(SIGPIPE, SIG_IGN);
  return wb::runMatch(options, stdout, stderr);
}
