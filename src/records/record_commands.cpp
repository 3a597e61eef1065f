/*
 * Carries out the window commands that read, replay and save a game record, on a board, record,
 * field and view held by reference. The commands that read load or parse the file into a local
 * first and clear the old state afterwards, so a file that cannot be opened costs nothing. Entries
 * are appended to the record list one line at a time; takeListText then makes entryText, which the
 * replay plays from, so it has to follow the last append. Replay advances through playNext, either
 * directly or from replayTick. What happened is told through the view's labels and statusText, or
 * by a returned Message.
 */
#include "records/record_commands.h"

#include <cstring>

#include "core/binfile.h"
#include "records/computer_game.h"
#include "records/record_readers.h"
#include "records/replay.h"
#include "records/rtf.h"
#include "records/sgf.h"

namespace wb {

// The board, record, field, view and commands are kept as references, so they must outlive this
// object. startGame may be empty.
RecordCommands::RecordCommands(Board& board, GameRecord& record, InfluenceField& field,
                               BoardWindowView& view, BoardCommands& commands,
                               StartGameStep startGame)
    : board_(board),
      record_(record),
      field_(field),
      view_(view),
      commands_(commands),
      startGame_(std::move(startGame)) {}

void RecordCommands::readEntryLines(const std::optional<std::string>& fileName) {
  if (!fileName) return;
  // The file is read before anything is cleared: one that cannot be read leaves the
  // board and the record list as they were and says why.
  std::vector<uint8_t> bytes;
  if (FileStatus st = files::read(*fileName, bytes, kMaxRecordFileBytes); !st) {
    view_.statusText = "Read SGF: " + st.message() + "; the board and the record list are kept.";
    return;
  }
  record_.recordFileName = *fileName;
  clearBoardAndRecord();
  // The bytes are viewed with an explicit length, so a NUL inside them does not end the view;
  // recordListText decides where the text stops.
  const bool whole = record_.loadText(
      recordListText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  if (!whole)
    view_.statusText =
        "Read SGF: " + *fileName + " has more than " + std::to_string(GameRecord::kMaxLines) +
        " lines; the record list keeps the first " + std::to_string(GameRecord::kMaxLines) + ".";
  record_.takeListText();
  // strnlen stops at the array's size, so a text that fills entryText without a terminator is not
  // read past its end.
  const int32_t length =
      static_cast<int32_t>(strnlen(record_.entryText, GameRecord::kEntryTextChars));
  view_.textLengthText = std::to_string(length);
  // An entry such as B[pd] takes 5 characters plus CR LF, so 700 characters count as 100 moves.
  record_.moveCount = length / 7;
}

void RecordCommands::prepareForReading() {
  // Calling an empty std::function throws, and the constructor's default for startGame is an empty
  // one.
  if (startGame_) startGame_();
  view_.gameButtonCaption = "STOP";
  // Both mode flags are put to false first, so that the toggle ends in 19 x 19 mode whichever mode
  // was on before.
  view_.board19x19 = view_.board9x9 = false;
  commands_.toggleBoard19();
  board_.blackToMove = 0;
  clearBoardAndRecord();
}

// Empty board (redrawn), entryIndex -1, empty record list, moveCount 0, no result.
void RecordCommands::clearBoardAndRecord() {
  board_.clearPoints();
  commands_.redraw();
  // The replay plays entry entryIndex + 1, so -1 makes entry 0 the next one.
  record_.entryIndex = -1;
  record_.clearList();
  record_.moveCount = 0;
  record_.resultText.clear();
}

void RecordCommands::readLongNames(const std::optional<std::string>& fileName) {
  LongNameRecord read;
  if (fileName) {
    if (FileStatus st = readLongNameFile(*fileName, read); !st) {
      view_.statusText =
          "Read SGF (M): " + st.message() + "; the board and the record list are kept.";
      return;
    }
  }
  // This also runs when the dialog was cancelled: the board and list are then cleared and no
  // entries follow. Only a chosen file that cannot be opened returns before it.
  prepareForReading();
  if (fileName) {
    record_.recordFileName = *fileName;
    takeLongNames(read, false);
    record_.takeListText();
  }
  view_.moveCountText = std::to_string(record_.moveCount);
}

bool RecordCommands::readLongNameEntries(const std::string& path, bool takeResult) {
  LongNameRecord read;
  // The fault's own text is dropped here; the caller learns only that the file could not be
  // opened.
  if (!readLongNameFile(path, read)) return false;
  takeLongNames(read, takeResult);
  return true;
}

// Shared by both long-name paths. Each entry goes to moveList and to the record list in the same
// order, after whatever they already hold, so a caller wanting a fresh record must clear first.
void RecordCommands::takeLongNames(const LongNameRecord& read, bool takeResult) {
  for (const std::string& entry : read.entries) {
    record_.appendToMoveList(entry);
    record_.appendLine(entry);
  }
  // An unset comment leaves its label alone, while a comment that is set but empty blanks the
  // label.
  for (int k = 0; k < 5; k++)
    if (read.comments[k]) view_.comments[k] = *read.comments[k];
  if (takeResult) {
    if (read.whiteWon) record_.whiteWon = *read.whiteWon;
    // The label is refreshed whenever a result word was found, even one naming neither colour; it
    // then shows the value that was kept.
    if (read.comments[0]) view_.whiteWonText = std::to_string(record_.whiteWon);
  } else if (read.status) {
    view_.statusText = *read.status;
  }
  // Placed after the status word so that the notice of a partial read replaces it.
  if (read.stoppedAt && !takeResult)
    view_.statusText = "Read SGF (M): reading stopped at byte " + std::to_string(*read.stoppedAt) +
                       "; the rest of the file was not read.";
}

// The reset runs on every path, also after a cancelled dialog or a file that could not be opened,
// because readLongNames returns nothing that tells them apart.
void RecordCommands::readLongNamesAndResetField(const std::optional<std::string>& fileName) {
  readLongNames(fileName);
  field_.resetField();
}

std::optional<Message> RecordCommands::readGo4go() {
  // The file is read before the preparation clears the board: one that cannot be read
  // changes nothing and says why.
  Go4goRecord read;
  if (FileStatus st = readGo4goFile(kGo4goFile, read, CompactLimits{}); !st) {
    view_.statusText = "Read go4go: " + st.message() + "; the board and the record list are kept.";
    return std::nullopt;
  }
  // The preparation empties the record list, so it has to come before takeCompactEntries appends
  // to it.
  prepareForReading();
  std::optional<Message> message = takeCompactEntries(read);
  if (read.stoppedAt)
    view_.statusText = "Read go4go: reading stopped at byte " + std::to_string(*read.stoppedAt) +
                       "; the rest of the file was not read.";
  record_.takeListText();
  view_.moveCountText = std::to_string(record_.moveCount);
  return message;
}

std::optional<Message> RecordCommands::readCompactEntries(const std::string& path,
                                                          const CompactLimits& limits,
                                                          bool* opened) {
  Go4goRecord read;
  const bool open = static_cast<bool>(readGo4goFile(path, read, limits));
  // An empty return value means either an unopened file or a read without a warning; the opened
  // flag is what separates the two. Callers that do not need it may pass null.
  if (opened) *opened = open;
  if (!open) return std::nullopt;
  return takeCompactEntries(read);
}

std::optional<Message> RecordCommands::takeCompactEntries(const Go4goRecord& read) {
  std::optional<Message> message;
  if (read.whiteWon)
    record_.whiteWon = *read.whiteWon;
  else
    message = Message{"Warning", kMapModeWarning};
  // Assigned even when empty, so an earlier game's result does not stay beside the new entries.
  record_.resultText = read.resultText;
  int32_t count = 0;
  for (const std::string& entry : read.entries) {
    record_.appendLine(entry);
    count++;
  }
  // Only the entries that lie wholly inside entryText can be replayed.
  record_.moveCount = std::min<int32_t>(count, GameRecord::kEntryTextEntries);
  view_.whiteWonText = std::to_string(record_.whiteWon);
  return message;
}

void RecordCommands::showCounts() {
  view_.entryIndexText = std::to_string(record_.entryIndex);
  view_.blackCountText = std::to_string(field_.blackCount);
  view_.whiteCountText = std::to_string(field_.whiteCount);
  view_.xBText = std::to_string(field_.xB);
  view_.yBText = std::to_string(field_.yB);
}

// The counts are shown after playNextEntry because it moves entryIndex and recomputes the field's
// figures. Its return value is not used: a pass, which places no stone, still refreshes the labels
// and redraws.
void RecordCommands::playNext() {
  commands_.beforeOtherMove();
  playNextEntry(board_, record_, field_, view_.board19x19, view_.board9x9);
  commands_.afterOtherMove();
  showCounts();
  commands_.redraw();
}

void RecordCommands::startReplay() {
  view_.replayOn = true;
  view_.pauseEnabled = true;
}

void RecordCommands::toggleReplay() { view_.replayOn = !view_.replayOn; }

void RecordCommands::slowerReplay() { view_.replayInterval = slowerInterval(view_.replayInterval); }

void RecordCommands::fasterReplay() { view_.replayInterval = fasterInterval(view_.replayInterval); }

void RecordCommands::replayTick() {
  // Widening to 64 bits lets moveCount - 4 go below zero for short games. With moveCount 100, the
  // tick that finds entryIndex 96 stops the timer and still plays entry 97, leaving 98 and 99 to
  // "+1". With moveCount 3 the limit is -1, so the first tick already stops it.
  if (static_cast<int64_t>(record_.entryIndex) >= static_cast<int64_t>(record_.moveCount) - 4) {
    view_.replayOn = false;
    view_.pauseEnabled = false;
  }
  playNext();
  if (view_.board19x19) {
    view_.sidePicture = true;
    view_.sidePictureShows++;
  }
}

std::optional<Message> RecordCommands::writeRecordList(const std::optional<std::string>& fileName) {
  if (!fileName) return std::nullopt;
  record_.recordFileName = *fileName;
  // The board and the replay position are reset before the write and stay reset if it fails. The
  // list's lines are left in place, since the document is built from them.
  board_.clearPoints();
  record_.entryIndex = -1;
  record_.moveCount = 0;
  const std::string rtf = recordToRichText(record_);
  if (!files::writeCreate(*fileName, std::vector<uint8_t>(rtf.begin(), rtf.end())))
    return Message{"Error", "Cannot write the file \"" + *fileName + "\"."};
  view_.statusText = "Record list saved to " + *fileName;
  return std::nullopt;
}

namespace {

// What "Open SGF..." read and what the record list cannot hold of it.
std::string openedText(const std::string& fileName, const SgfGame& game) {
  const size_t n = game.entries.size();
  std::string text = "Open SGF: " + std::to_string(n) + (n == 1 ? " entry" : " entries") +
                     " read from " + fileName;
  if (const std::string left = game.leftOutText(); !left.empty()) text += "; left out " + left;
  size_t emptied = 0;
  // The emptied list is counted as two values per point, so a size of 6 adds 3 points.
  for (const SetupNode& node : game.info.laterSetup) emptied += node.emptied.size() / 2;
  if (emptied > 0)
    text += "; " + std::to_string(emptied) + (emptied == 1 ? " point" : " points") +
            " emptied by setup (AE) kept for the export, not replayed";
  return text + ".";
}

}  // namespace

std::optional<Message> RecordCommands::openSgf(const std::optional<std::string>& fileName) {
  if (!fileName) return std::nullopt;
  const SgfGame game = readSgfFile(*fileName);
  // A refused file returns here, before the record, board or field is touched.
  if (game.outcome == SgfGame::Outcome::Refused)
    return Message{"Warning", "Open SGF: " + game.message};
  record_.recordFileName = *fileName;
  // These resets are written out instead of using clearBoardAndRecord because Black is to move
  // here, the field is reset too, and the redraw waits until the entries and labels are in place.
  board_.clearPoints();
  board_.blackToMove = 1;
  field_.resetField();
  record_.entryIndex = -1;
  record_.clearList();
  record_.moveCount = 0;
  for (const std::string& entry : game.entries) {
    record_.appendToMoveList(entry);
    record_.appendLine(entry);
  }
  const int32_t length = record_.takeListText();
  record_.resultText = game.result;
  // Kept with the record because exportSgf writes the game information back from there.
  record_.gameInfo = game.info;
  if (game.whiteWon) record_.whiteWon = *game.whiteWon;
  auto label = [](const std::string& text) {
    std::string shown = text.empty() ? "+" : text;
    if (shown.size() > 256) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start
      // of one. A three-byte character at bytes 255 to 257 puts the cut at 255 and is dropped
      // whole.
      size_t cut = 256;
      while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) cut--;
      shown.resize(cut);
    }
    return shown;
  };
  view_.comments = {label(game.gameName), label(game.playerBlack), label(game.playerWhite),
                    label(game.result), "+"};
  view_.moveCountText = std::to_string(record_.moveCount);
  view_.whiteWonText = std::to_string(record_.whiteWon);
  view_.textLengthText = std::to_string(length);
  view_.entryIndexText = std::to_string(record_.entryIndex);
  commands_.redraw();
  view_.statusText = openedText(*fileName, game);

  std::string text = game.message;
  // With no winner named, a result of Void is quoted as (RE[Void]) and a missing one as (RE). At
  // most 40 bytes of it are quoted, and the value reported is the one from before this file.
  if (!game.whiteWon)
    text += std::string(text.empty() ? "" : " ") + "The record names no winner (RE" +
            (game.result.empty() ? "" : "[" + game.result.substr(0, 40) + "]") +
            "); whiteWon stays " + std::to_string(record_.whiteWon) + ".";
  if (text.empty()) return std::nullopt;
  return Message{"Warning", "Open SGF: " + text};
}

std::optional<Message> RecordCommands::exportSgf(const std::optional<std::string>& fileName) {
  if (!fileName) return std::nullopt;
  int skipped = 0, setupNotKept = 0;
  const std::string sgf = recordToSgf(record_, &skipped, &setupNotKept);
  if (FileStatus st = files::writeCreate(*fileName, std::vector<uint8_t>(sgf.begin(), sgf.end()));
      !st)
    return Message{"Error", "Export SGF: " + st.message()};
  view_.statusText = "Game saved to " + *fileName;
  if (setupNotKept > 0)
    view_.statusText += "; " + std::to_string(setupNotKept) +
                        (setupNotKept == 1 ? " setup node" : " setup nodes") +
                        " of the file opened no longer match the record list: written as it "
                        "stands, stones as moves";
  // The file is already written at this point, so the message is a warning about its content and
  // the status bar still names the file.
  if (skipped > 0)
    return Message{"Warning", "Export SGF: " + std::to_string(skipped) +
                                  (skipped == 1 ? " line is not a move entry and was"
                                                : " lines are not move entries and were") +
                                  " left out."};
  return std::nullopt;
}

std::string RecordCommands::exportName() const {
  std::string name = record_.recordFileName;
  // The directory goes first, so that a dot in a folder name is not taken for the extension:
  // games.v2/final gives final-export.sgf. Only the last extension is removed, so a.b.sgf gives
  // a.b-export.sgf, and .sgf leaves an empty stem, hence game.sgf.
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name.empty() ? "game.sgf" : name + "-export.sgf";
}

void RecordCommands::exportComputerGame(const SelfPlayState& game,
                                        const std::optional<std::string>& path) {
  // The wb:: is needed: inside this member the plain name would find the member itself. An empty
  // text means a cancelled dialog, and the status bar keeps what it showed.
  const std::string text = wb::exportComputerGame(game, path);
  if (!text.empty()) view_.statusText = text;
}

}  // namespace wb
