#include "stock/stock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/binfile.h"
#include "core/text.h"

namespace wb {

namespace {

constexpr int kPoints = kBoardSize * kBoardSize;
constexpr int kRegionPoints = 52;

// Point indexes 19a + b of each region, and for each chosen region the point of the
// unreflected board that lands on each point of the reflected one.
struct NormalisationTables {
  uint16_t region[kCornerRegions][kRegionPoints];
  uint16_t source[kCornerRegions][kPoints];

  NormalisationTables() {
    for (int r = 0; r < kCornerRegions; r++) {
      int n = 0;
      for (int v = 0; v <= 7; v++)
        for (int u = v; u <= 9; u++) {
          const BoardPoint q = cornerRegionPoint(r, u, v);
          region[r][n++] = static_cast<uint16_t>(q.a * kBoardSize + q.b);
        }
      const Reflection f = kRegionReflection[r];
      for (int a = 0; a < kBoardSize; a++)
        for (int b = 0; b < kBoardSize; b++) {
          int x = a, y = b;
          if (f.flipFirst) x = 18 - x;
          if (f.flipSecond) y = 18 - y;
          if (f.swapAxes) std::swap(x, y);
          source[r][x * kBoardSize + y] = static_cast<uint16_t>(a * kBoardSize + b);
        }
    }
  }
};

const NormalisationTables& tables() {
  static const NormalisationTables t;
  return t;
}

// cornerCounts of a board (only emptiness matters, so colours need not be exchanged
// first), the chosen region and its flags.
int chooseRegion(StockState& s, const uint8_t* board) {
  const NormalisationTables& t = tables();
  int best = 0;
  for (int r = 0; r < kCornerRegions; r++) {
    int32_t count = 0;
    for (const uint16_t k : t.region[r]) count += board[k] != EMPTY;
    s.cornerCounts[r] = count;
    if (count > s.cornerCounts[best]) best = r;
  }
  s.chosenRegion = best;
  s.flipFirst = kRegionReflection[best].flipFirst;
  s.flipSecond = kRegionReflection[best].flipSecond;
  s.swapAxes = kRegionReflection[best].swapAxes;
  return best;
}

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
  uint8_t* board = &stock.stockBoard[0][0];
  const int r = chooseRegion(stock, board);
  if (r == 0) return;
  uint8_t before[kPoints];
  std::memcpy(before, board, kPoints);
  const uint16_t* source = tables().source[r];
  for (int k = 0; k < kPoints; k++) board[k] = before[source[k]];
}

// One pass: each point of the reflected board takes its code from the unreflected one,
// exchanges the colours when White moved, and gives its two record bytes.
void makeRecord(StockState& stock, const uint8_t (&p)[19][19], int mover) {
  const uint8_t* from = &p[0][0];
  const int r = chooseRegion(stock, from);
  const uint16_t* source = tables().source[r];
  uint8_t* board = &stock.stockBoard[0][0];
  uint8_t* record = stock.stockRecord;
  const bool exchange = mover == WHITE;
  for (int k = 0; k < kPoints; k++) {
    uint8_t c = from[source[k]];
    if (exchange) c = c == WHITE ? BLACK : c == BLACK ? WHITE : c;
    board[k] = c;
    record[2 * k] = c == WHITE;
    record[2 * k + 1] = c == BLACK;
  }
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

struct Fd {
  explicit Fd(const std::string& path) : fd(::open(files::localPath(path).c_str(), O_RDONLY)) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Size of a regular file; -1 for anything else.
  int64_t size() const {
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
  }
  int fd;
};

bool readAt(int fd, void* out, size_t n, off_t at) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, static_cast<uint8_t*>(out) + done, n - done,
                                at + static_cast<off_t>(done));
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

bool readRecord(StockState& stock, const std::string& path, int32_t i) {
  if (i < 0) return false;
  Fd file(path);
  const int64_t whole = file.size() / kStockRecordBytes;
  if (whole <= 0) return false;
  const int64_t index = std::min<int64_t>(i, whole - 1);
  uint8_t record[kStockRecordBytes];
  if (!readAt(file.fd, record, sizeof record, static_cast<off_t>(index * kStockRecordBytes)))
    return false;
  std::memcpy(stock.stockRecord, record, sizeof record);
  return true;
}

int32_t readCount(const std::string& path) {
  Fd file(path);
  if (file.size() < 4) return 0;
  uint8_t b[4];
  if (!readAt(file.fd, b, 4, 0)) return 0;
  const uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return static_cast<int32_t>(u);
}

int32_t recordsInFile(const std::string& path) {
  Fd file(path);
  const int64_t whole = file.size() / kStockRecordBytes;
  return static_cast<int32_t>(std::clamp<int64_t>(whole, 0, INT32_MAX));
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

StockFiles::~StockFiles() { closeAll(); }

std::vector<std::string> StockFiles::open(const std::array<std::string, 4>& names) {
  closeAll();
  failure_.clear();
  std::vector<std::string> failed;
  int fds[4];
  for (int k = 0; k < 4; k++) {
    fds[k] = ::open(files::localPath(names[k]).c_str(), O_RDWR | O_CREAT | O_TRUNC,
                    S_IRUSR | S_IWUSR);
    if (fds[k] < 0) failed.push_back(names[k]);
  }
  for (int s = 0; s < 2; s++) {
    Stream& stream = streams_[s];
    stream = Stream{};
    stream.fd = fds[2 * s];
    stream.countFd = fds[2 * s + 1];
    stream.name = names[2 * s];
    stream.buffer.reserve(kBufferRecords * kStockRecordBytes);
  }
  open_ = true;
  return failed;
}

bool StockFiles::append(int stream, const uint8_t (&record)[kStockRecordBytes]) {
  if (!open_ || (stream != 0 && stream != 1)) return false;
  Stream& s = streams_[stream];
  if (s.fd < 0 || s.failed) return false;
  if (s.buffer.size() + kStockRecordBytes > kBufferRecords * kStockRecordBytes) {
    flushStream(s);
    if (s.failed) return false;
  }
  s.buffer.insert(s.buffer.end(), record, record + kStockRecordBytes);
  s.taken++;
  return true;
}

void StockFiles::flushStream(Stream& s) {
  if (s.fd < 0 || s.buffer.empty()) return;
  size_t done = 0;
  int error = 0;
  while (done < s.buffer.size()) {
    const ssize_t n = ::write(s.fd, s.buffer.data() + done, s.buffer.size() - done);
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  s.onDisk += static_cast<int64_t>(done);
  s.buffer.clear();
  if (error == 0) return;
  // Keep only whole records, and count only those.
  s.failed = true;
  const int64_t whole = s.onDisk / kStockRecordBytes;
  if (s.onDisk != whole * kStockRecordBytes &&
      ::ftruncate(s.fd, static_cast<off_t>(whole * kStockRecordBytes)) == 0)
    s.onDisk = whole * kStockRecordBytes;
  s.taken = static_cast<int32_t>(whole);
  if (failure_.empty())
    failure_ = "Writing " + s.name + " failed (" + std::strerror(error) + "): " +
               std::to_string(s.taken) + " records kept.";
}

void StockFiles::flush() {
  for (Stream& s : streams_) flushStream(s);
}

void StockFiles::finish() {
  if (!open_) return;
  flush();
  for (Stream& s : streams_) {
    if (s.countFd < 0) continue;
    const uint32_t u = static_cast<uint32_t>(s.taken);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    if (::pwrite(s.countFd, b, 4, 0) != 4 && failure_.empty())
      failure_ = "Writing the count of " + s.name + " failed.";
  }
  closeAll();
}

void StockFiles::closeAll() {
  for (Stream& s : streams_) {
    if (s.fd >= 0) ::close(s.fd);
    if (s.countFd >= 0) ::close(s.countFd);
    s.fd = s.countFd = -1;
    s.buffer.clear();
  }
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

std::string describeUncreated(const std::vector<std::string>& failed, int32_t game) {
  if (failed.empty()) return {};
  std::vector<std::string> missing, other;
  for (const std::string& name : failed) {
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash);
    struct stat st;
    if (::stat(files::localPath(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      missing.push_back(folder);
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
  if (!other.empty())
    text += (text.empty() ? "Cannot create " : "; cannot create ") + join(other);
  return text + ": game " + std::to_string(game) + " is not written there.";
}

}  // namespace wb
