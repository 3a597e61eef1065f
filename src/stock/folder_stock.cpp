#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "core/binfile.h"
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
  run = FolderRun{};
  run.running = true;
  run.folder = *folder;
  run.names = std::move(names);
  run.firstGame = stock_.Ntek;
  view_.folderTimerOn = true;
  boardView_.statusText = "Stock from SGF folder: 0 of " + std::to_string(run.names.size()) +
                          " games, 0 positions written.";
}

void StockCommands::folderTick() {
  FolderRun& run = writing_.folder;
  if (!run.running) {
    view_.folderTimerOn = false;
    return;
  }
  int64_t positions = 0;
  while (run.next < run.names.size() && positions < kFolderPositionsPerTick) {
    const SgfGame game = readSgfFile(run.folder + "/" + run.names[run.next]);
    run.next++;
    if (game.outcome == SgfGame::Outcome::Refused) {
      (game.refusal == SgfGame::Refusal::BoardSize ? run.otherSize : run.unreadable)++;
      continue;
    }
    if (game.outcome == SgfGame::Outcome::Partial) {
      run.unreadable++;
      continue;
    }
    if (!game.whiteWon) {
      run.noResult++;
      continue;
    }
    const int32_t number = stock_.Ntek;
    const std::vector<std::string> failed =
        writeStockGame(stock_, writing_.files, run.replay, game.entries, *game.whiteWon,
                       stockFileNames(StockFamily::Go, number));
    if (!failed.empty() || !writing_.files.failure().empty()) {
      const std::string why = failed.empty() ? writing_.files.failure()
                                             : describeUncreated(failed, number);
      endFolder(why, true);
      return;
    }
    const int64_t made = int64_t{stock_.stockCount0} + stock_.stockCount1;
    run.positions += made;
    positions += made + 1;
    if (run.written == 0) run.firstGame = number;
    run.lastGame = number;
    run.written++;
    stock_.Ntek = static_cast<int32_t>(static_cast<uint32_t>(number) + 1u);
    showNtek();
  }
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
