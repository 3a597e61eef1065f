// Building the position stock of 1000 games of 250 moves, in positions per second:
// - "Stock from SGF folder..." over the games as standard game files (read, replay,
//   record, write), the way the program runs it, on one thread and on two, into a new
//   stock and over a stock that exists (every game rewritten beside its files);
// - the same run made entry by entry (makeRecord and the writer's buffer a move), as
//   the folder run was made before;
// - the same games already read, written through writeStockGame (replay, record, write);
// - the literal per-move path as the in-run reference: replay, then copy, count,
//   choose, reflect three times through temporaries and write the 722 bytes with one
//   write a record;
// - the parts: the files alone (the floor this layout sets), the replay alone, the
//   record makers alone, the reading alone, the records of whole games in memory;
// - dd writing the same number of bytes (in blocks of 722 bytes and of 1 MiB), and one
//   write a MiB from this process;
// - scaling: the folder run over 1,000, 10,000 and 100,000 generated games in a
//   temporary folder, removed afterwards, with dd writing the same bytes there.
// The games are random legal games played by the board's own rules, generated once into
// the build folder (STOCK_FIXTURE_DIR) and reused by later runs. The stock is written to
// a working folder beside them (or in STOCK_BENCH_WORK, see workFolder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binfile.h"
#include "core/text.h"
#include "records/sgf.h"
#include "stock/literal_record.h"
#include "stock/stock_commands.h"
#include "stock/stock_files.h"
#include "stock/stock_game.h"
#include "support/random_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace wb;

constexpr int kGames = 1000;
constexpr int kMoves = 250;

struct Game {
  std::vector<std::string> entries;
  uint8_t whiteWon = 0;
};

// The folder the stocks are written to, emptied first: "stock_bench_work" inside
// STOCK_BENCH_WORK when that is set (a tmpfs folder such as /dev/shm shows the run on
// another file system; what the folder held is left alone), else beside the games.
fs::path workFolder() {
  const char* chosen = std::getenv("STOCK_BENCH_WORK");
  return chosen && *chosen ? fs::path(chosen) / "stock_bench_work"
                           : fs::path(STOCK_FIXTURE_DIR) / "work";
}

// The fixture folder of game files, made when it is missing or incomplete, and the
// games read back from it.
struct Fixture {
  fs::path games = fs::path(STOCK_FIXTURE_DIR) / "games";
  fs::path work = workFolder();
  std::vector<Game> read;
  int64_t positions = 0;

  Fixture() {
    fs::create_directories(games);
    if (std::distance(fs::directory_iterator(games), fs::directory_iterator()) != kGames) {
      fs::remove_all(games);
      fs::create_directories(games);
      Rng rng;
      rng.seed(20240613);
      for (int g = 0; g < kGames; g++) {
        GameRecord record;
        for (const std::string& e : testing::randomGame(rng, kMoves)) record.appendLine(e);
        record.resultText = g % 3 ? "B+R" : "W+R";
        const std::string path = (games / ("game" + pad3(g) + ".sgf")).string();
        if (!files::writeText(path, recordToSgf(record))) std::abort();
      }
    }
    for (const auto& e : fs::directory_iterator(games)) {
      const SgfGame game = readSgfFile(e.path().string());
      if (game.outcome != SgfGame::Outcome::Complete || !game.whiteWon) std::abort();
      read.push_back({game.entries, *game.whiteWon});
      positions += static_cast<int64_t>(game.entries.size());
    }
    fs::remove_all(work);
    fs::create_directories(work);
  }
};

// Each run builds its stock into new, empty stock folders (as a stock is built the
// first time); the folders of the run before are removed outside the timing. Rewriting
// existing stock files truncates them, which waits for their pages to reach the disk.
void freshStockFolders(benchmark::State& state, const Fixture& f) {
  static int run = 0;
  state.PauseTiming();
  fs::current_path(f.work);
  fs::remove_all(f.work / ("run" + std::to_string(run)));
  run++;
  const fs::path dir = f.work / ("run" + std::to_string(run));
  for (const char* d : kGoStockFolders) fs::create_directories(dir / d);
  fs::current_path(dir);
  state.ResumeTiming();
}

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void setRates(benchmark::State& state, int64_t positions) {
  state.counters["positions_per_s"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] = benchmark::Counter(
      static_cast<double>(positions) * kStockRecordBytes / 1e6, benchmark::Counter::kIsRate);
}

// dd writing `bytes` zero bytes into `out` in blocks of `block` bytes; false when it
// could not run.
bool ddWrite(const std::string& out, int64_t bytes, int64_t block) {
  std::vector<std::string> args = {"dd",
                                   "if=/dev/zero",
                                   "of=" + out,
                                   "bs=" + std::to_string(block),
                                   "count=" + std::to_string((bytes + block - 1) / block),
                                   "status=none"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  return posix_spawnp(&pid, "dd", nullptr, nullptr, argv.data(), environ) == 0 &&
         waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// "Stock from SGF folder..." over `games` driven to its end as the window's timer
// would, on `threads` threads; the positions written.
struct FolderRunner {
  Board board;
  GameRecord record;
  InfluenceField field;
  RasterCanvas canvas{880, 640};
  BoardWindowView boardView;
  BoardCommands boardCommands{board, record, field, canvas, boardView};
  RecordCommands records{board, record, field, boardView, boardCommands};
  StockState data;
  StockWriting writing;
  StockShown shown;
  StockCommands stock{data,  writing, shown,     board,         record,
                      field, canvas,  boardView, boardCommands, records};

  int64_t run(const fs::path& games, int threads, int expectedGames, benchmark::State& state) {
    stock.setFolderThreads(threads);
    data.Ntek = 0;
    stock.startFolderStock(games.string());
    while (writing.folder.running) {
      stock.folderTick();
      boardCommands.finishCommand();  // what the window does when the tick ends
    }
    if (writing.folder.written != expectedGames) state.SkipWithError(boardView.statusText.c_str());
    return writing.folder.positions;
  }
};

// How the folder runs are registered: on one thread and on two, by the wall clock, three
// times.
void onOneThreadAndTwo(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(2)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
  b->Repetitions(3);
}

// The folder run on one thread and on two (state.range(0)).
void BM_StockFromSgfFolder(benchmark::State& state) {
  const Fixture& f = fixture();
  FolderRunner runner;
  int64_t positions = 0;
  for (auto _ : state) {
    freshStockFolders(state, f);
    positions += runner.run(f.games, static_cast<int>(state.range(0)), kGames, state);
  }
  setRates(state, positions);
}
BENCHMARK(BM_StockFromSgfFolder)->Apply(onOneThreadAndTwo);

// The folder run over a stock that exists: every game rewritten beside its files and
// put in place whole (the stock of the run before is left in the folders).
void BM_StockFromSgfFolderRewriting(benchmark::State& state) {
  const Fixture& f = fixture();
  FolderRunner runner;
  fs::current_path(f.work);
  fs::remove_all(f.work / "rewriting");
  for (const char* d : kGoStockFolders) fs::create_directories(f.work / "rewriting" / d);
  fs::current_path(f.work / "rewriting");
  runner.run(f.games, 2, kGames, state);
  int64_t positions = 0;
  for (auto _ : state)
    positions += runner.run(f.games, static_cast<int>(state.range(0)), kGames, state);
  setRates(state, positions);
}
BENCHMARK(BM_StockFromSgfFolderRewriting)->Apply(onOneThreadAndTwo);

// Scaling: state.range(0) generated games of 80 moves (random points of the board,
// captures wherever the stones fall) in a temporary folder, their stock built by the
// folder run on state.range(1) threads once, then dd writing the same bytes into one
// file there (dd_positions_per_s); games, stock and dd's file are removed afterwards.
void BM_StockScaling(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  const fs::path root =
      fs::temp_directory_path() / ("wb_stock_scaling_" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* d : {"games", "go_0", "go_0u", "go_1", "go_1u"})
    fs::create_directories(root / d);
  Rng rng;
  rng.seed(1234567u + static_cast<uint32_t>(games));
  for (int g = 0; g < games; g++) {
    std::string text = g % 2 ? "(;GM[1]FF[4]SZ[19]RE[W+R]" : "(;GM[1]FF[4]SZ[19]RE[B+R]";
    for (int m = 0; m < 80; m++) {
      const uint32_t point = rng.rand() % 361;
      text += m % 2 ? ";W[" : ";B[";
      text += static_cast<char>('a' + point / 19);
      text += static_cast<char>('a' + point % 19);
      text += ']';
    }
    text += ")\n";
    const int fd = ::open((root / "games" / ("g" + std::to_string(g) + ".sgf")).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      std::abort();
    ::close(fd);
  }
  const fs::path before = fs::current_path();
  fs::current_path(root);
  FolderRunner runner;
  int64_t positions = 0;
  for (auto _ : state)
    positions += runner.run(root / "games", static_cast<int>(state.range(1)), games, state);
  setRates(state, positions);
  // The peer: dd writing the same bytes in 1 MiB blocks into one file of the same folder.
  const auto ddStart = std::chrono::steady_clock::now();
  if (ddWrite((root / "dd.out").string(), positions * kStockRecordBytes, 1 << 20)) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - ddStart).count();
    state.counters["dd_positions_per_s"] = static_cast<double>(positions) / seconds;
  }
  fs::current_path(before);
  fs::remove_all(root);
}
BENCHMARK(BM_StockScaling)
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->ArgNames({"games", "threads"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The folder run as it was made before: each game read, then replayed entry by entry on
// the stock's replay, each record made with makeRecord and appended through the
// writer's buffer; one thread.
void BM_StockFromSgfFolderEntryByEntry(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.games)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  StockState data;
  StockFiles files;
  StockReplay replay;
  int64_t positions = 0;
  for (auto _ : state) {
    freshStockFolders(state, f);
    for (size_t g = 0; g < names.size(); g++) {
      const SgfGame game = readSgfFile(names[g]);
      files.open(stockFileNames(StockFamily::Go, static_cast<int32_t>(g)));
      data.stockCount0 = data.stockCount1 = 0;
      replay.reset();
      for (const std::string& entry : game.entries) {
        const uint8_t mover = replay.play(entry);
        if (mover != EMPTY) recordMove(data, files, replay.p(), mover, *game.whiteWon);
      }
      flushRecords(data, files);
      files.finish();
      positions += data.stockCount0 + data.stockCount1;
    }
  }
  setRates(state, positions);
}
BENCHMARK(BM_StockFromSgfFolderEntryByEntry)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// The games already read: replay, record and write only.
void BM_StockFromEntries(benchmark::State& state) {
  const Fixture& f = fixture();
  StockState data;
  StockFiles files;
  StockReplay replay;
  int64_t positions = 0;
  for (auto _ : state) {
    freshStockFolders(state, f);
    for (size_t g = 0; g < f.read.size(); g++) {
      writeStockGame(data, files, replay, f.read[g].entries, f.read[g].whiteWon,
                     stockFileNames(StockFamily::Go, static_cast<int32_t>(g)));
      positions += data.stockCount0 + data.stockCount1;
    }
  }
  setRates(state, positions);
}
BENCHMARK(BM_StockFromEntries)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void writeCount(const std::string& path, int32_t count) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (::write(fd, &count, 4) != 4) std::abort();
  ::close(fd);
}

// The literal per-move path: one literal record and one 722-byte write a move.
void BM_LiteralPerMove(benchmark::State& state) {
  const Fixture& f = fixture();
  int64_t positions = 0;
  for (auto _ : state) {
    freshStockFolders(state, f);
    for (size_t g = 0; g < f.read.size(); g++) {
      const auto names = stockFileNames(StockFamily::Go, static_cast<int32_t>(g));
      int fds[2];
      for (int s = 0; s < 2; s++)
        fds[s] = ::open(names[2 * s].c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
      int32_t counts[2] = {0, 0};
      Board board;
      board.blackToMove = 0;
      for (const std::string& e : f.read[g].entries) {
        const uint8_t mover = playStockEntry(board, e);
        if (mover == EMPTY) continue;
        const testing::LiteralRecord r = testing::literalMakeRecord(board.p, mover);
        const int s = streamOf(mover, f.read[g].whiteWon);
        if (::write(fds[s], r.record, sizeof r.record) == sizeof r.record) counts[s]++;
      }
      for (int s = 0; s < 2; s++) {
        ::close(fds[s]);
        writeCount(names[2 * s + 1], counts[s]);
      }
      positions += counts[0] + counts[1];
    }
  }
  setRates(state, positions);
}
BENCHMARK(BM_LiteralPerMove)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

// The files alone: the same four files a game created, the same number of bytes written
// in the same 64 KiB pieces, the counts written; no replay, no record made. The floor
// that the file system sets for this layout of the stock. With state.range(0) = 0 the
// files are only created and closed, nothing written: the part of that floor that
// creating 4,000 files takes. Both rates count the games' positions.
void BM_SameFilesOnly(benchmark::State& state) {
  const bool written = state.range(0) != 0;
  const Fixture& f = fixture();
  std::vector<uint8_t> piece(90 * kStockRecordBytes, 0);
  int64_t positions = 0;
  for (auto _ : state) {
    freshStockFolders(state, f);
    for (size_t g = 0; g < f.read.size(); g++) {
      int32_t counts[2] = {0, 0};
      for (const std::string& e : f.read[g].entries)
        counts[streamOf(e[0] == 'W' ? WHITE : BLACK, f.read[g].whiteWon)]++;
      const auto names = stockFileNames(StockFamily::Go, static_cast<int32_t>(g));
      int fds[4];
      for (int k = 0; k < 4; k++)
        fds[k] = ::open(names[k].c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
      for (int s = 0; s < 2 && written; s++) {
        for (int64_t left = int64_t{counts[s]} * kStockRecordBytes; left > 0;) {
          const size_t n = static_cast<size_t>(std::min<int64_t>(left, piece.size()));
          if (::write(fds[2 * s], piece.data(), n) != static_cast<ssize_t>(n)) std::abort();
          left -= static_cast<int64_t>(n);
        }
        if (::pwrite(fds[2 * s + 1], &counts[s], 4, 0) != 4) std::abort();
      }
      for (int fd : fds) ::close(fd);
      positions += counts[0] + counts[1];
    }
  }
  setRates(state, positions);
  if (!written) state.counters.erase("MB_per_s");
}
BENCHMARK(BM_SameFilesOnly)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("written")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// The replay alone, no record made: on a Board (removeDead over the whole board) and on
// the stock's own replay.
void BM_ReplayOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  int64_t positions = 0;
  for (auto _ : state) {
    for (const Game& game : f.read) {
      if (state.range(0) == 0) {
        Board board;
        board.blackToMove = 0;
        for (const std::string& e : game.entries) positions += playStockEntry(board, e) != EMPTY;
        benchmark::DoNotOptimize(board.p);
      } else {
        StockReplay replay;
        for (const std::string& e : game.entries) positions += replay.play(e) != EMPTY;
        benchmark::DoNotOptimize(replay.p());
      }
    }
  }
  setRates(state, positions);
}
BENCHMARK(BM_ReplayOnly)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("stock_replay")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The record makers alone over the positions of the first 100 games.
void BM_MakeRecordOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  struct Position {
    uint8_t p[19][19];
    uint8_t mover;
  };
  std::vector<Position> positions;
  for (size_t g = 0; g < 100; g++) {
    StockReplay replay;
    for (const std::string& e : f.read[g].entries) {
      Position pos;
      pos.mover = replay.play(e);
      std::memcpy(pos.p, replay.p(), sizeof pos.p);
      if (pos.mover != EMPTY) positions.push_back(pos);
    }
  }
  StockState data;
  int64_t made = 0;
  for (auto _ : state) {
    for (const Position& pos : positions) {
      if (state.range(0) == 0) {
        makeRecord(data, pos.p, pos.mover);
        benchmark::DoNotOptimize(data.stockRecord);
      } else {
        const testing::LiteralRecord r = testing::literalMakeRecord(pos.p, pos.mover);
        benchmark::DoNotOptimize(r.record);
      }
    }
    made += static_cast<int64_t>(positions.size());
  }
  setRates(state, made);
}
BENCHMARK(BM_MakeRecordOnly)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("literal")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reading and parsing the game files alone (the first step of the folder run).
void BM_ReadSgfOnly(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.games)) names.push_back(e.path().string());
  int64_t positions = 0;
  for (auto _ : state)
    for (const std::string& name : names) {
      const SgfGame game = readSgfFile(name);
      positions += static_cast<int64_t>(game.entries.size());
    }
  setRates(state, positions);
}
BENCHMARK(BM_ReadSgfOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The records of every game in memory, no file: the kept orientations of
// makeGameStock (0) against the replay with makeRecord for each move (1).
void BM_GameStockInMemory(benchmark::State& state) {
  const Fixture& f = fixture();
  StockReplay replay;
  StockRecorder recorder;
  GameStock game;
  StockState data;
  std::vector<uint8_t> out;
  int64_t made = 0;
  for (auto _ : state) {
    for (const Game& g : f.read) {
      if (state.range(0) == 0) {
        makeGameStock(g.entries, g.whiteWon, replay, recorder, game);
        made += game.count[0] + game.count[1];
        benchmark::DoNotOptimize(game.stream[0].data());
        continue;
      }
      replay.reset();
      out.clear();
      for (const std::string& e : g.entries) {
        const uint8_t mover = replay.play(e);
        if (mover == EMPTY) continue;
        makeRecord(data, replay.p(), mover);
        out.insert(out.end(), data.stockRecord, data.stockRecord + kStockRecordBytes);
        made++;
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  setRates(state, made);
}
BENCHMARK(BM_GameStockInMemory)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("make_record_each_move")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// dd writing the bytes of the whole stock into one file, in 722-byte and 1 MiB blocks;
// the rate is given in positions (722 bytes) per second.
void BM_DdSameBytes(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string out = (f.work / "dd.out").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    if (!ddWrite(out, f.positions * kStockRecordBytes, state.range(0))) {
      state.SkipWithError("dd did not run");
      return;
    }
  }
  fs::remove(out);
  setRates(state, f.positions * state.iterations());
}
BENCHMARK(BM_DdSameBytes)
    ->Arg(722)
    ->Arg(1 << 20)
    ->ArgName("block")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);

// The same bytes written from this process, one write a MiB.
void BM_WriteSameBytes(benchmark::State& state) {
  const Fixture& f = fixture();
  const int64_t bytes = f.positions * kStockRecordBytes;
  std::vector<uint8_t> block(1 << 20, 0);
  const std::string out = (f.work / "raw.out").string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    const int fd = ::open(out.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    for (int64_t done = 0; done < bytes;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(bytes - done, block.size()));
      if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
      done += static_cast<int64_t>(n);
    }
    ::close(fd);
  }
  fs::remove(out);
  setRates(state, f.positions * state.iterations());
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
