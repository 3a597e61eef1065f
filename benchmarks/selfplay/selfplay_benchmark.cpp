// One whole self-play game on the 19 x 19 board, from "Start game" to the two passes,
// against GNU Go generating the same number of moves at its lowest level through its
// text protocol (a peer only: spawned with pipes, never linked). Both figures are moves
// per second of wall-clock time (the peer works in its own process); the summary line
// after the run gives their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/self_play.h"

namespace {

constexpr const char* kGnuGo = "/usr/games/gnugo";
constexpr int64_t kClock =
    1700000001;  // a game of 330 moves (passes included) ending on two passes

struct Figures {
  int movesPerGame = 0;
  double ours = 0;  // moves per second
  double peer = 0;
};
Figures figures;

void BM_SelfPlayGame19(benchmark::State& state) {
  int64_t moves = 0;
  int steps = 0;
  for (auto _ : state) {
    wb::Board board;
    wb::GameRecord record;
    wb::MoveGenerator moveGen;
    wb::SelfPlayState game;
    wb::Rng rng;
    wb::Clock clock;
    clock.fix(kClock);
    wb::SelfPlay play(board, record, moveGen, game, rng, clock);
    play.startGame();
    steps = 1;
    while (game.timerOn) {
      play.step();
      steps++;
    }
    moves += steps;
    benchmark::DoNotOptimize(board.p);
  }
  figures.movesPerGame = steps;
  state.SetItemsProcessed(moves);
  state.counters["moves_per_game"] = steps;
}
BENCHMARK(BM_SelfPlayGame19)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A GNU Go process in text-protocol mode with its standard input and output on pipes.
class GnuGo {
 public:
  bool start() {
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, 2);
      close(in[1]);
      close(out[0]);
      execl(kGnuGo, kGnuGo, "--mode", "gtp", "--level", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    return to_ && from_;
  }

  // Sends one command and reads its answer up to the blank line that ends it.
  bool ask(const std::string& command, std::string* answer = nullptr) {
    if (std::fputs((command + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return false;
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, from_)) {
      if (line[0] == '\n') {
        if (answer) *answer = text;
        return !text.empty() && text[0] == '=';
      }
      text += line;
    }
    return false;
  }

  ~GnuGo() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

void BM_GnuGoLevel0Moves(benchmark::State& state) {
  if (access(kGnuGo, X_OK) != 0) {
    state.SkipWithError("GNU Go is not installed (/usr/games/gnugo): peer skipped");
    return;
  }
  const int count = figures.movesPerGame > 0 ? figures.movesPerGame : 329;
  GnuGo gnugo;
  if (!gnugo.start() || !gnugo.ask("boardsize 19")) {
    state.SkipWithError("GNU Go did not start");
    return;
  }
  int64_t moves = 0;
  for (auto _ : state) {
    if (!gnugo.ask("clear_board")) {
      state.SkipWithError("GNU Go did not clear its board");
      return;
    }
    for (int i = 0; i < count; i++) {
      if (!gnugo.ask(i % 2 == 0 ? "genmove black" : "genmove white")) {
        state.SkipWithError("GNU Go did not answer genmove");
        return;
      }
      moves++;
    }
  }
  state.SetItemsProcessed(moves);
  state.counters["moves_per_game"] = count;
}
BENCHMARK(BM_GnuGoLevel0Moves)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Keeps the moves per second of the two benchmarks for the summary line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("items_per_second");
      if (it == run.counters.end() || run.error_occurred) continue;
      if (run.benchmark_name().rfind("BM_SelfPlayGame19", 0) == 0) figures.ours = it->second;
      if (run.benchmark_name().rfind("BM_GnuGoLevel0Moves", 0) == 0) figures.peer = it->second;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (figures.ours > 0 && figures.peer > 0)
    std::printf("self-play %.0f moves/s, GNU Go level 0 %.2f moves/s: %.0fx\n", figures.ours,
                figures.peer, figures.ours / figures.peer);
  else if (figures.ours > 0)
    std::printf("self-play %.0f moves/s; no GNU Go figure in this run\n", figures.ours);
  return 0;
}
