/*
 * Names, reads and writes the files that hold a game's stock positions, 722 bytes a record, with a
 * separate count file for each of the two streams. Writing runs open, append, closeFiles, commit;
 * open chooses between creating the four files in place and writing temporary files beside an
 * existing game, and aside_ carries that choice through the later steps. Records gather in a
 * buffer per stream, while `taken` follows what was accepted and is corrected when a write fails.
 * That corrected number is what closeFiles stores as the count. Reading goes by file size, so a
 * partial record at the end is ignored.
 */
#include "stock/stock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/binfile.h"
#include "core/text.h"

namespace wb {

namespace {

// At two bytes a point, these 361 points fill exactly kStockRecordBytes; the two constants must
// change together.
constexpr int kPoints = kBoardSize * kBoardSize;

}  // namespace

// The cases must stay in step with kRegionReflection: a region's flags applied to its point give
// (u, v) again. For region 2, u = 9 and v = 1 give (17, 9); flipFirst makes that (1, 9) and
// swapAxes (9, 1).
BoardPoint cornerRegionPoint(int r, int u, int v) {
  switch (r) {
    case 0:
      return {u, v};
    case 1:
      return {18 - u, v};
    case 2:
      return {18 - v, u};
    case 3:
      return {18 - v, 18 - u};
    case 4:
      return {18 - u, 18 - v};
    case 5:
      return {u, 18 - v};
    case 6:
      return {v, 18 - u};
    default:
      return {v, u};
  }
}

// Any combination other than the two winning ones falls to stream 1, including a mover that is
// neither BLACK nor WHITE.
int streamOf(int mover, uint8_t whiteWon) {
  const bool moverWon = (mover == BLACK && whiteWon == 0) || (mover == WHITE && whiteWon == 1);
  return moverWon ? 0 : 1;
}

void recordToBoard(const uint8_t (&record)[kStockRecordBytes], uint8_t (&p)[19][19]) {
  // The board is walked as one flat run, so k = 20 is p[1][1] and comes from record bytes 40 and
  // 41.
  uint8_t* board = &p[0][0];
  for (int k = 0; k < kPoints; k++) {
    const uint8_t other = record[2 * k], mover = record[2 * k + 1];
    board[k] = other == 1 && mover == 0 ? WHITE : other == 0 && mover == 1 ? BLACK : EMPTY;
  }
}

namespace {

// Whole records in a regular file; 0 for a missing or irregular one.
int64_t wholeRecords(const std::string& path) {
  uint64_t size = 0;
  if (!files::size(path, size)) return 0;
  // The division drops a partial record at the end: 1500 bytes count as 2 records.
  return static_cast<int64_t>(size / kStockRecordBytes);
}

}  // namespace

bool readRecord(StockState& stock, const std::string& path, int32_t i) {
  if (i < 0) return false;
  const int64_t whole = wholeRecords(path);
  if (whole <= 0) return false;
  // An index past the end becomes the last whole record: with 3 records, i = 10 reads record 2 at
  // offset 1444.
  const uint64_t index = static_cast<uint64_t>(std::min<int64_t>(i, whole - 1));
  std::vector<uint8_t> record;
  if (!files::readAt(path, index * kStockRecordBytes, kStockRecordBytes, record) ||
      record.size() != kStockRecordBytes)
    return false;
  // Copied only once all 722 bytes have arrived, so a failed or short read leaves stockRecord as
  // it was.
  std::memcpy(stock.stockRecord, record.data(), kStockRecordBytes);
  return true;
}

int32_t readCount(const std::string& path) {
  std::vector<uint8_t> b;
  if (!files::read(path, b, 4) || b.size() < 4) return 0;
  // The top byte is widened to unsigned before its shift, so a value of 128 or more does not run
  // into the sign bit of an int. Bytes 44, 1, 0, 0 give 300.
  const uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return static_cast<int32_t>(u);
}

int32_t recordsInFile(const std::string& path) {
  return static_cast<int32_t>(std::clamp<int64_t>(wholeRecords(path), 0, INT32_MAX));
}

int32_t readClippedCount(const std::string& countPath, const std::string& recordPath) {
  // With 120 records in the file, a stored count of 500 gives 120 and a stored -1 gives 0.
  return std::clamp(readCount(countPath), 0, recordsInFile(recordPath));
}

std::string pad2(int n) {
  const std::string digits = std::to_string(n);
  return n < 10 ? "0" + digits : digits;
}

std::string stockFileName(StockFamily family, StockFile file, int32_t Ntek, int32_t NumDir) {
  static const char* const kFixed[4] = {"g0", "g0u", "g1", "g1u"};
  // The enum value is the index into both folder lists, so StockFile, kFixed and kGoStockFolders
  // must keep the same order.
  const int k = static_cast<int>(file);
  switch (family) {
    case StockFamily::Go:
      return std::string(kGoStockFolders[k]) + "/" + pad3(Ntek) + ".dat";
    case StockFamily::BB:
      return "BB/" + pad3(NumDir) + "/" + kGoStockFolders[k] + "/" + pad2(Ntek) + ".dat";
    case StockFamily::Fixed:
      return std::string(kFixed[k]) + "/000.dat";
  }
  return {};
}

std::array<std::string, 4> stockFileNames(StockFamily family, int32_t Ntek, int32_t NumDir) {
  std::array<std::string, 4> names;
  for (int k = 0; k < 4; k++) names[k] = stockFileName(family, kStockFiles[k], Ntek, NumDir);
  return names;
}

std::string velmaranGameName(int32_t Ntek) { return "velmaran/velmaran" + pad3(Ntek) + ".sgf"; }

std::string strictGameName(int32_t NumDir, int32_t Ntek) {
  return "BB/" + pad3(NumDir) + "/pp/" + pad2(Ntek) + ".sgf";
}

// ---- StockFiles

namespace {

// The path a write to `name` reaches: a symbolic link stays a link, and the file it
// names is the one replaced.
std::string writtenPath(const std::string& name) {
  std::string target = files::localPath(name);
  struct stat info;
  if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target = real;
      // realpath allocates its result with malloc, so it is released here after the copy.
      std::free(real);
    }
  }
  return target;
}

}  // namespace

StockFiles::~StockFiles() { closeAll(); }

// Prepares one file of a rewrite. f.fd and f.temp are set only after every step has succeeded, so
// a false return leaves nothing for dropRewrite to close or remove for this file.
bool StockFiles::openAside(File& f) {
  f.target = writtenPath(f.name);
  mode_t permissions = S_IRUSR | S_IWUSR;
  struct stat info;
  if (::stat(f.target.c_str(), &info) == 0) {
    // Creating a file beside the target needs rights on the folder only, so write permission on
    // the old file has to be checked separately; otherwise a read-only file could be replaced.
    if (!S_ISREG(info.st_mode) || ::access(f.target.c_str(), W_OK) != 0) return false;
    permissions = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  const size_t slash = f.target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : f.target.substr(0, slash));
  const std::string base = slash == std::string::npos ? f.target : f.target.substr(slash + 1);
  // go_0/007.dat gets a temporary name of the form go_0/.007.dat.XXXXXX, the X's filled in by
  // mkostemp. Staying in the target's folder keeps both on one file system, which a rename
  // requires.
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file for its owner alone, so the old file's permissions must be set
  // explicitly.
  if (::fchmod(fd, permissions) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  f.fd = fd;
  f.temp = std::move(temp);
  return true;
}

std::vector<std::string> StockFiles::open(const std::array<std::string, 4>& names) {
  // A previous game that was not committed loses its temporary files here, and records still in
  // its buffers are not written.
  closeAll();
  failure_.clear();
  for (int s = 0; s < 2; s++) {
    Stream& stream = streams_[s];
    // Assigning a fresh Stream would free the buffer, so it is moved out first and put back with
    // its capacity.
    std::vector<uint8_t> buffer = std::move(stream.buffer);  // kept from game to game
    buffer.clear();
    stream = Stream{};
    stream.buffer = std::move(buffer);
    stream.buffer.reserve(kBufferRecords * kStockRecordBytes);
  }
  for (int k = 0; k < 4; k++) {
    file(k).name = names[k];
    file(k).created = false;
  }
  aside_ = false;
  std::vector<std::string> failed;
  // A new game is created in place; O_EXCL never opens a name that exists (a file, a
  // FIFO, a link), and the first that exists turns the open into a rewrite.
  for (int k = 0; k < 4 && !aside_; k++) {
    File& f = file(k);
    f.target = files::localPath(f.name);
    f.fd = ::open(f.target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    f.created = f.fd >= 0;
    if (f.fd >= 0) continue;
    // Any other error, such as a missing folder, costs only this file; the loop goes on so that
    // the other stream can still be written.
    if (errno != EEXIST) {
      failed.push_back(f.name);
      continue;
    }
    // An existing name at position k means the game is rewritten, so the empty files just created
    // for earlier names are removed. If only go_1 exists, the new go_0 and go_0u files go again
    // before openAside runs for all four.
    for (int j = 0; j < k; j++)
      if (file(j).fd >= 0) {
        ::close(file(j).fd);
        file(j).fd = -1;
        file(j).created = false;
        ::unlink(file(j).target.c_str());
      }
    // Earlier failures are forgotten because openAside tries all four names again and reports its
    // own.
    failed.clear();
    aside_ = true;
  }
  if (aside_) {
    for (int k = 0; k < 4; k++)
      if (!openAside(file(k))) failed.push_back(file(k).name);
    // The game is rewritten whole or not at all.
    if (!failed.empty()) {
      open_ = true;
      // Marks both streams failed, so later appends return false although open_ is on.
      dropRewrite();
      return failed;
    }
  }
  open_ = true;
  return failed;
}

bool StockFiles::append(int stream, const uint8_t (&record)[kStockRecordBytes]) {
  if (!open_ || (stream != 0 && stream != 1)) return false;
  Stream& s = streams_[stream];
  if (s.records.fd < 0 || s.failed) return false;
  // Flushing before the insert keeps the buffer within 90 records, 64980 bytes, so the reserved
  // space is enough.
  if (s.buffer.size() + kStockRecordBytes > kBufferRecords * kStockRecordBytes) {
    flushStream(s);
    if (s.failed) return false;
  }
  s.buffer.insert(s.buffer.end(), record, record + kStockRecordBytes);
  s.taken++;
  return true;
}

// Takes the batch whole: it is buffered if it fits, otherwise written straight to the file. A
// batch of 100 records, 72200 bytes, never fits and goes out directly.
bool StockFiles::appendRecords(int stream, const uint8_t* records, size_t count) {
  if (!open_ || (stream != 0 && stream != 1)) return false;
  Stream& s = streams_[stream];
  if (s.records.fd < 0 || s.failed) return false;
  if (count == 0) return true;
  const size_t bytes = count * kStockRecordBytes;
  if (s.buffer.size() + bytes <= kBufferRecords * kStockRecordBytes) {
    s.buffer.insert(s.buffer.end(), records, records + bytes);
  } else {
    // The records already buffered must reach the file first, or the batch would land ahead of
    // older ones.
    flushStream(s);
    if (s.failed) return false;
    // Raised before the write because writeOut replaces `taken` with the true number when it
    // fails; adding afterwards would count lost records.
    s.taken = static_cast<int32_t>(s.taken + count);
    writeOut(s, records, bytes);
    return !s.failed;
  }
  s.taken = static_cast<int32_t>(s.taken + count);
  return true;
}

// Writes n bytes at the end of the stream's record file. When a write fails: in place
// only whole records are kept and counted; a rewrite is dropped whole.
void StockFiles::writeOut(Stream& s, const uint8_t* data, size_t n) {
  size_t done = 0;
  int error = 0;
  while (done < n) {
    const ssize_t w = ::write(s.records.fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk instead of looping
      // forever.
      error = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // Includes the bytes of a partly successful write, which the cut to whole records below relies
  // on.
  s.onDisk += static_cast<int64_t>(done);
  if (error == 0) return;
  if (aside_) {
    if (failure_.empty())
      failure_ = "Writing " + s.records.name + " failed (" + std::strerror(error) +
                 "): the game's old files are kept.";
    dropRewrite();
    return;
  }
  s.failed = true;
  // With 1500 bytes on disk, 2 records are whole; the file is cut to 1444 bytes and `taken`
  // becomes 2, dropping records that were counted while still in the buffer.
  const int64_t whole = s.onDisk / kStockRecordBytes;
  if (s.onDisk != whole * kStockRecordBytes &&
      ::ftruncate(s.records.fd, static_cast<off_t>(whole * kStockRecordBytes)) == 0)
    s.onDisk = whole * kStockRecordBytes;
  s.taken = static_cast<int32_t>(whole);
  if (failure_.empty())
    failure_ = "Writing " + s.records.name + " failed (" + std::strerror(error) +
               "): " + std::to_string(s.taken) + " records kept.";
}

void StockFiles::flushStream(Stream& s) {
  if (s.records.fd < 0 || s.buffer.empty()) return;
  std::vector<uint8_t> pending;
  // The bytes leave s.buffer before the write because a failing rewrite clears both stream buffers
  // inside writeOut.
  pending.swap(s.buffer);
  writeOut(s, pending.data(), pending.size());
  pending.clear();
  // Hands the emptied vector back so that its allocation is reused.
  s.buffer.swap(pending);
}

void StockFiles::flush() {
  for (Stream& s : streams_) flushStream(s);
}

// A rewrite that cannot be completed: every new file removed, nothing counted, the
// streams closed; the old files are untouched.
void StockFiles::dropRewrite() {
  // Descriptors go to -1 and temp names to empty, so a second call finds nothing left to close or
  // remove.
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    if (!f.temp.empty()) ::unlink(f.temp.c_str());
    f.temp.clear();
  }
  for (Stream& s : streams_) {
    s.failed = true;
    s.taken = 0;
    s.buffer.clear();
  }
}

// The four new files in place in the order go_0, go_0u, go_1, go_1u: a count file only
// after its record file, and nothing after a replacement that failed.
void StockFiles::putInPlace() {
  // Turns false at the first replacement that fails; from then on the loop only removes the
  // remaining temporary files.
  bool ok = true;
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
    // Empty after dropRewrite, which makes commit leave the old files alone when a rewrite has
    // failed.
    if (f.temp.empty()) continue;
    if (ok && files::replaceWith(f.temp, f.target)) {
      f.temp.clear();
      continue;
    }
    if (ok && failure_.empty())
      failure_ = "Could not put " + f.name + " in place (" + std::strerror(errno) +
                 "): it and the files after it keep their old content.";
    ok = false;
    ::unlink(f.temp.c_str());
    f.temp.clear();
  }
}

void StockFiles::finish() {
  closeFiles();
  commit();
}

void StockFiles::closeFiles() {
  if (!open_) return;
  // Must come before the counts are written, since a failing flush lowers `taken`.
  flush();
  for (Stream& s : streams_) {
    if (s.count.fd < 0) continue;
    // Stored lowest byte first, as readCount expects: 300 becomes 44, 1, 0, 0.
    const uint32_t u = static_cast<uint32_t>(s.taken);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    if (::pwrite(s.count.fd, b, 4, 0) == 4) continue;
    if (failure_.empty()) failure_ = "Writing the count of " + s.records.name + " failed.";
    if (aside_) dropRewrite();
  }
  if (aside_) {
    bool closed = true;
    for (int k = 0; k < 4; k++) {
      File& f = file(k);
      // The result of close is checked because some file systems report a delayed write error only
      // here, and the old files must not be replaced after one.
      if (f.fd >= 0 && ::close(f.fd) != 0) {
        closed = false;
        if (failure_.empty())
          failure_ = "Writing " + f.name + " failed (" + std::strerror(errno) +
                     "): the game's old files are kept.";
      }
      f.fd = -1;
    }
    if (!closed || !failure_.empty()) dropRewrite();
  }
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
  }
  for (Stream& s : streams_) s.buffer.clear();
  open_ = false;
}

void StockFiles::commit() {
  if (aside_) putInPlace();
  // Once the flags are cleared, a later abandon no longer removes this game's files.
  for (int k = 0; k < 4; k++) file(k).created = false;
}

// Works after closeFiles too, because closing keeps both `created` and the target path; only
// commit or the next open clears the flag.
void StockFiles::abandon() {
  closeAll();  // a rewrite's new files go with it
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
    if (f.created) ::unlink(f.target.c_str());
    f.created = false;
  }
}

// Unlike closeFiles, this writes neither buffered records nor counts, so finish or closeFiles has
// to run first for a game that should be kept. `taken` is not reset, so records() still answers
// afterwards.
void StockFiles::closeAll() {
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    if (!f.temp.empty()) ::unlink(f.temp.c_str());  // a rewrite never finished
    f.temp.clear();
  }
  for (Stream& s : streams_) s.buffer.clear();
  open_ = false;
}

bool appendRecord(StockState& stock, StockFiles& files, int stream) {
  if (!files.append(stream, stock.stockRecord)) return false;
  (stream == 0 ? stock.stockCount0 : stock.stockCount1) += 1;
  return true;
}

void flushRecords(StockState& stock, StockFiles& files) {
  files.flush();
  // Copied rather than added up, because a failed write can have lowered the streams' own numbers
  // below what appendRecord counted.
  stock.stockCount0 = files.records(0);
  stock.stockCount1 = files.records(1);
}

// Each name goes into one group, with the folder tested first. For game 7 with go_1 and go_1u
// absent and no rewrite, the line reads "Missing stock folders go_1, go_1u: game 7 is not written
// there."
std::string describeUncreated(const std::vector<std::string>& failed, int32_t game,
                              bool rewriting) {
  if (failed.empty()) return {};
  std::vector<std::string> missing, irregular, other;
  for (const std::string& name : failed) {
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash);
    struct stat st;
    if (::stat(files::localPath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      missing.push_back(folder);
    else if (::stat(files::localPath(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      irregular.push_back(name);
    else
      other.push_back(name);
  }
  auto join = [](const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
  };
  std::string text;
  if (!missing.empty())
    text = std::string(missing.size() == 1 ? "Missing stock folder " : "Missing stock folders ") +
           join(missing);
  if (!irregular.empty())
    text += (text.empty() ? "Not a regular file: " : "; not a regular file: ") + join(irregular);
  if (!other.empty()) text += (text.empty() ? "Cannot create " : "; cannot create ") + join(other);
  const std::string number = std::to_string(game);
  return text + (rewriting ? ": game " + number + " is not rewritten; its old files are kept."
                           : ": game " + number + " is not written there.");
}

}  // namespace wb
