// workbench-learn: learns a move model (feature strengths by minorization-maximization)
// from the game records of a folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/command_line.h"
#include "patterns/large_patterns.h"
#include "patterns/move_learning.h"
#include "patterns/move_table.h"
#include "program_error.h"

namespace {

// Reads the game records of a folder, learns a move model from them, saves it and, if asked,
// writes a feature table from the same games and the new model. The model is saved before the
// table is begun, so a failed table still leaves the model file in place. Faults up to the reading
// of the games end with status 2, a failed write of either file with status 1. Progress goes to
// standard error with the seconds since the start.
constexpr char kProgram[] = "workbench-learn";

// The initial values are the defaults, and the help texts in main repeat several of them as
// numbers, so both have to change together. An empty radii text means that --radii was not given.
struct LearnArgs {
  std::string games, out, table;
  int threads = 1;
  // The same number is the option's upper bound, so by default the count is in practice unlimited.
  int maxGames = 1 << 30;
  bool noLarge = false;
  int minCount = 3;
  std::string radii;
  int sweeps = 40;
  int tableRows = 65536;
  int tableColumns = 800;
};

// "2,3,5": increasing radii from 2 to the largest a diamond may have.
bool parseRadii(const std::string& text, std::vector<int>& radii) {
  radii.clear();
  size_t at = 0;
  // The test is <= so that a trailing comma is refused: for "2," the second round starts at 2, the
  // text's size, and finds an empty part. An empty text fails in the same way in the first round.
  // For "2,3,5" the position moves 0, 2, 4 and then 6, which ends the loop.
  while (at <= text.size()) {
    // Without another comma find returns npos, which min turns into the text's end, so the last
    // part needs no case of its own.
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    // A radius is a single digit: "10" or "3, 4" with its space is refused here.
    if (part.size() != 1 || part[0] < '2' || part[0] - '0' > wb::LargePatterns::kMaxRadius)
      return false;
    const int r = part[0] - '0';
    // Strictly increasing, so a repeated radius as in "3,3" is refused too. On failure radii may
    // hold the first few values; the caller stops then and does not use them.
    if (!radii.empty() && r <= radii.back()) return false;
    radii.push_back(r);
    at = comma + 1;
  }
  return !radii.empty() && static_cast<int>(radii.size()) <= wb::LargePatterns::kMaxRadii;
}

}  // namespace

int main(int argc, char** argv) {
  LearnArgs o;
  wb::CommandLine line(kProgram,
                       "Learns a move model (feature strengths by minorization-maximization) "
                       "from the game records of a folder; progress on standard error.");
  line.text("--games", o.games, "DIR", "The folder of training games (*.sgf)")
      .text("--out", o.out, "MODEL", "The model file to write")
      .whole("--threads", o.threads, 1, 256, "N", "Threads to use (default: 1)")
      .text("--table", o.table, "FILE.csv", "Also write the feature table for \"Import table...\"")
      .whole("--max-games", o.maxGames, 1, 1 << 30, "N", "Read at most the first N games")
      .whole("--min-count", o.minCount, 1, 1000000, "N",
             "Plays a large pattern needs to be learned (default: 3)")
      .text("--radii", o.radii, "R,R,...",
            "Radii of the large patterns, increasing, from 2 to 8 "
            "(default: 3,4,5,6)")
      .whole("--table-rows", o.tableRows, 2, 65536, "N",
             "Rows of the table at most (default: 65536)")
      .whole("--table-columns", o.tableColumns, 2, 800, "N",
             "Columns of the table at most, the class included (default: 800)")
      .whole("--sweeps", o.sweeps, 1, 10000, "N", "At most N sweeps of MM (default: 40)")
      .flag("--no-large", o.noLarge, "Leave the large patterns out");
  if (auto status = line.parse(argc, argv, std::cout, std::cerr)) return *status;
  if (o.games.empty() || o.out.empty()) return stopWith(kProgram, "--games and --out are needed");
  std::vector<int> radii;
  if (!o.radii.empty() && !parseRadii(o.radii, radii))
    return stopWith(kProgram,
                    "--radii needs increasing radii from 2 to 8, at most six, as in 2,3,5");
  const std::string dir = o.games, out = o.out, table = o.table;
  const int threads = o.threads, maxGames = o.maxGames;
  const bool large = !o.noLarge;
  // A steady clock does not jump when the system time is set, so the printed seconds never run
  // backwards.
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::string error;
  std::vector<wb::GameMoves> games;
  if (!wb::readGamesIn(dir, maxGames, games, error)) return stopWith(kProgram, error);
  std::fprintf(stderr, "%zu games read (%.1f s)\n", games.size(), elapsed());
  wb::LearnOptions options;
  options.threads = threads;
  // Without --radii the radii that LearnOptions starts with stay. --no-large is applied after this
  // line, so it wins when both options are given.
  if (!o.radii.empty()) options.largeRadii = radii;
  if (!large) options.largeRadii.clear();
  options.minPatternCount = o.minCount;
  options.mm.maxIterations = o.sweeps;
  options.progress = [&](const std::string& line) {
    std::fprintf(stderr, "%s (%.1f s)\n", line.c_str(), elapsed());
  };
  const wb::MoveModel model = wb::learnMoveModel(games, options);
  // From here on the command line was fine and the job itself failed, hence status 1.
  if (!model.save(out, error)) return stopWith(kProgram, error, 1);
  std::fprintf(stderr, "model of %zu values written to %s (%.1f s)\n", model.valueCount(),
               out.c_str(), elapsed());
  if (!table.empty()) {
    wb::MoveTableReport report;
    if (!wb::writeMoveTable(games, model, table, report, error, o.tableRows, o.tableColumns))
      return stopWith(kProgram, error, 1);
    std::fprintf(stderr, "table of %lld rows x %d columns written to %s (%.1f s)\n",
                 static_cast<long long>(report.rows), report.columns, table.c_str(), elapsed());
  }
  return 0;
}
