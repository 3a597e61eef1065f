/*
 * Reads game records into the record list, plays them entry by entry on the board, and writes a
 * stock record for the moves as they are played. A writing command loads a game, opens its files
 * and sets the stepping flag; each later step plays one entry and flushes, and the step that
 * reaches the last entry closes the files. In a batch that last step marks the next game as due,
 * and a separate call starts it. Commands that replace the record list or open other files first
 * play the open game to its end.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/binfile.h"
#include "core/progress.h"
#include "core/text.h"
#include "stock/stock_commands.h"
#include "stock/stock_game.h"

namespace wb {

namespace {

// n + 1 as a signed 32-bit counter steps (the largest value wraps to the smallest).
int32_t nextNumber(int32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u); }

}  // namespace

StockCommands::StockCommands(StockState& stock, StockWriting& writing, StockShown& shown,
                             Board& board, GameRecord& record, InfluenceField& field,
                             Canvas& canvas, BoardWindowView& boardView,
                             BoardCommands& boardCommands, RecordCommands& recordCommands)
    : stock_(stock),
      writing_(writing),
      shown_(shown),
      board_(board),
      record_(record),
      field_(field),
      canvas_(canvas),
      boardView_(boardView),
      boardCommands_(boardCommands),
      recordCommands_(recordCommands) {}

// Returns a reference, so typeNumber can assign through it straight into the stock state. The
// return after the switch covers a value outside the enumerators.
int32_t& StockCommands::number(StockNumber n) {
  switch (n) {
    case StockNumber::Ntek:
      return stock_.Ntek;
    case StockNumber::iSek:
      return stock_.iSek;
    case StockNumber::NumDir:
      return stock_.NumDir;
    case StockNumber::PointFirst:
      return stock_.pointFirst;
    case StockNumber::PointSecond:
      return stock_.pointSecond;
    case StockNumber::SpareA:
      return stock_.spareA;
    case StockNumber::SpareB:
      return stock_.spareB;
  }
  return stock_.spareB;
}

void StockCommands::typeNumber(StockNumber n, std::string_view text) { number(n) = atol32(text); }

// Keeps a copy of the corner counts, region and flips, so what is shown stays as it was until the
// next call replaces it.
void StockCommands::noteNormalisation() {
  Normalisation& n = shown_.normalisation.emplace();
  std::copy(std::begin(stock_.cornerCounts), std::end(stock_.cornerCounts), n.cornerCounts.begin());
  n.chosenRegion = stock_.chosenRegion;
  n.flipFirst = stock_.flipFirst;
  n.flipSecond = stock_.flipSecond;
  n.swapAxes = stock_.swapAxes;
}

// ---- Readers

void StockCommands::finishWriting() {
  // With no files open this does nothing, so callers need not check first.
  if (!writing_.files.isOpen()) return;
  // Entries before the first one read nothing; start the rest from there.
  if (record_.entryIndex < -1) record_.entryIndex = -1;
  while (record_.entryIndex < record_.moveCount - 1) step();
  // False keeps a batch from marking its next game as due: the caller is about to do something
  // else.
  endGame(false);
}

void StockCommands::readVelmaran() {
  // Must come before the read, because the open game's remaining steps take their entries from the
  // list being replaced.
  finishWriting();
  recordCommands_.prepareForReading();
  const std::string name = velmaranGameName(stock_.Ntek);
  if (!recordCommands_.readLongNameEntries(name, true))
    boardView_.statusText = "Could not read " + name + "; the record list stays empty";
  record_.takeListText();
  boardView_.moveCountText = std::to_string(record_.moveCount);
}

void StockCommands::readVelmaranNext() {
  stock_.Ntek = nextNumber(stock_.Ntek);
  readVelmaran();
}

std::optional<Message> StockCommands::readStrict() {
  finishWriting();
  recordCommands_.prepareForReading();
  std::optional<Message> message =
      recordCommands_.readCompactEntries(strictGameName(stock_.NumDir, stock_.Ntek), kStrictLimits);
  record_.takeListText();
  boardView_.moveCountText = std::to_string(record_.moveCount);
  boardView_.whiteWonText = std::to_string(record_.whiteWon);
  return message;
}

// ---- Writing

void StockCommands::openFiles(StockFamily family) {
  finishWriting();
  if (writing_.folder.running) endFolder("A stock game was started by hand.", true);
  const int32_t game = stock_.Ntek;
  // Files that could not be created are only reported; the game is still stepped.
  const std::vector<std::string> failed =
      writing_.files.open(stockFileNames(family, game, stock_.NumDir));
  writing_.game = game;
  writing_.failureShown = false;
  stock_.stockCount0 = stock_.stockCount1 = 0;
  if (!failed.empty())
    boardView_.statusText = describeUncreated(failed, game, writing_.files.rewriting());
  writing_.nextGameDue = false;
  writing_.stepping = true;
}

void StockCommands::writeGo() { openFiles(StockFamily::Go); }

void StockCommands::writeBB() { openFiles(StockFamily::BB); }

void StockCommands::readAndWrite() {
  readVelmaran();
  writeGo();
}

void StockCommands::nextReadAndWrite() {
  stock_.Ntek = nextNumber(stock_.Ntek);
  readAndWrite();
}

std::optional<Message> StockCommands::readAndWriteBB() {
  std::optional<Message> message = readStrict();
  writeBB();
  return message;
}

std::optional<Message> StockCommands::nextReadAndWriteBB() {
  stock_.Ntek = nextNumber(stock_.Ntek);
  return readAndWriteBB();
}

std::optional<Message> StockCommands::startBatch() {
  // Ntek equal to kBatchLastGame passes and gives a batch of one game.
  if (stock_.Ntek > kBatchLastGame) {
    writing_.batch = false;
    boardView_.statusText = "Go(!) 46: a batch ends after game " + std::to_string(kBatchLastGame) +
                            "; Ntek is " + std::to_string(stock_.Ntek) +
                            ", so nothing was written.";
    return std::nullopt;
  }
  const std::string name = strictGameName(stock_.NumDir, stock_.Ntek);
  if (!files::exists(name)) {
    writing_.batch = false;
    boardView_.statusText = "Go(!) 46: " + name + " is missing; nothing was written.";
    return std::nullopt;
  }
  writing_.batch = true;
  // Kept so that stopBatch can count the games done.
  writing_.batchFirst = stock_.Ntek;
  return readAndWriteBB();
}

std::optional<Message> StockCommands::startNextBatchGame() {
  writing_.nextGameDue = false;
  const int32_t n = stock_.Ntek;
  stock_.Ntek = nextNumber(n);
  // Tests the number before the step. If n is 2147483647, Ntek has already wrapped to -2147483648
  // and would pass as a low game number.
  if (n >= kBatchLastGame) {
    writing_.batch = false;
    boardView_.statusText = "Go(!) 46: the batch ended after game " + std::to_string(n) + ".";
    return std::nullopt;
  }
  const std::string name = strictGameName(stock_.NumDir, stock_.Ntek);
  if (!files::exists(name)) {
    writing_.batch = false;
    boardView_.statusText =
        "Go(!) 46: " + name + " is missing; the batch ended after game " + std::to_string(n) + ".";
    return std::nullopt;
  }
  return readAndWriteBB();
}

void StockCommands::stopBatch() {
  if (!writing_.batch) return;
  writing_.batch = false;
  writing_.nextGameDue = false;
  // Between two games (the batch's next game due) Ntek still names the game just written.
  finishWriting();
  // Both ends count, and the arithmetic is 64-bit because the first number may be negative. With a
  // first game of 5 and Ntek at 7, done is 7 - 5 + 1 = 3. The clamp is needed because Ntek can be
  // typed over while a batch runs.
  const int64_t total = int64_t{kBatchLastGame} - writing_.batchFirst + 1;
  const int64_t done =
      std::clamp<int64_t>(int64_t{stock_.Ntek} - writing_.batchFirst + 1, 0, total);
  boardView_.statusText = stoppedText("Go(!) 46", done, total, "games");
}

// ---- The stock step

void StockCommands::step() {
  StockShown::Step& shownStep = shown_.step.emplace(StockShown::Step{});
  shownStep.entryBefore = record_.entryIndex;
  const bool hadEntry = record_.entryIndex >= 0;
  // Stays at the largest value instead of overflowing.
  if (record_.entryIndex < INT32_MAX) record_.entryIndex += 1;
  record_.markEntry(record_.entryIndex, hadEntry);
  const std::string_view entry = record_.entryAt(record_.entryIndex);
  shownStep.letter = entry.empty() ? 0 : entry[0];
  const uint8_t mover = playStockEntry(board_, entry);
  shownStep.whiteWon = record_.whiteWon;
  // An entry that yields no mover adds no stock record and leaves the shown normalisation alone.
  // The snapshot follows recordMove so that it belongs to this move.
  if (mover != EMPTY) {
    recordMove(stock_, writing_.files, board_.p, mover, record_.whiteWon);
    noteNormalisation();
  }
  if (writing_.files.isOpen()) {
    // Whole records reach the files every step, so a browsing command sees them.
    flushRecords(stock_, writing_.files);
    showWriteFailure();
  }
  boardCommands_.redraw();
  boardView_.entryIndexText = std::to_string(record_.entryIndex);
}

void StockCommands::stepWriting() {
  step();
  boardView_.sidePicture = true;
  boardView_.sidePictureShows++;
  // With 3 entries the step that reaches index 2 ends the game. An empty list ends at its first
  // step, since 0 >= -1.
  if (static_cast<int64_t>(record_.entryIndex) >= static_cast<int64_t>(record_.moveCount) - 1)
    endGame(true);
}

void StockCommands::showWriteFailure() {
  // One message per game: openFiles clears the flag, and without it every later step would
  // overwrite the status bar again.
  if (writing_.failureShown || writing_.files.failure().empty()) return;
  boardView_.statusText = writing_.files.failure();
  writing_.failureShown = true;
}

void StockCommands::endGame(bool chainBatch) {
  flushRecords(stock_, writing_.files);
  writing_.files.finish();
  // Comes after finish, so a failure while closing is shown too.
  showWriteFailure();
  writing_.stepping = false;
  if (chainBatch && writing_.batch) writing_.nextGameDue = true;
}

// ---- "Num" and the candidate points

int StockCommands::renumber() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(kRenumberFrom, ec), end;
  int i = 0, copied = 0, seen = 0;
  // Skipped entries count towards the limit as well. Directory order is unspecified, so the
  // numbers need not follow the names.
  for (; !ec && it != end && seen < kRenumberEntries; it.increment(ec), seen++) {
    const std::string name = it->path().filename().string();
    // Takes any three-character extension: in "game.sgf" the dot is at 8 - 4 = 4.
    if (name.size() < 4 || name[name.size() - 4] != '.') continue;
    if (files::copyNew(std::string(kRenumberFrom) + "/" + name,
                       std::string(kRenumberTo) + "/" + pad2(i) + ".sgf"))
      copied++;
    // Advances even when the copy fails, which leaves that number unused.
    i++;
  }
  return copied;
}

void StockCommands::collectCandidates() {
  stock_.candidateCount = 0;
  // Indices 1 to 17 leave out the board's outermost lines, so there are at most 17 x 17 = 289
  // candidates.
  for (int a = 1; a <= 17; a++)
    for (int b = 1; b <= 17; b++)
      if (stock_.stockBoard[a][b] == EMPTY) {
        stock_.candidatePoints[0][stock_.candidateCount] = static_cast<uint8_t>(a);
        stock_.candidatePoints[1][stock_.candidateCount] = static_cast<uint8_t>(b);
        stock_.candidateCount++;
      }
}

void StockCommands::candidatesFromBoard() {
  // Normalising works on this copy, so the board itself keeps its orientation. The candidates are
  // therefore in normalised coordinates, and mapBackAndPlace uses the stored flips and swap to
  // turn a point back.
  std::memcpy(stock_.stockBoard, board_.p, sizeof stock_.stockBoard);
  normaliseStockBoard(stock_);
  noteNormalisation();
  collectCandidates();
}

void StockCommands::prepareCandidates() {
  readVelmaran();
  stock_.iSek = 20;
  for (int k = 0; k < 20; k++) recordCommands_.playNext();
  candidatesFromBoard();
}

void StockCommands::prepareFromBoard() {
  candidatesFromBoard();
  boardView_.statusText =
      "Proposal position taken from the board: " + std::to_string(stock_.candidateCount) +
      " candidate points; \"Pok +F2 43\" scores them";
}

}  // namespace wb
