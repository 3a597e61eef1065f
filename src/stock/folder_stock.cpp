#include <algorithm>
#include <atomic>
#include <memory>
#include <filesystem>
#include <sys/stat.h>

#include "core/binfile.h"
#include "core/parallel.h"
#include "records/sgf.h"
#include "stock/stock_commands.h"
#include "stock/stock_game.h"

namespace wb {

namespace {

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
  fs::directory_iterator it(files::localPath(*folder), ec), end;
  if (ec) {
    boardView_.statusText = "Stock from SGF folder: cannot list the folder " + *folder + ".";
    return;
  }
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (hasSgfExtension(name) && it->is_regular_file(typeError)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    boardView_.statusText = "Stock from SGF folder: " + *folder + " holds no .sgf file.";
    return;
  }
  std::vector<std::string> missing;
  for (const char* stockFolder : {"go_0", "go_0u", "go_1", "go_1u"})
    if (!isFolder(stockFolder)) missing.push_back(stockFolder);
  if (!missing.empty()) {
    std::string text = missing.size() == 1 ? "Missing stock folder " : "Missing stock folders ";
    for (size_t k = 0; k < missing.size(); k++) text += (k ? ", " : "") + missing[k];
    boardView_.statusText = "Stock from SGF folder: " + text + "; nothing was written.";
    return;
  }

  BoardCommands::Command cmd(boardCommands_);
  finishWriting();
  writing_.batch = false;
  view_.timer4On = false;
  std::vector<FolderWorker> workers = std::move(run.workers);  // kept from run to run
  run = FolderRun{};
  run.workers = std::move(workers);
  run.threads = folderThreads_ > 0 ? folderThreads_ : workerThreads();
  run.running = true;
  run.folder = *folder;
  run.names = std::move(names);
  run.firstGame = stock_.Ntek;
  view_.folderTimerOn = true;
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

// Games made ahead a tick: about enough for the tick's positions, at most this many.
constexpr size_t kMostGamesAhead = 256;

}  // namespace

// One game handed to the writer, in name order. False when the run ended at it.
bool StockCommands::writeFolderGame(FolderGame& game, int64_t& positions) {
  FolderRun& run = writing_.folder;
  run.next++;
  switch (game.kind) {
    case FolderGame::Kind::Unreadable: run.unreadable++; return true;
    case FolderGame::Kind::OtherSize: run.otherSize++; return true;
    case FolderGame::Kind::NoResult: run.noResult++; return true;
    case FolderGame::Kind::Stock: break;
  }
  const int32_t number = stock_.Ntek;
  const std::vector<std::string> failed =
      writeGameStock(stock_, writing_.files, game.stock, stockFileNames(StockFamily::Go, number));
  if (!failed.empty() || !writing_.files.failure().empty()) {
    const std::string why = failed.empty() ? writing_.files.failure()
                                           : describeUncreated(failed, number,
                                                               writing_.files.rewriting());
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

// The games of a tick are made ahead on every thread while the caller's thread, between
// games of its own, writes the ones ready in name order; games made but not written by
// the end of the tick wait for the next one.
void StockCommands::folderTick() {
  FolderRun& run = writing_.folder;
  if (!run.running) {
    view_.folderTimerOn = false;
    return;
  }
  int64_t positions = 0;
  const int32_t writtenBefore = run.written;
  bool ended = false;
  auto writeReady = [&](size_t upTo) {
    while (!ended && run.madeFrom < upTo && positions < kFolderPositionsPerTick)
      ended = !writeFolderGame(run.made[run.madeFrom++], positions);
  };
  while (!ended && run.next < run.names.size() && positions < kFolderPositionsPerTick) {
    if (run.madeFrom < run.made.size()) {
      writeReady(run.made.size());
      continue;
    }
    // About the games the rest of the tick needs, judged by the games written so far.
    const int64_t perGame = run.written > 0 ? std::max<int64_t>(1, run.positions / run.written) : 250;
    const size_t wanted = static_cast<size_t>((kFolderPositionsPerTick - positions) / perGame + 1);
    const size_t count = std::min({wanted, kMostGamesAhead, run.names.size() - run.next});
    const size_t first = run.next;
    run.made.resize(std::max(run.made.size(), count));
    run.madeFrom = 0;
    const int threads = std::max(1, std::min<int>(run.threads, static_cast<int>(count)));
    if (run.workers.size() < static_cast<size_t>(threads)) run.workers.resize(threads);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[count]);
    for (size_t i = 0; i < count; i++) done[i].store(false, std::memory_order_relaxed);
    size_t ready = 0;  // games 0 .. ready - 1 are made (seen by the caller's thread)
    parallelTasksOn(static_cast<int32_t>(count), threads, [&](int32_t i, int worker) {
      makeFolderGame(run.folder + "/" + run.names[first + static_cast<size_t>(i)],
                     run.workers[static_cast<size_t>(worker)], run.made[static_cast<size_t>(i)]);
      done[i].store(true, std::memory_order_release);
      if (worker != 0) return;
      while (ready < count && done[ready].load(std::memory_order_acquire)) ready++;
      writeReady(ready);
    });
    run.made.resize(count);
    writeReady(count);
  }
  if (run.written > writtenBefore) showNtek();
  if (ended) return;
  if (run.written > 0) showNormalisation();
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
    text += "stopped after " + std::to_string(run.next) + " of " + std::to_string(total) +
            " games; ";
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
  view_.folderTimerOn = false;
}

}  // namespace wb
