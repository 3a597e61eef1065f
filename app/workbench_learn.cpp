// workbench-learn: learns a move model (feature strengths by minorization-maximization)
// from the game records of a folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <chrono>
#include "patterns/move_learning.h"
#include "patterns/move_table.h"

namespace {

int usage(const std::string& why) {
  std::fprintf(stderr,
               "workbench-learn: %s\n"
               "usage: workbench-learn --games DIR --out MODEL [--threads N] [--table FILE.csv]\n"
               "                       [--max-games N] [--no-large]\n",
               why.c_str());
  return 2;
}

bool count(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir, out, table;
  int threads = 1, maxGames = 1 << 30;
  bool large = true;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (arg == "--no-large") {
      large = false;
      continue;
    }
    if (i + 1 >= argc) return usage("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--games") {
      dir = value;
    } else if (arg == "--out") {
      out = value;
    } else if (arg == "--table") {
      table = value;
    } else if (arg == "--threads") {
      if (!count(value, 1, 256, threads)) return usage("--threads needs a number from 1 to 256");
    } else if (arg == "--max-games") {
      if (!count(value, 1, 1 << 30, maxGames)) return usage("--max-games needs a positive number");
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (dir.empty() || out.empty()) return usage("--games and --out are needed");
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::string error;
  std::vector<std::string> files = wb::sgfFilesIn(dir, error);
  if (!error.empty()) return usage(error);
  if (static_cast<int>(files.size()) > maxGames) files.resize(static_cast<size_t>(maxGames));
  std::vector<wb::GameMoves> games;
  for (const std::string& f : files) {
    wb::GameMoves g;
    if (wb::readGameMoves(f, g, error))
      games.push_back(std::move(g));
    else
      std::fprintf(stderr, "skipped %s\n", error.c_str());
  }
  if (games.empty()) return usage("no game records in " + dir);
  std::fprintf(stderr, "%zu games read (%.1f s)\n", games.size(), elapsed());
  wb::LearnOptions options;
  options.threads = threads;
  if (!large) options.largeRadii.clear();
  options.progress = [&](const std::string& line) {
    std::fprintf(stderr, "%s (%.1f s)\n", line.c_str(), elapsed());
  };
  const wb::MoveModel model = wb::learnMoveModel(games, options);
  if (!model.save(out, error)) {
    std::fprintf(stderr, "workbench-learn: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(stderr, "model of %zu values written to %s (%.1f s)\n", model.valueCount(),
               out.c_str(), elapsed());
  if (!table.empty()) {
    wb::MoveTableReport report;
    if (!wb::writeMoveTable(games, model, table, report, error)) {
      std::fprintf(stderr, "workbench-learn: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(stderr, "table of %lld rows x %d columns written to %s (%.1f s)\n",
                 static_cast<long long>(report.rows), report.columns, table.c_str(), elapsed());
  }
  return 0;
}
