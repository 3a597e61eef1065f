#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/board_view.h"
#include "board/game_record.h"
#include "core/canvas.h"
#include "core/messages.h"
#include "field/influence_field.h"
#include "records/record_commands.h"
#include "records/record_readers.h"
#include "stock/stock_files.h"
#include "stock/stock_game.h"

namespace wb {

// One game of a folder run, read and turned into its stock, waiting to be written.
struct FolderGame {
  enum class Kind { Stock, Unreadable, NoResult, OtherSize };
  Kind kind = Kind::Stock;
  GameStock stock;
  // Set when the writer opens the game's files, in name order:
  int32_t number = 0;                 // its Ntek
  std::unique_ptr<StockFiles> files;  // its four files (kept from game to game)
  std::vector<std::string> unopened;  // the files that could not be opened
};

// The replay and record maker of one thread of a folder run.
struct FolderWorker {
  StockReplay replay;
  StockRecorder recorder;
};

// "Stock from SGF folder...": the games of one folder written as stock games, a few
// thousand positions a tick of its timer. The games are read and their records made
// on every core, ahead of the writer, which opens each game's files and commits the
// games one after another in name order; the records go into opened files on any
// core.
struct FolderRun {
  bool running = false;
  std::string folder;              // the folder chosen
  std::vector<std::string> names;  // its *.sgf files, sorted by name
  size_t next = 0;                 // index in names of the next game
  int32_t written = 0;             // games written as stock games
  int32_t unreadable = 0;          // games refused or read only in part
  int32_t noResult = 0;            // games whose result names no winner
  int32_t otherSize = 0;           // games of another board size
  int64_t positions = 0;           // records written, both streams
  int32_t firstGame = 0;           // Ntek of the first game written
  int32_t lastGame = 0;            // Ntek of the last game written (when written > 0)
  int threads = 1;                 // threads that read games and make their stock
  // Games made ahead of the writer: game j (a names index) is made into
  // ahead[j % ahead.size()], and slotGame of that slot then holds j; slotStage tells
  // how far its files are (FolderStage).
  std::vector<FolderGame> ahead;
  std::unique_ptr<std::atomic<size_t>[]> slotGame;
  std::unique_ptr<std::atomic<int>[]> slotStage;
  std::vector<FolderWorker> workers;  // one a thread
};

// The stock being written: the open files of the game that the stock step walks
// through, the batch flag of "Go(!) 46" and the folder run. The stock step and a batch
// write one game at a time; a folder run commits its games one at a time. The three
// flags `stepping`, `nextGameDue` and `folder.running` are what switch the board
// window's three stock timers on and off.
struct StockWriting {
  StockFiles files;           // the four files of the game being written
  int32_t game = 0;           // Ntek of that game
  bool failureShown = false;  // a write of that game failed and the status bar said so
  bool batch = false;         // set by "Go(!) 46", cleared when the batch ends
  int32_t batchFirst = 0;     // Ntek of the batch's first game
  bool stepping = false;      // the game is written one stock step a tick until its end
  bool nextGameDue = false;   // the batch's next game starts at the next tick
  FolderRun folder;
};

// The normalisation of a stock board: the occupied points of the eight corner regions,
// the region chosen and the three reflections.
struct Normalisation {
  std::array<int32_t, kCornerRegions> cornerCounts{};
  int32_t chosenRegion = 0;
  uint8_t flipFirst = 0;
  uint8_t flipSecond = 0;
  uint8_t swapAxes = 0;
  bool operator==(const Normalisation&) const = default;
};

// What the board window shows of the stock beside its numbers. The labels of the step
// and of the normalisation stay as the commands below last left them.
struct StockShown {
  // The last stock step: the entry index before it, the colour letter of the entry it
  // read (0 when it read none) and whiteWon during the step.
  struct Step {
    int32_t entryBefore = 0;
    char letter = 0;
    int32_t whiteWon = 0;
  };
  std::optional<Step> step;  // as last shown: set by every stock step; none before the first
  // as last shown: the normalisation after a stock step that made a record, a folder
  // tick that wrote a game and "Ntek = 92 Zap stockX"; none before the first
  std::optional<Normalisation> normalisation;
  bool pok123 = true;  // the check mark of "POK 1,2,3"; nothing reads it
};

// The numbers of the stock a person types into the board window's fields.
enum class StockNumber { Ntek, iSek, NumDir, PointFirst, PointSecond, SpareA, SpareB };

// The board window's stock commands: building (menus "MT WORK", "MT2 ORK", "Xvop",
// "Num Dir", the buttons of the group "Citaet i zap velmaran v go_0", the stock step and
// the batch's next game),
// browsing ("DOP.", "pok7", "Pok qq (Pok_19_2)", "Rdr qq 40", "RIS st 21", "-1 24") and
// "Stock from SGF folder...". A command changes the data; the board is redrawn once a
// command through BoardCommands; the timers follow the flags of StockWriting.
class StockCommands {
 public:
  static constexpr int32_t kBatchLastGame = 79;  // the batch ends after this game
  // The strict reader: one word of at most 34000 characters, the result and the first
  // node found below 34000, nodes starting below 21000 characters after it, 130 moves.
  static constexpr CompactLimits kStrictLimits{34000, 130, 21000, 34000};
  static constexpr const char* kRenumberFrom = "BB/003/p3";
  static constexpr const char* kRenumberTo = "BB/003/pp";
  static constexpr int kRenumberEntries = 2000;              // folder entries "Num" looks at
  static constexpr int64_t kFolderPositionsPerTick = 20000;  // whole games up to about this

  StockCommands(StockState& stock, StockWriting& writing, StockShown& shown, Board& board,
                GameRecord& record, InfluenceField& field, Canvas& canvas,
                BoardWindowView& boardView, BoardCommands& boardCommands,
                RecordCommands& recordCommands);

  // Typing into "Ntek=", "iStek=", "NumDir =" or one of the four test point fields sets
  // Ntek, iSek, NumDir, pointFirst, pointSecond, spareA or spareB to the text read as
  // atol reads it.
  void typeNumber(StockNumber number, std::string_view text);

  // ---- Building. A reader or a "Write to ..." started while a game is being written
  // first plays that game's remaining entries and ends it (counts written, files
  // closed), so two games never share one set of files.

  // "Read to RichE (Ntek)": the readers' preparation, then the long names of
  // velmaran/velmaranNNN.sgf into the record list and moveList, whiteWon from the
  // result word, the words after it in the comment labels; entryText the list's text
  // (empty when the file is missing); the move count shown.
  void readVelmaran();
  // "Read to RichE (Ntek++)": Ntek + 1, then readVelmaran.
  void readVelmaranNext();
  // "Write to 1 0 (Ntek)": the four go_ files of Ntek created and kept open, the counts
  // 0, `stepping` on. A file that cannot be created (a missing folder: folders are never
  // created) is named in the status bar once, and its records are not counted.
  void writeGo();
  // "R+W" and "R + W": readVelmaran, then writeGo.
  void readAndWrite();
  // "+1 R W 42": Ntek + 1, then readAndWrite.
  void nextReadAndWrite();
  // "Read to Ric pp (Ntek": the preparation, then the one word of BB/DDD/pp/NN.sgf:
  // whiteWon from RE[, at most 130 entries into the record list (not moveList),
  // entryText the list's text, the move count shown. A result letter other than B or W
  // gives the Warning and keeps whiteWon; without "RE[" no entries are read either.
  std::optional<Message> readStrict();
  // "Write to 1 0 pp": as writeGo for BB/DDD/go_0/NN.dat and its siblings.
  void writeBB();
  // "R + W pp" and "R + W 14": readStrict, then writeBB.
  std::optional<Message> readAndWriteBB();
  // "+1 RW 44": Ntek + 1, then readAndWriteBB.
  std::optional<Message> nextReadAndWriteBB();
  // "Go(!) 46": batch flag set, then readAndWriteBB. A batch ends after game 79, and
  // also at a game whose file is missing: started at Ntek 80 or more, or on a missing
  // game, it writes nothing and says why in the status bar.
  std::optional<Message> startBatch();
  // "Stop batch (Go(!) 46)": a running batch ends with the game being written (its
  // remaining entries written and its files closed, as a reader ends it); no further
  // game starts, and the status bar says how many of the batch's games were written.
  void stopBatch();
  // "+ 1 (stock) 39": one stock step. The entry index before it noted; the next line
  // marked red and bold; its stone played (playStockEntry), its letter and whiteWon
  // noted; for a "B" or "W" line a record made and appended on its stream and its
  // normalisation noted; the records flushed to the files; Redraw; the record panel's
  // entry field shows entryIndex.
  void step();
  // One tick of the game being written: step, the side picture shown again, and after
  // the last entry (entryIndex >= moveCount - 1) the counts written, the files closed,
  // `stepping` off and, in a batch, `nextGameDue` on.
  void stepWriting();
  // The batch's next game: `nextGameDue` off; Ntek + 1; after game 79, or when the next
  // game's file is missing, the batch ends; otherwise readAndWriteBB.
  std::optional<Message> startNextBatchGame();
  // "Num": each entry of BB/003/p3 (at most 2000, in listing order) whose name has a
  // three-letter extension is copied to BB/003/pp/ + pad2(i) + ".sgf", i counting from
  // 0 over those entries; an existing target is not overwritten. Returns the copies made.
  int renumber();
  // "op mqq (26)": the empty points of stockBoard with both indices in 1..17, first
  // index outer, into candidatePoints and candidateCount.
  void collectCandidates();
  // "Ntek = 92 Zap stockX": readVelmaran; iSek 20; "+1" 20 times; stockBoard = p
  // (colours as they are), normalised, the normalisation noted; then
  // collectCandidates. No record is made.
  void prepareCandidates();
  // "Prepare proposal": the same preparation from the position on the board (a stock
  // record "Sh Ntek iSek" showed, or any position): stockBoard = p, normalised, and its
  // candidate points; the status bar says how many.
  void prepareFromBoard();

  // ---- Browsing.

  // "Sh Ntek iSek 0" / "Sh Ntek iSek 1": record iSek of go_0/NNN.dat or go_1/NNN.dat
  // (the last one when iSek is past the end) into stockRecord, then onto p with the
  // mover as Black; Redraw. When no record can be read (a missing, irregular or empty
  // file, iSek negative) the board and stockRecord are kept and the status bar says why.
  void showStock(int stream);
  // "POK 1,2,3": toggles its check mark.
  void togglePok123() { shown_.pok123 = !shown_.pok123; }
  // "Pok qq (Pok_19_2)": stockBoard drawn on a yellow background, whatever the modes.
  void drawStockOnYellow();
  // "Rdr qq 40": in 19 x 19 mode, stockBoard in the current view: Normal draws it on the
  // board background and counts the field ("def B W 37"); "G pole" and "G pole +" paint
  // the field with stockBoard's stones; other views draw nothing. No turn indicator.
  void drawStockInView();
  // "RIS st 21": empty board with one black stone at (pointFirst, pointSecond) when that
  // point is on the board; Redraw.
  void placeTestStone();
  // "-1 24": the test point mapped back through the normalisation (swapAxes, then
  // flipSecond on the row, then flipFirst on the column) into pointFirst and
  // pointSecond, then placeTestStone.
  void mapBackAndPlace();

  // ---- "Stock from SGF folder...".

  // Starts the run over every *.sgf of the folder (by name): a game being written step
  // by step is finished and a batch ended first. Nothing starts (status bar says why)
  // when the dialog was cancelled, a run is going on, the folder cannot be listed,
  // holds no game or a go_ folder is missing. `folder.running` is then on.
  void startFolderStock(const std::optional<std::string>& folder);
  // One tick: whole games until about kFolderPositionsPerTick positions are written.
  // Each game is read with the standard reader; one that cannot be read (or only in
  // part), has another board size or names no winner is skipped and counted; the others
  // become stock games Ntek, Ntek + 1, .... Progress, then the summary, in the
  // status bar; the timer goes off at the end.
  void folderTick();
  // Stop: ends the run now; every game written so far is complete.
  void stopFolderStock();
  // The threads later folder runs read and make games on (0, the default: every core).
  // The files written are the same for any number.
  void setFolderThreads(int threads) { folderThreads_ = threads; }

 private:
  void finishWriting();
  void endGame(bool chainBatch);
  void showWriteFailure();
  void openFiles(StockFamily family);
  void noteNormalisation();
  // stockBoard = p, normalised, the normalisation noted; then collectCandidates.
  void candidatesFromBoard();
  int32_t& number(StockNumber n);
  void endFolder(const std::string& why, bool stopped);
  bool commitFolderGame(FolderGame& game, int64_t& positions);
  std::string folderSummary(bool stopped) const;

  StockState& stock_;
  StockWriting& writing_;
  StockShown& shown_;
  Board& board_;
  GameRecord& record_;
  InfluenceField& field_;
  Canvas& canvas_;
  BoardWindowView& boardView_;
  BoardCommands& boardCommands_;
  RecordCommands& recordCommands_;
  int folderThreads_ = 0;
};

}  // namespace wb
