#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/binfile.h"
#include "core/parallel.h"
#include "records/sgf.h"
#include "stock/stock_commands.h"
#include "stock/stock_files.h"
#include "stock/stock_game.h"

namespace wb {

namespace {

// Games a thread may make ahead of the writer.
constexpr int kSlotsPerThread = 4;

// How far a made game's files are (FolderRun::slotStage).
enum FolderStage : int { kMade, kOpened, kWriting, kWritten };

bool hasSgfExtension(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".sgf";
}

bool isFolder(const std::string& path) {
  struct stat st;
  return ::stat(files::localPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void StockCommands::startFolderStock(const std::optional<std::string>& folder) {
  namespace fs = std::filesystem;
  if (!folder) return;
  FolderRun& run = writing_.folder;
  if (run.running) {
    boardView_.statusText = "Stock from SGF folder: a run is going on; stop it first.";
    return;
  }
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(*folder, ec), end;
  if (ec) {
    boardView_.statusText = "Stock from SGF folder: cannot list the folder " + *folder + ".";
    return;
  }
  for (; !ec && it != end; it.increment(ec)) {
    // Every entry named *.sgf is a game of the run: one that is not a regular file
    // (a folder, FIFO or broken link) is refused by the reader and counted unreadable.
    const std::string name = it->path().filename().string();
    if (hasSgfExtension(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    boardView_.statusText = "Stock from SGF folder: " + *folder + " holds no .sgf file.";
    return;
  }
  std::vector<std::string> missing;
  for (const char* stockFolder : kGoStockFolders)
    if (!isFolder(stockFolder)) missing.push_back(stockFolder);
  if (!missing.empty()) {
    std::string text = missing.size() == 1 ? "Missing stock folder " : "Missing stock folders ";
    for (size_t k = 0; k < missing.size(); k++) text += (k ? ", " : "") + missing[k];
    boardView_.statusText = "Stock from SGF folder: " + text + "; nothing was written.";
    return;
  }

  finishWriting();
  writing_.batch = false;
  writing_.nextGameDue = false;
  // The buffers of the run before are kept; the slots are emptied.
  std::vector<FolderWorker> workers = std::move(run.workers);
  std::vector<FolderGame> kept = std::move(run.ahead);
  run = FolderRun{};
  run.threads = std::max(1, folderThreads_ > 0 ? folderThreads_ : workerThreads());
  run.workers = std::move(workers);
  run.workers.resize(static_cast<size_t>(run.threads));
  run.ahead = std::move(kept);
  run.ahead.resize(static_cast<size_t>(kSlotsPerThread * run.threads));
  run.slotGame.reset(new std::atomic<size_t>[run.ahead.size()]);
  run.slotStage.reset(new std::atomic<int>[run.ahead.size()]);
  for (size_t k = 0; k < run.ahead.size(); k++) {
    run.slotGame[k].store(SIZE_MAX);
    run.slotStage[k].store(kMade);
  }
  run.running = true;
  run.folder = *folder;
  run.names = std::move(names);
  run.firstGame = stock_.Ntek;
  boardView_.statusText = "Stock from SGF folder: 0 of " + std::to_string(run.names.size()) +
                          " games, 0 positions written.";
}

namespace {

// Reads one game of the folder and makes its stock.
void makeFolderGame(const std::string& path, FolderWorker& worker, FolderGame& out) {
  const SgfGame game = readSgfFile(path);
  if (game.outcome == SgfGame::Outcome::Refused) {
    out.kind = game.refusal == SgfGame::Refusal::BoardSize ? FolderGame::Kind::OtherSize
                                                           : FolderGame::Kind::Unreadable;
    return;
  }
  if (game.outcome == SgfGame::Outcome::Partial) {
    out.kind = FolderGame::Kind::Unreadable;
    return;
  }
  if (!game.whiteWon) {
    out.kind = FolderGame::Kind::NoResult;
    return;
  }
  out.kind = FolderGame::Kind::Stock;
  makeGameStock(game.entries, *game.whiteWon, worker.replay, worker.recorder, out.stock);
}

}  // namespace

// One game committed by the writer, in name order: a game read as stock has its files
// written; a rewrite is put in place now. False when the run ended at it.
bool StockCommands::commitFolderGame(FolderGame& game, int64_t& positions) {
  FolderRun& run = writing_.folder;
  run.next++;
  switch (game.kind) {
    case FolderGame::Kind::Unreadable:
      run.unreadable++;
      return true;
    case FolderGame::Kind::OtherSize:
      run.otherSize++;
      return true;
    case FolderGame::Kind::NoResult:
      run.noResult++;
      return true;
    case FolderGame::Kind::Stock:
      break;
  }
  StockFiles& files = *game.files;
  files.commit();
  noteGameStock(stock_, files, game.stock);
  const int32_t number = game.number;
  if (!game.unopened.empty() || !files.failure().empty()) {
    const std::string why = game.unopened.empty()
                                ? files.failure()
                                : describeUncreated(game.unopened, number, files.rewriting());
    endFolder(why, true);
    return false;
  }
  const int64_t made = int64_t{stock_.stockCount0} + stock_.stockCount1;
  run.positions += made;
  positions += made + 1;
  if (run.written == 0) run.firstGame = number;
  run.lastGame = number;
  run.written++;
  stock_.Ntek = static_cast<int32_t>(static_cast<uint32_t>(number) + 1u);
  return true;
}

// The games are made ahead on every thread, at most a few slots ahead of the writer.
// The writer takes them in name order: it opens a game's files (so the game numbers and
// the files created follow the names), any thread then writes its records, and the
// writer commits the games in the same order, the stock data following each. A game
// is opened only while the positions before it stay under the tick's share, as a
// writer of one game at a time would; games made but not opened wait in their slots
// for the next tick. When a game fails, the games opened after it are undone, so the
// files are those a one-by-one writer leaves when a game's own files fail (a missing
// folder, a name that is no regular file, a size limit); on a nearly full disk the
// games written ahead may make the run end at an earlier game.
void StockCommands::folderTick() {
  FolderRun& run = writing_.folder;
  if (!run.running) return;
  int64_t positions = 0;  // of the games committed this tick
  int64_t pending = 0;    // of the games opened and not yet committed
  const size_t total = run.names.size();
  const size_t slotCount = run.ahead.size();
  // The first game not claimed by a maker: past the games already waiting in slots.
  size_t firstFree = run.next;
  while (firstFree < total && firstFree < run.next + slotCount &&
         run.slotGame[firstFree % slotCount].load(std::memory_order_relaxed) == firstFree)
    firstFree++;
  std::atomic<size_t> claim{firstFree};
  std::atomic<size_t> writtenUpTo{run.next};
  std::atomic<size_t> opened{run.next};  // the games before it are opened (or skipped)
  std::atomic<bool> stop{false};
  uint32_t number = static_cast<uint32_t>(stock_.Ntek);
  // Claims the next game within the slots free and makes it; false when there is none.
  auto makeOne = [&](int worker) {
    size_t j = claim.load(std::memory_order_relaxed);
    do {
      if (stop.load(std::memory_order_relaxed) || j >= total ||
          j >= writtenUpTo.load(std::memory_order_acquire) + slotCount)
        return false;
    } while (!claim.compare_exchange_weak(j, j + 1, std::memory_order_relaxed));
    const size_t k = j % slotCount;
    makeFolderGame(run.folder + "/" + run.names[j], run.workers[static_cast<size_t>(worker)],
                   run.ahead[k]);
    run.slotStage[k].store(kMade, std::memory_order_relaxed);
    run.slotGame[k].store(j, std::memory_order_release);
    return true;
  };
  // Writes the records of an opened game; false when no game waits for that.
  auto writeOne = [&] {
    const size_t end = opened.load(std::memory_order_acquire);
    for (size_t j = writtenUpTo.load(std::memory_order_acquire); j < end; j++) {
      const size_t k = j % slotCount;
      int stage = kOpened;
      if (!run.slotStage[k].compare_exchange_strong(stage, kWriting, std::memory_order_acq_rel))
        continue;
      writeGameRecords(*run.ahead[k].files, run.ahead[k].stock);
      run.slotStage[k].store(kWritten, std::memory_order_release);
      return true;
    }
    return false;
  };
  // Opens the next game in name order when it is made and the tick has room for it.
  auto openNext = [&] {
    const size_t j = opened.load(std::memory_order_relaxed);
    const size_t k = j % slotCount;
    if (j >= total || positions + pending >= kFolderPositionsPerTick ||
        run.slotGame[k].load(std::memory_order_acquire) != j)
      return false;
    FolderGame& game = run.ahead[k];
    if (game.kind == FolderGame::Kind::Stock) {
      if (!game.files) game.files = std::make_unique<StockFiles>();
      game.number = static_cast<int32_t>(number++);
      game.unopened = game.files->open(stockFileNames(StockFamily::Go, game.number));
      pending += int64_t{game.stock.count[0]} + game.stock.count[1] + 1;
      run.slotStage[k].store(kOpened, std::memory_order_release);
    }
    opened.store(j + 1, std::memory_order_release);
    return true;
  };
  // Commits the next game in name order when its files are written.
  bool ended = false;
  auto commitNext = [&] {
    const size_t j = run.next;
    const size_t k = j % slotCount;
    if (j >= opened.load(std::memory_order_relaxed)) return false;
    FolderGame& game = run.ahead[k];
    if (game.kind == FolderGame::Kind::Stock) {
      if (run.slotStage[k].load(std::memory_order_acquire) != kWritten) return false;
      pending -= int64_t{game.stock.count[0]} + game.stock.count[1] + 1;
    }
    ended = !commitFolderGame(game, positions);
    writtenUpTo.store(run.next, std::memory_order_release);
    return true;
  };
  auto writeGames = [&](int worker) {
    while (!ended && run.next < total) {
      if (commitNext()) continue;
      if (run.next == opened.load(std::memory_order_relaxed) &&
          positions >= kFolderPositionsPerTick)
        break;
      if (openNext() || writeOne() || makeOne(worker)) continue;
      std::this_thread::yield();  // another thread is making or writing the next game
    }
    stop.store(true, std::memory_order_relaxed);
  };
  // Task 0 opens and commits (on whichever thread takes it: the caller waits
  // meanwhile), the others write and make games until it stops.
  parallelTasksOn(run.threads, run.threads, [&](int32_t task, int worker) {
    if (task == 0) {
      writeGames(worker);
      return;
    }
    // A thread the writer keeps waiting (its slots full) soon sleeps instead of spinning.
    for (int idle = 0; !stop.load(std::memory_order_relaxed);) {
      if (writeOne() || makeOne(worker))
        idle = 0;
      else if (++idle < 64)
        std::this_thread::yield();
      else
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  // A run that ended at a game leaves no file of the games opened after it.
  for (size_t j = run.next; j < opened.load(); j++) {
    FolderGame& game = run.ahead[j % slotCount];
    if (game.kind == FolderGame::Kind::Stock) game.files->abandon();
  }
  if (!run.running) return;
  if (run.written > 0) noteNormalisation();
  if (run.next >= run.names.size()) {
    endFolder("", false);
    return;
  }
  boardView_.statusText = "Stock from SGF folder: " + std::to_string(run.next) + " of " +
                          std::to_string(run.names.size()) + " games, " +
                          std::to_string(run.positions) + " positions written.";
}

void StockCommands::stopFolderStock() {
  if (writing_.folder.running) endFolder("", true);
}

std::string StockCommands::folderSummary(bool stopped) const {
  const FolderRun& run = writing_.folder;
  const size_t total = run.names.size();
  std::string text = "Stock from SGF folder " + run.folder + ": ";
  if (stopped)
    text +=
        "stopped after " + std::to_string(run.next) + " of " + std::to_string(total) + " games; ";
  text += std::to_string(run.written) + (run.written == 1 ? " game" : " games") + " written";
  if (run.written > 0)
    text += " (Ntek " + std::to_string(run.firstGame) + " to " + std::to_string(run.lastGame) + ")";
  text += ", " + std::to_string(run.positions) + " positions";
  const int32_t skipped = run.unreadable + run.noResult + run.otherSize;
  text += "; " + std::to_string(skipped) + " skipped: " + std::to_string(run.unreadable) +
          " unreadable, " + std::to_string(run.noResult) +
          " without a result (written to neither stream), " + std::to_string(run.otherSize) +
          " of another board size.";
  return text;
}

void StockCommands::endFolder(const std::string& why, bool stopped) {
  FolderRun& run = writing_.folder;
  if (!run.running) return;
  boardView_.statusText = (why.empty() ? "" : why + " ") + folderSummary(stopped);
  run.running = false;
}

}  // namespace wb
