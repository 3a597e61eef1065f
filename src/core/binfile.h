#pragma once
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace wb {

// Little-endian byte buffers, and the file helpers every reader and writer goes
// through: regular files only, whole-file writes that never lose the old content.

class ByteWriter {
 public:
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void u32(uint32_t v) {
    for (int k = 0; k < 4; k++) bytes_.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void i16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    bytes_.push_back(static_cast<uint8_t>(u));
    bytes_.push_back(static_cast<uint8_t>(u >> 8));
  }
  void f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; k++) bytes_.push_back(static_cast<uint8_t>(u >> (8 * k)));
  }
  void byte(uint8_t v) { bytes_.push_back(v); }
  void raw(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads values from a byte buffer; a read past the end fails and leaves the
// target unchanged, so a short file reads what it has.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool i32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  // The multi-byte reads take their bytes in one copy after the one bounds check, so
  // that a long run of them costs no per-byte checks.
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    uint8_t b[4];
    std::memcpy(b, bytes_.data() + pos_, 4);
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    pos_ += 4;
    return true;
  }
  bool i16(int16_t& v) {
    if (remaining() < 2) return false;
    v = static_cast<int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool f64(double& v) {
    if (remaining() < 8) return false;
    uint8_t b[8];
    std::memcpy(b, bytes_.data() + pos_, 8);
    const uint64_t low = static_cast<uint64_t>(b[0]) | static_cast<uint64_t>(b[1]) << 8 |
                         static_cast<uint64_t>(b[2]) << 16 | static_cast<uint64_t>(b[3]) << 24;
    const uint64_t high = static_cast<uint64_t>(b[4]) | static_cast<uint64_t>(b[5]) << 8 |
                          static_cast<uint64_t>(b[6]) << 16 | static_cast<uint64_t>(b[7]) << 24;
    const uint64_t u = low | high << 32;
    std::memcpy(&v, &u, 8);
    pos_ += 8;
    return true;
  }
  bool byte(uint8_t& v) {
    if (remaining() < 1) return false;
    v = bytes_[pos_++];
    return true;
  }
  // Copies up to n bytes; returns how many were there.
  size_t raw(void* out, size_t n) {
    size_t k = n < remaining() ? n : remaining();
    if (k) std::memcpy(out, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
  }
  void skip(size_t n) { pos_ += n < remaining() ? n : remaining(); }
  void seek(size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }
  size_t remaining() const { return bytes_.size() - pos_; }
  size_t position() const { return pos_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

// What went wrong with a file. Every reader and writer of the program returns a
// FileStatus; the window shows message() in its status bar.
enum class FileFault : uint8_t {
  none,
  missing,      // no such file, or a folder on the way is missing
  notRegular,   // a folder, FIFO, device or other file that is not a regular file
  unreadable,   // the file exists but could not be opened or read
  tooShort,     // the file ends before the layout it announces
  badLayout,    // the file's size fits no layout the reader knows
  unwritable,   // the new content could not be written (full disk, size limit, rights)
  notReplaced,  // the new content was written aside but could not replace the file
};

struct [[nodiscard]] FileStatus {
  FileFault fault = FileFault::none;
  std::string path;        // the file concerned, as the program names it
  int sysError = 0;        // errno of the failing call, 0 when the fault is not the system's
  std::string detail;      // what a layout fault found, e.g. "holds 5 of 7 rows"
  bool writing = false;    // the fault happened while writing the file
  bool noOldFile = false;  // a failed write found no file at its target to keep

  bool ok() const { return fault == FileFault::none; }
  explicit operator bool() const { return ok(); }
  // One line for the status bar: what failed and what was kept, e.g.
  // "Could not write TR/data/DT.dat: File too large; the old file is kept".
  std::string message() const;

  // A fault met while reading; a layout fault carries what the reader found.
  static FileStatus readFault(FileFault fault, std::string path, int sysError = 0,
                              std::string detail = {}) {
    return {fault, std::move(path), sysError, std::move(detail), false};
  }
  static FileStatus writeFault(FileFault fault, std::string path, int sysError = 0) {
    return {fault, std::move(path), sysError, {}, true};
  }
};

// The faults of a command that reads or writes several files, in the order met.
struct FileReport {
  std::vector<FileStatus> faults;

  bool ok() const { return faults.empty(); }
  explicit operator bool() const { return ok(); }
  // Keeps st when it is a fault; returns st.ok().
  bool add(const FileStatus& st) {
    if (!st.ok()) faults.push_back(st);
    return st.ok();
  }
  void add(const FileReport& other) {
    faults.insert(faults.end(), other.faults.begin(), other.faults.end());
  }
  // The first fault's message, with the number of further faults; empty when ok.
  std::string message() const;
};

namespace files {

// Whole-file writes never truncate the file they replace: the new content goes to a
// temporary file in the same folder, which is renamed over the target only after
// every byte is written and the file closed without error. A write that fails leaves the old file
// as it was. The target must be a regular file or absent; one that is a folder, FIFO or device is
// refused (notRegular).

// The permissions of a file the program creates: 0666 less the user's umask.
mode_t newFileMode();

// "create": the new content replaces the file (created with newFileMode(), and always
// owner read/write, when absent; an existing file keeps its permissions).
FileStatus writeCreate(const std::string& path, const std::vector<uint8_t>& bytes);
// "existing": the file must exist (missing otherwise, nothing written); the new bytes
// replace its first bytes and the bytes past them keep their old content.
FileStatus writeExisting(const std::string& path, const std::vector<uint8_t>& bytes);
// "text": the file is written anew as a new file (newFileMode(), owner read/write).
FileStatus writeText(const std::string& path, const std::string& text);

// Several whole-file writes that succeed or fail together: each staged file is
// written aside at once, and commit() renames them all over their targets only when
// every one was written. Anything staged but not committed is removed. Should a
// rename fail after others succeeded (the folder's rights changed meanwhile), the
// report names the file that kept its old content.
class FileBatch {
 public:
  FileBatch() = default;
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  ~FileBatch();

  void create(const std::string& path, const std::vector<uint8_t>& bytes);
  void existing(const std::string& path, const std::vector<uint8_t>& bytes);
  void text(const std::string& path, const std::string& text);
  // The first fault of staging or renaming; nothing is renamed when staging failed.
  FileStatus commit();

 private:
  struct Staged {
    std::string name;    // the target as the program names it
    std::string target;  // the path renamed over
    std::string temp;    // the temporary file beside it
  };
  void stage(const std::string& path, const std::vector<uint8_t>& bytes, int mode);
  void discard();
  std::vector<Staged> staged_;
  FileStatus fault_;
};

// Reads regular files only: a folder, FIFO or device is refused without blocking.
// Whole file, at most maxBytes of it.
FileStatus read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes = SIZE_MAX);
FileStatus readText(const std::string& path, std::string& out, size_t maxBytes = SIZE_MAX);
// A regular file opened for reading as a C stream (null and st set when it is not one);
// for readers that go through a file piece by piece.
std::FILE* openStream(const std::string& path, FileStatus& st);
// The size of a regular file.
FileStatus size(const std::string& path, uint64_t& out);
// Up to n bytes from offset of a regular file (fewer at its end).
FileStatus readAt(const std::string& path, uint64_t offset, size_t n, std::vector<uint8_t>& out);

// Puts a complete file written beside `target` in its place in one step (the name
// always holds a whole file); false, with errno set, when it cannot.
bool replaceWith(const std::string& temp, const std::string& target);

bool exists(const std::string& path);
// Copies a regular file to a new name; an existing target is not overwritten (false).
// A copy that fails part way leaves no target behind.
bool copyNew(const std::string& from, const std::string& to);
bool remove(const std::string& path);
// Turns one of the program's own built-in names, written with backslashes, into a path
// with the folder separator. Names from outside (dialogs, folder listings) are taken as
// they are: the file functions above never rewrite a name.
std::string localPath(const std::string& name);

}  // namespace files
}  // namespace wb
