#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/stones.h"

namespace wb {

constexpr int kStockRecordBytes = 722;  // two bytes for each of the 361 points
constexpr int kCornerRegions = 8;       // halves of the four 10 x 10 corner squares
constexpr int kCandidateSlots = 289;    // interior points, 17 x 17

// The position stock's data: the record and the normalised board of the last record
// made (or read), the normalisation that made it, the counts of the game being
// written, the numbers the stock is addressed by, the candidate points of the move
// proposal and the test point of the browsing commands.
struct StockState {
  uint8_t stockRecord[kStockRecordBytes] = {};  // byte 2k: stone of the side that did not
                                                // move last at point k = 19a + b; byte 2k + 1:
                                                // stone of the mover
  uint8_t stockBoard[19][19] = {};              // normalised position, [column][row]: the mover's
                                                // stones BLACK, the other side's WHITE
  int32_t cornerCounts[kCornerRegions] = {};    // occupied points per region, before reflecting
  int32_t chosenRegion = 0;  // the fullest region, the lowest on a tie ("Region:")
  uint8_t flipFirst = 0;     // a -> 18 - a was applied
  uint8_t flipSecond = 0;    // b -> 18 - b was applied
  uint8_t swapAxes = 0;      // (a, b) -> (b, a) was applied
  int32_t stockCount0 = 0;   // records in go_0 of the game being written
  int32_t stockCount1 = 0;   // records in go_1 of the game being written

  int32_t Ntek = 0;    // current game number ("Ntek=")
  int32_t iSek = 0;    // record index inside a stock file ("iStek=")
  int32_t NumDir = 1;  // folder number of the BB family ("NumDir =")

  uint8_t candidatePoints[2][kCandidateSlots] = {};  // [0]: first index, [1]: second index
                                                     // of the empty interior points
  int32_t candidateCount = 0;                        // entries of candidatePoints in use

  int32_t pointFirst = 0;   // test point column of "RIS st 21" and "-1 24" (first field)
  int32_t pointSecond = 0;  // test point row (second field)
  int32_t spareA = 0;       // only edited and shown (third field)
  int32_t spareB = 0;       // only edited and shown (fourth field)
};

// The flags of each chosen region, in the order the reflections are applied.
struct Reflection {
  uint8_t flipFirst, flipSecond, swapAxes;
};
constexpr Reflection kRegionReflection[kCornerRegions] = {
    {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};

// Point (a, b) of region r for v = 0..7 and u = v..9 (52 points a region).
BoardPoint cornerRegionPoint(int r, int u, int v);

// Steps 2 to 5 of makeRecord on stockBoard as it stands: cornerCounts, the chosen
// region, the three flags, and the reflections that bring the fullest region onto
// region 0. stockRecord is not touched.
void normaliseStockBoard(StockState& stock);

// The record of position `p` after a move of `mover` (BLACK or WHITE): stockBoard is p
// with the colours exchanged when White moved, normalised; stockRecord is filled from
// it (EMPTY (0, 0), WHITE (1, 0), BLACK (0, 1), any other code (0, 0)).
void makeRecord(StockState& stock, const uint8_t (&p)[19][19], int mover);

// 0 when the mover won the game (BLACK with whiteWon 0, WHITE with whiteWon 1), else 1.
int streamOf(int mover, uint8_t whiteWon);

// p := the position of a record: EMPTY everywhere, then the pair (1, 0) gives WHITE and
// (0, 1) gives BLACK, so the mover shows as Black. Any other pair leaves the point empty.
void recordToBoard(const uint8_t (&record)[kStockRecordBytes], uint8_t (&p)[19][19]);

// readRecord: stockRecord := record min(i, n - 1) of the file, n being the whole
// records it holds; the same record the reads 0, 1, ..., i one after another leave,
// without reading past the end. Nothing changes (false) when i < 0, the file cannot be
// opened or holds no whole record; a partial record at its end is never read.
bool readRecord(StockState& stock, const std::string& path, int32_t i);

// The four bytes of a count file as a signed little-endian number; 0 when the file is
// missing or shorter than four bytes.
int32_t readCount(const std::string& path);
// Whole records in a record file; 0 when it is missing.
int32_t recordsInFile(const std::string& path);
// A stream's count as a reader may use it: readCount clipped to 0 .. the records the
// record file holds, so a huge or negative count never reads past the records.
int32_t readClippedCount(const std::string& countPath, const std::string& recordPath);

// The stock file families: go_0\NNN.dat ..., BB/DDD/go_0/NN.dat ..., and the fixed
// read-only set g0\000.dat ... that the table assembly reads.
enum class StockFamily { Go, BB, Fixed };
// The four files of one game, in the order they are created.
enum class StockFile { Records0, Count0, Records1, Count1 };
constexpr StockFile kStockFiles[4] = {StockFile::Records0, StockFile::Count0, StockFile::Records1,
                                      StockFile::Count1};
// The Go stock's folders, one for each of the four files, in their order.
constexpr const char* kGoStockFolders[4] = {"go_0", "go_0u", "go_1", "go_1u"};

// "0" in front of a number below 10 (7 -> "07", 42 -> "42", 123 -> "123").
std::string pad2(int n);
// The name of one stock file: Go: go_0/NNN.dat, go_0u/NNN.dat, go_1/NNN.dat,
// go_1u/NNN.dat with NNN = pad3(Ntek); BB: BB/DDD/go_0/NN.dat ... with DDD = pad3(NumDir)
// and NN = pad2(Ntek); Fixed: g0/000.dat, g0u/000.dat, g1/000.dat, g1u/000.dat
// (Ntek and NumDir are not used).
std::string stockFileName(StockFamily family, StockFile file, int32_t Ntek = 0, int32_t NumDir = 1);
std::array<std::string, 4> stockFileNames(StockFamily family, int32_t Ntek, int32_t NumDir = 1);
// The game files the two readers read: velmaran/velmaranNNN.sgf and BB/DDD/pp/NN.sgf.
std::string velmaranGameName(int32_t Ntek);
std::string strictGameName(int32_t NumDir, int32_t Ntek);

// The four open files of the game being written. Records go through a buffer and reach
// their file when it fills, on flush() and at finish(); a record is counted only once
// it is in the buffer of a file that is open and has not failed.
//
// A new game (none of its four names exists) is written in place: the files are created
// at open() and a write that fails takes the count back to the whole records the file
// holds (cutting a partial one off), so a count file never claims a record its record
// file lacks. A game that exists is rewritten beside its files: four new files are
// written in the same folders and put in place together at commit() (or finish()),
// each count file only after its record file, so a failed write (a full disk, a size
// limit) leaves the old game as it was. A name that is a folder, FIFO or device is never opened.
class StockFiles {
 public:
  StockFiles() = default;
  ~StockFiles();
  StockFiles(const StockFiles&) = delete;
  StockFiles& operator=(const StockFiles&) = delete;

  // Creates the four files (owner read and write; a rewritten file keeps its
  // permissions) and keeps them open. Folders are not created. Returns the names that
  // could not be opened: in place, only their streams are dropped; when rewriting, the
  // whole game is (its old files stay).
  std::vector<std::string> open(const std::array<std::string, 4>& names);
  bool isOpen() const { return open_; }
  // Whether the game open (or last opened) existed and is written beside its files.
  bool rewriting() const { return aside_; }
  // Takes one record for stream 0 or 1; false when that stream's file is not open or
  // has failed.
  bool append(int stream, const uint8_t (&record)[kStockRecordBytes]);
  // Takes `count` whole records at once (count * 722 bytes); false as append.
  bool appendRecords(int stream, const uint8_t* records, size_t count);
  // Writes the buffered records to their files.
  void flush();
  // Records of a stream taken since open() (after a failure in place: the whole records
  // the file holds; after a failed rewrite: 0).
  int32_t records(int stream) const { return streams_[stream].taken; }
  // The first write that failed since open(), as a status line; empty when none.
  const std::string& failure() const { return failure_; }
  // Flushes, writes each stream's count (4 bytes) into its count file, closes all and,
  // when rewriting and every write succeeded, puts the four files in place: closeFiles,
  // then commit.
  void finish();
  // The first half of finish: flushes, writes the counts and closes the files. A
  // rewrite that failed is dropped; one that succeeded waits beside its files for
  // commit (or is dropped by abandon, open or the destructor).
  void closeFiles();
  // The second half of finish: puts a rewrite's four files in place.
  void commit();
  // Undoes a game opened or closed but not committed: a rewrite's new files are
  // removed (the old ones stay), a new game's files are closed and removed.
  void abandon();

 private:
  struct File {
    int fd = -1;
    std::string name;      // as the program names it
    std::string target;    // the path written, or replaced when rewriting
    std::string temp;      // the new file beside the target when rewriting
    bool created = false;  // a new game's file, created by open() where none was
  };
  struct Stream {
    File records;
    File count;
    std::vector<uint8_t> buffer;
    int32_t taken = 0;   // records counted
    int64_t onDisk = 0;  // bytes in the file
    bool failed = false;
  };
  File& file(int k) { return k % 2 ? streams_[k / 2].count : streams_[k / 2].records; }
  bool openAside(File& f);
  void writeOut(Stream& s, const uint8_t* data, size_t n);
  void flushStream(Stream& s);
  void dropRewrite();
  void putInPlace();
  void closeAll();

  static constexpr size_t kBufferRecords = 90;  // about 64 KiB a stream
  Stream streams_[2];
  bool open_ = false;
  bool aside_ = false;
  std::string failure_;
};
// stockRecord into the stream's file, counted in stockCount0 or stockCount1 when it was
// taken. Returns whether it was.
bool appendRecord(StockState& stock, StockFiles& files, int stream);
// Flushes and sets stockCount0 and stockCount1 from the records the files took.
void flushRecords(StockState& stock, StockFiles& files);

// The status line for files of game `game` that could not be opened: the missing
// folders by name, the names that are not regular files, and the other files. When the
// game was being rewritten its old files are kept, and the line says so. Empty when
// `failed` is.
std::string describeUncreated(const std::vector<std::string>& failed, int32_t game,
                              bool rewriting = false);

}  // namespace wb
