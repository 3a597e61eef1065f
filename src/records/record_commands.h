#pragma once
#include <functional>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/board_view.h"
#include "board/game_record.h"
#include "core/messages.h"
#include "engine/self_play.h"
#include "field/influence_field.h"
#include "records/record_readers.h"

namespace wb {

// The board window's record commands: the three readers of the group "Read to
// RichEdit", the replay ("+1", "b", "||", "+", "-" and the replay timer),
// "Write SGF", and the standard game files ("Open SGF...", "Export SGF...").
//
// A command that depends on a file dialog takes the chosen name, or nothing when the
// dialog was cancelled. What the window shows besides the board goes to the view
// (labels, "Entry:", the replay timer's state); a message box is returned.
class RecordCommands {
 public:
  // "Start game" of the computer player followed by switching its timer off: the
  // first step of the long-name and go4go readers' preparation.
  using StartGameStep = std::function<void()>;

  RecordCommands(Board& board, GameRecord& record, InfluenceField& field, BoardWindowView& view,
                 BoardCommands& commands, StartGameStep startGame = {});
  void setStartGame(StartGameStep startGame) { startGame_ = std::move(startGame); }

  static constexpr size_t kMaxRecordFileBytes = size_t{16} << 20;  // bytes "Read SGF" loads
  static constexpr const char* kGo4goFile = "79.sgf";
  static constexpr const char* kMapModeWarning = "You are in MAP mode! Unchek 'Anime->Map Mode'";

  // "Read SGF", only when the dialog was confirmed and the file can be
  // read (otherwise nothing changes and the status bar says why): empty board, Redraw,
  // entryIndex -1, the record list replaced by the file's text (rich text, or plain
  // text when it is not), entryText its copy, the hidden length label the text's length, moveCount
  // the length div 7. The text is the file's as it is: no final line break, no last break in the
  // text. Only the first kMaxRecordFileBytes of a file are loaded and the first
  // GameRecord::kMaxLines lines kept (the status bar says so when a file has more).
  void readEntryLines(const std::optional<std::string>& fileName);

  // The preparation of the long-name and go4go readers: "Start game" with its timer
  // off, the hidden game button "STOP", 19 x 19 mode only, White to move, empty board,
  // Redraw, entryIndex -1, empty record list, moveCount 0.
  void prepareForReading();

  // "Read SGF (M)": a chosen file that cannot be opened changes nothing
  // (the status bar says why); otherwise the preparation, then, when the dialog was
  // confirmed, the entries of its long names into moveList and the
  // record list, the comment words into the five comment labels, entryText the list's text.
  // "N(tot)=" shows moveCount in every case.
  void readLongNames(const std::optional<std::string>& fileName);
  // The reading step of "Read SGF (M)" for any file, without the preparation: the
  // long-name entries appended to moveList and the record list, the comment words into
  // the five comment labels. With `takeResult` (the velmaran reader of the stock) the result
  // word's character 8 also sets whiteWon ("B" 0, "W" 1, else kept), the result label shows it,
  // and the status bar is left alone. entryText is not touched. Returns false, with
  // nothing read, when the file cannot be opened.
  bool readLongNameEntries(const std::string& path, bool takeResult);

  // Advanced -> "Read SGF" (ReadSGF1Click): "Read SGF (M)", then the field reset.
  void readLongNamesAndResetField(const std::optional<std::string>& fileName);

  // "Read go4go": when "79.sgf" cannot be opened nothing changes and the
  // status bar says why; otherwise the preparation, then the compact record of "79.sgf":
  // whiteWon from its result, its entries into the record list, moveCount the
  // entries entryText holds whole ("N(tot)="), entryText the list's text. A result letter
  // that is neither B nor W, or no "RE[", gives the Warning kMapModeWarning and keeps
  // whiteWon; the entries are read all the same.
  std::optional<Message> readGo4go();
  // The reading step of "Read go4go" for any file and limits, without the preparation:
  // whiteWon from the result or the Warning, the entries appended to the record
  // list, moveCount their number as far as entryText holds them whole. entryText and
  // "N(tot)=" are not touched. `opened` is false, with nothing read, when the file cannot
  // be opened.
  std::optional<Message> readCompactEntries(const std::string& path, const CompactLimits& limits,
                                            bool* opened = nullptr);

  // "+1": playNextEntry, "Entry:", the counts and the best point shown,
  // Redraw.
  void playNext();
  // "b": replay timer on, "||" enabled.
  void startReplay();
  // "||": replay timer on or off.
  void toggleReplay();
  // "+" and "-": the interval x 1.5 and x 2/3.
  void slowerReplay();
  void fasterReplay();
  // A tick of the replay timer: when entryIndex >= moveCount - 4, the timer goes off and "||" is
  // disabled; then "+1"; then, in 19 x 19 mode, the side picture is shown again.
  void replayTick();

  // "Write SGF", only when the dialog was confirmed: empty board,
  // entryIndex -1, moveCount 0, then the record list as a rich-text document. A file
  // that cannot be written gives an error message; the status bar names the file written.
  std::optional<Message> writeRecordList(const std::optional<std::string>& fileName);

  // "Open SGF...": a standard game file into the record list. A refused file (no game,
  // not Go, not 19 x 19, cannot be opened) changes nothing and gives a message.
  // Otherwise: empty board, Black to move, field reset, entryIndex -1, the entries into
  // moveList and the record list, entryText their text, moveCount their number
  // ("N(tot)="), whiteWon from the result when it names a winner, game name,
  // players and result in the first four comment labels ("+" for what is missing, the fifth "+"),
  // the hidden length label the text's length, Redraw. A file read only in part, or with something
  // left out, gives a message saying what.
  std::optional<Message> openSgf(const std::optional<std::string>& fileName);

  // "Export SGF...": the record list as a standard game file, written whole to a
  // temporary file beside the target and renamed over it, with the game information
  // of the file last opened. The status bar names the file written. A message when it
  // cannot be written, or when lines that are not entries were left out.
  std::optional<Message> exportSgf(const std::optional<std::string>& fileName);
  // The name the export's save dialog proposes: the last file opened or saved, its
  // stem with "-export.sgf", or "game.sgf".
  std::string exportName() const;
  // "Export computer game...": the last self-play game written to path as a standard
  // game file; the status bar says what was written or what failed. Nothing when there
  // is no path (the dialog was cancelled).
  void exportComputerGame(const SelfPlayState& game, const std::optional<std::string>& path);

 private:
  void takeLongNames(const LongNameRecord& read, bool takeResult);
  std::optional<Message> takeCompactEntries(const Go4goRecord& read);
  void showCounts();
  void clearBoardAndRecord();

  Board& board_;
  GameRecord& record_;
  InfluenceField& field_;
  BoardWindowView& view_;
  BoardCommands& commands_;
  StartGameStep startGame_;
};

}  // namespace wb
