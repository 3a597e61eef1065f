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

constexpr int kPoints = kBoardSize * kBoardSize;
constexpr int kChunks = 23;  // 16-byte pieces of a board padded to 368 bytes

// Sixteen bytes handled at once (SSE2 on x86-64, the vector unit of other targets).
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// Byte k of the result is byte m[k] of the 32 bytes a then b. g++ has this as one
// builtin; clang (the fuzz builds) has no two-source shuffle with a
// mask vector, so it picks the bytes one by one.
inline Bytes16 shuffle2(Bytes16 a, Bytes16 b, Bytes16 m) {
#if defined(__clang__)
  Bytes16 r;
  for (int k = 0; k < 16; k++) {
    const int i = m[k] & 31;
    r[k] = i < 16 ? a[i] : b[i - 16];
  }
  return r;
#else
  return __builtin_shuffle(a, b, m);
#endif
}

Bytes16 load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void store16(uint8_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// 0xFF at the points of each region, in the chunks of the padded board, and the chunks
// each region touches.
struct RegionMasks {
  Bytes16 mask[kCornerRegions][kChunks] = {};
  int first[kCornerRegions];
  int last[kCornerRegions];

  RegionMasks() {
    uint8_t bytes[kCornerRegions][kChunks * 16] = {};
    for (int r = 0; r < kCornerRegions; r++) {
      first[r] = kChunks;
      last[r] = -1;
      for (int v = 0; v <= 7; v++)
        for (int u = v; u <= 9; u++) {
          const BoardPoint q = cornerRegionPoint(r, u, v);
          const int k = q.a * kBoardSize + q.b;
          bytes[r][k] = 0xFF;
          first[r] = std::min(first[r], k / 16);
          last[r] = std::max(last[r], k / 16);
        }
      for (int i = 0; i < kChunks; i++) mask[r][i] = load16(bytes[r] + 16 * i);
    }
  }
};

const RegionMasks& regionMasks() {
  static const RegionMasks masks;
  return masks;
}

// The sum of the 16 bytes when it is below 256: both halves added, then the eight bytes
// of the result summed by one multiplication.
int sumBytes(Bytes16 v) {
  uint64_t half[2];
  std::memcpy(half, &v, sizeof half);
  return static_cast<int>(((half[0] + half[1]) * 0x0101010101010101ULL) >> 56);
}

// cornerCounts of a padded board (only emptiness matters, so colours need not be
// exchanged first), the chosen region (strictly greater counts win) and its flags.
int chooseRegion(StockState& s, const uint8_t* padded) {
  const RegionMasks& m = regionMasks();
  Bytes16 occupied[kChunks];
  for (int i = 0; i < kChunks; i++) occupied[i] = (Bytes16)(load16(padded + 16 * i) != 0) & 1;
  int best = 0;
  for (int r = 0; r < kCornerRegions; r++) {
    Bytes16 sum = {};  // each byte adds at most one point a chunk: no overflow
    for (int i = m.first[r]; i <= m.last[r]; i++) sum += occupied[i] & m.mask[r][i];
    s.cornerCounts[r] = sumBytes(sum);
    if (s.cornerCounts[r] > s.cornerCounts[best]) best = r;
  }
  s.chosenRegion = best;
  s.flipFirst = kRegionReflection[best].flipFirst;
  s.flipSecond = kRegionReflection[best].flipSecond;
  s.swapAxes = kRegionReflection[best].swapAxes;
  return best;
}

// Columns of 19 points moved whole: column a goes to column 18 - a when `mirror`, and
// its points run backwards (b to 18 - b) when `reverse`.
void moveColumns(const uint8_t* from, uint8_t* to, bool mirror, bool reverse) {
  for (int a = 0; a < kBoardSize; a++) {
    const uint8_t* column = from + 19 * a;
    uint8_t* target = to + 19 * (mirror ? 18 - a : a);
    if (!reverse) {
      std::memcpy(target, column, kBoardSize);
      continue;
    }
    uint64_t first, second;  // points 0..7 and 8..15, stored backwards below
    std::memcpy(&first, column, 8);
    std::memcpy(&second, column + 8, 8);
    first = __builtin_bswap64(first);
    second = __builtin_bswap64(second);
    target[0] = column[18];
    target[1] = column[17];
    target[2] = column[16];
    std::memcpy(target + 3, &second, 8);
    std::memcpy(target + 11, &first, 8);
  }
}

// to(a, b) = from(b, a). The 16 x 16 block at the origin is transposed sixteen bytes at
// a time by four rounds of interleaving; the strips beyond it point by point. Both
// boards are padded, so every sixteen-byte column piece lies inside them.
void transpose(const uint8_t* from, uint8_t* to) {
  const Bytes16 low = {0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23};
  const Bytes16 high = {8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31};
  Bytes16 rows[16], next[16];
  for (int a = 0; a < 16; a++) rows[a] = load16(from + 19 * a);
  for (int round = 0; round < 4; round++) {
    for (int i = 0; i < 8; i++) {
      next[2 * i] = shuffle2(rows[i], rows[i + 8], low);
      next[2 * i + 1] = shuffle2(rows[i], rows[i + 8], high);
    }
    std::memcpy(rows, next, sizeof rows);
  }
  for (int a = 0; a < 16; a++) store16(to + 19 * a, rows[a]);
  for (int a = 0; a < kBoardSize; a++)
    for (int b = a < 16 ? 16 : 0; b < kBoardSize; b++) to[19 * a + b] = from[19 * b + a];
}

// The reflections of a region applied at once: (a, b) goes to (18 - a, b) when
// flipFirst, then to (a, 18 - b) when flipSecond, then to (b, a) when swapAxes. With
// swapAxes the board is transposed first, after which flipSecond moves whole columns
// and flipFirst reverses them.
void reflect(int region, const uint8_t* from, uint8_t* to) {
  const Reflection f = kRegionReflection[region];
  if (!f.swapAxes) {
    moveColumns(from, to, f.flipFirst, f.flipSecond);
    return;
  }
  alignas(16) uint8_t transposed[kChunks * 16];
  transpose(from, transposed);
  moveColumns(transposed, to, f.flipSecond, f.flipFirst);
}

// The board of point codes, padded with empty points to whole chunks.
struct PaddedBoard {
  alignas(16) uint8_t points[kChunks * 16] = {};
};

}  // namespace

BoardPoint cornerRegionPoint(int r, int u, int v) {
  switch (r) {
    case 0: return {u, v};
    case 1: return {18 - u, v};
    case 2: return {18 - v, u};
    case 3: return {18 - v, 18 - u};
    case 4: return {18 - u, 18 - v};
    case 5: return {u, 18 - v};
    case 6: return {v, 18 - u};
    default: return {v, u};
  }
}

void normaliseStockBoard(StockState& stock) {
  PaddedBoard from, to;
  std::memcpy(from.points, stock.stockBoard, kPoints);
  const int r = chooseRegion(stock, from.points);
  reflect(r, from.points, to.points);
  std::memcpy(stock.stockBoard, to.points, kPoints);
}

// Counted, reflected, then in one pass over sixteen points at a time the colours
// exchanged (after a White move) and the record's byte pairs interleaved.
void makeRecord(StockState& stock, const uint8_t (&p)[19][19], int mover) {
  PaddedBoard from, to;
  std::memcpy(from.points, p, kPoints);
  reflect(chooseRegion(stock, from.points), from.points, to.points);
  const bool exchange = mover == WHITE;
  alignas(16) uint8_t record[kChunks * 32];
  const Bytes16 lowHalf = {0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23};
  const Bytes16 highHalf = {8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31};
  for (int i = 0; i < kChunks; i++) {
    Bytes16 c = load16(to.points + 16 * i);
    Bytes16 white = (Bytes16)(c == WHITE), black = (Bytes16)(c == BLACK);
    if (exchange) {
      c ^= (white | black) & (WHITE ^ BLACK);
      std::swap(white, black);
      store16(to.points + 16 * i, c);
    }
    white &= 1;
    black &= 1;
    store16(record + 32 * i, shuffle2(white, black, lowHalf));
    store16(record + 32 * i + 16, shuffle2(white, black, highHalf));
  }
  std::memcpy(stock.stockBoard, to.points, kPoints);
  std::memcpy(stock.stockRecord, record, kStockRecordBytes);
}

int streamOf(int mover, uint8_t whiteWon) {
  const bool moverWon = (mover == BLACK && whiteWon == 0) || (mover == WHITE && whiteWon == 1);
  return moverWon ? 0 : 1;
}

void recordToBoard(const uint8_t (&record)[kStockRecordBytes], uint8_t (&p)[19][19]) {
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
  return static_cast<int64_t>(size / kStockRecordBytes);
}

}  // namespace

bool readRecord(StockState& stock, const std::string& path, int32_t i) {
  if (i < 0) return false;
  const int64_t whole = wholeRecords(path);
  if (whole <= 0) return false;
  const uint64_t index = static_cast<uint64_t>(std::min<int64_t>(i, whole - 1));
  std::vector<uint8_t> record;
  if (!files::readAt(path, index * kStockRecordBytes, kStockRecordBytes, record) ||
      record.size() != kStockRecordBytes)
    return false;
  std::memcpy(stock.stockRecord, record.data(), kStockRecordBytes);
  return true;
}

int32_t readCount(const std::string& path) {
  std::vector<uint8_t> b;
  if (!files::read(path, b, 4) || b.size() < 4) return 0;
  const uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return static_cast<int32_t>(u);
}

int32_t recordsInFile(const std::string& path) {
  return static_cast<int32_t>(std::clamp<int64_t>(wholeRecords(path), 0, INT32_MAX));
}

int32_t readClippedCount(const std::string& countPath, const std::string& recordPath) {
  return std::clamp(readCount(countPath), 0, recordsInFile(recordPath));
}

std::string pad2(int n) {
  const std::string digits = std::to_string(n);
  return n < 10 ? "0" + digits : digits;
}

std::string stockFileName(StockFamily family, StockFile file, int32_t Ntek, int32_t NumDir) {
  static const char* const kGo[4] = {"go_0", "go_0u", "go_1", "go_1u"};
  static const char* const kFixed[4] = {"g0", "g0u", "g1", "g1u"};
  const int k = static_cast<int>(file);
  switch (family) {
    case StockFamily::Go: return std::string(kGo[k]) + "/" + pad3(Ntek) + ".dat";
    case StockFamily::BB:
      return "BB/" + pad3(NumDir) + "/" + kGo[k] + "/" + pad2(Ntek) + ".dat";
    case StockFamily::Fixed: return std::string(kFixed[k]) + "/000.dat";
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
      std::free(real);
    }
  }
  return target;
}

}  // namespace

StockFiles::~StockFiles() { closeAll(); }

bool StockFiles::openAside(File& f) {
  f.target = writtenPath(f.name);
  mode_t permissions = S_IRUSR | S_IWUSR;
  struct stat info;
  if (::stat(f.target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) || ::access(f.target.c_str(), W_OK) != 0) return false;
    permissions = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  const size_t slash = f.target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : f.target.substr(0, slash));
  const std::string base = slash == std::string::npos ? f.target : f.target.substr(slash + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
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
  closeAll();
  failure_.clear();
  for (int s = 0; s < 2; s++) {
    Stream& stream = streams_[s];
    std::vector<uint8_t> buffer = std::move(stream.buffer);  // kept from game to game
    buffer.clear();
    stream = Stream{};
    stream.buffer = std::move(buffer);
    stream.buffer.reserve(kBufferRecords * kStockRecordBytes);
  }
  for (int k = 0; k < 4; k++) file(k).name = names[k];
  aside_ = false;
  std::vector<std::string> failed;
  // A new game is created in place; O_EXCL never opens a name that exists (a file, a
  // FIFO, a link), and the first that exists turns the open into a rewrite.
  for (int k = 0; k < 4 && !aside_; k++) {
    File& f = file(k);
    f.target = files::localPath(f.name);
    f.fd = ::open(f.target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f.fd >= 0) continue;
    if (errno != EEXIST) {
      failed.push_back(f.name);
      continue;
    }
    for (int j = 0; j < k; j++)
      if (file(j).fd >= 0) {
        ::close(file(j).fd);
        file(j).fd = -1;
        ::unlink(file(j).target.c_str());
      }
    failed.clear();
    aside_ = true;
  }
  if (aside_) {
    for (int k = 0; k < 4; k++)
      if (!openAside(file(k))) failed.push_back(file(k).name);
    // The game is rewritten whole or not at all.
    if (!failed.empty()) {
      open_ = true;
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
  if (s.buffer.size() + kStockRecordBytes > kBufferRecords * kStockRecordBytes) {
    flushStream(s);
    if (s.failed) return false;
  }
  s.buffer.insert(s.buffer.end(), record, record + kStockRecordBytes);
  s.taken++;
  return true;
}

bool StockFiles::appendRecords(int stream, const uint8_t* records, size_t count) {
  if (!open_ || (stream != 0 && stream != 1)) return false;
  Stream& s = streams_[stream];
  if (s.records.fd < 0 || s.failed) return false;
  if (count == 0) return true;
  const size_t bytes = count * kStockRecordBytes;
  if (s.buffer.size() + bytes <= kBufferRecords * kStockRecordBytes) {
    s.buffer.insert(s.buffer.end(), records, records + bytes);
  } else {
    flushStream(s);
    if (s.failed) return false;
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
      error = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(w);
  }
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
  const int64_t whole = s.onDisk / kStockRecordBytes;
  if (s.onDisk != whole * kStockRecordBytes &&
      ::ftruncate(s.records.fd, static_cast<off_t>(whole * kStockRecordBytes)) == 0)
    s.onDisk = whole * kStockRecordBytes;
  s.taken = static_cast<int32_t>(whole);
  if (failure_.empty())
    failure_ = "Writing " + s.records.name + " failed (" + std::strerror(error) + "): " +
               std::to_string(s.taken) + " records kept.";
}

void StockFiles::flushStream(Stream& s) {
  if (s.records.fd < 0 || s.buffer.empty()) return;
  std::vector<uint8_t> pending;
  pending.swap(s.buffer);
  writeOut(s, pending.data(), pending.size());
  pending.clear();
  s.buffer.swap(pending);
}

void StockFiles::flush() {
  for (Stream& s : streams_) flushStream(s);
}

// A rewrite that cannot be completed: every new file removed, nothing counted, the
// streams closed; the old files are untouched.
void StockFiles::dropRewrite() {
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
  bool ok = true;
  for (int k = 0; k < 4; k++) {
    File& f = file(k);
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
  if (!open_) return;
  flush();
  for (Stream& s : streams_) {
    if (s.count.fd < 0) continue;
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
      if (f.fd >= 0 && ::close(f.fd) != 0) {
        closed = false;
        if (failure_.empty())
          failure_ = "Writing " + f.name + " failed (" + std::strerror(errno) +
                     "): the game's old files are kept.";
      }
      f.fd = -1;
    }
    if (closed && failure_.empty())
      putInPlace();
    else
      dropRewrite();
  }
  closeAll();
}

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
  stock.stockCount0 = files.records(0);
  stock.stockCount1 = files.records(1);
}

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
  if (!other.empty())
    text += (text.empty() ? "Cannot create " : "; cannot create ") + join(other);
  const std::string number = std::to_string(game);
  return text + (rewriting ? ": game " + number + " is not rewritten; its old files are kept."
                           : ": game " + number + " is not written there.");
}

}  // namespace wb
