// Reading and replaying 1000 real-size games (250 moves each): "Open SGF..." then "+1"
// to the last entry, against GNU Go loading the same files in the same run. The games
// are random legal games played by the board's own rules, written once as standard game
// files into a temporary folder when the program starts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "core/binfile.h"
#include "field/kernels.h"
#include "records/record_commands.h"
#include "records/sgf.h"
#include "support/random_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 1000;
constexpr int kMoves = 250;
constexpr const char* kGnuGo = "/usr/games/gnugo";

struct GameFiles {
  fs::path dir;
  std::vector<std::string> paths;

  GameFiles() {
    dir = fs::temp_directory_path() / ("wb_bench_sgfreplay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    wb::Rng rng;
    rng.seed(20240601);
    for (int g = 0; g < kGames; g++) {
      wb::GameRecord record;
      for (const std::string& e : wb::testing::randomGame(rng, kMoves)) record.appendLine(e);
      record.resultText = g % 2 ? "W+R" : "B+R";
      const std::string path = (dir / ("game" + std::to_string(g) + ".sgf")).string();
      if (!wb::files::writeText(path, wb::recordToSgf(record))) std::abort();
      paths.push_back(path);
    }
  }
  ~GameFiles() { fs::remove_all(dir); }
};

const GameFiles& games() {
  static const GameFiles files;
  return files;
}

// The board window's data as the program holds it at start: "Not paint" set, no view
// chosen, both board modes, zero kernels (or the distance-decay kernels).
void BM_OpenSgfAndReplay(benchmark::State& state) {
  const GameFiles& files = games();
  wb::Board board;
  wb::GameRecord record;
  wb::InfluenceField field;
  if (state.range(0) == 1) wb::useDistanceDecayKernels(field);
  wb::RasterCanvas canvas(880, 640);
  wb::BoardWindowView view;
  wb::BoardCommands boardCommands(board, record, field, canvas, view);
  wb::RecordCommands commands(board, record, field, view, boardCommands);
  int64_t replayed = 0, entries = 0;
  for (auto _ : state) {
    for (const std::string& path : files.paths) {
      if (commands.openSgf(path)) state.SkipWithError("a game file did not open cleanly");
      boardCommands.finishCommand();
      while (record.entryIndex < record.moveCount - 1) {
        commands.playNext();
        boardCommands.finishCommand();  // what the window does when the command ends
      }
      entries += record.moveCount;
      replayed++;
    }
  }
  state.counters["games_per_s"] =
      benchmark::Counter(static_cast<double>(replayed), benchmark::Counter::kIsRate);
  state.counters["entries_per_game"] =
      static_cast<double>(entries) / std::max<int64_t>(replayed, 1);
}
BENCHMARK(BM_OpenSgfAndReplay)
    ->Arg(0)
    ->ArgName("decay_kernels")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);
BENCHMARK(BM_OpenSgfAndReplay)
    ->Arg(1)
    ->ArgName("decay_kernels")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One GNU Go process per file: gnugo --infile F --printsgf /dev/null.
void BM_GnuGoInfile(benchmark::State& state) {
  if (!fs::exists(kGnuGo)) {
    state.SkipWithError("GNU Go is not installed at /usr/games/gnugo; no peer figure");
    return;
  }
  const GameFiles& files = games();
  int64_t loaded = 0;
  for (auto _ : state) {
    for (const std::string& path : files.paths) {
      std::vector<std::string> args = {kGnuGo, "--infile", path, "--printsgf", "/dev/null"};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int rc = posix_spawn(&pid, kGnuGo, &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      int status = 0;
      if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
          WEXITSTATUS(status) != 0) {
        state.SkipWithError("GNU Go failed on a game file");
        return;
      }
      loaded++;
    }
  }
  state.counters["games_per_s"] =
      benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GnuGoInfile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One long-running GNU Go process answering "loadsgf F" over its GTP pipe.
void BM_GnuGoGtpLoadsgf(benchmark::State& state) {
  if (!fs::exists(kGnuGo)) {
    state.SkipWithError("GNU Go is not installed at /usr/games/gnugo; no peer figure");
    return;
  }
  const GameFiles& files = games();
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
    state.SkipWithError("no pipes");
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::string a0 = kGnuGo, a1 = "--mode", a2 = "gtp";
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, kGnuGo, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) {
    state.SkipWithError("GNU Go did not start");
    return;
  }
  std::FILE* in = fdopen(toChild[1], "w");
  std::FILE* out = fdopen(fromChild[0], "r");
  // Sends one command and reads its answer up to the empty line that ends it.
  auto ask = [&](const std::string& command) {
    std::fputs((command + "\n").c_str(), in);
    std::fflush(in);
    std::string answer;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
      if (line[0] == '\n') break;
      answer += line;
    }
    return answer;
  };
  int64_t loaded = 0;
  for (auto _ : state) {
    for (const std::string& path : files.paths) {
      if (ask("loadsgf " + path).rfind("=", 0) != 0) {
        state.SkipWithError("GNU Go refused a game file");
        break;
      }
      loaded++;
    }
  }
  ask("quit");
  std::fclose(in);
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  state.counters["games_per_s"] =
      benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GnuGoGtpLoadsgf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
