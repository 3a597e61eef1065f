#include "core/binfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <optional>

namespace wb {

namespace {

std::string sysText(int err) { return err != 0 ? std::strerror(err) : std::string(); }

// The folder of a missing file when that folder is missing too; "" otherwise.
std::string missingFolder(const FileStatus& st) {
  if (st.fault != FileFault::missing) return {};
  const size_t slash = st.path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return {};
  struct stat info;
  const std::string folder = st.path.substr(0, slash);
  return ::stat(files::localPath(folder).c_str(), &info) != 0 ? folder : std::string();
}

// `folder`: missingFolder(st), asked once by the caller.
std::string faultText(const FileStatus& st, const std::string& folder) {
  const std::string sys = sysText(st.sysError);
  switch (st.fault) {
    case FileFault::none:
      return {};
    case FileFault::missing: {
      // A missing folder on the way is named, with the window and command that make it.
      if (!folder.empty())
        return "no folder " + folder + " (board window: File -> \"New experiment folder...\")";
      return "no such file";
    }
    case FileFault::notRegular:
      return "not a regular file";
    case FileFault::unreadable:
      return sys.empty() ? "cannot be read" : sys;
    case FileFault::tooShort:
      return st.detail.empty() ? "the file is cut short" : st.detail;
    case FileFault::badLayout:
      return st.detail.empty() ? "unknown layout" : st.detail;
    case FileFault::unwritable:
      return sys.empty() ? "cannot be written" : sys;
    case FileFault::notReplaced:
      return sys.empty() ? "cannot be replaced" : sys;
  }
  return {};
}

}  // namespace

mode_t files::newFileMode() {
  // The process's umask as the kernel reports it; asking umask() itself would set it
  // for a moment, which another thread creating a file could see.
  mode_t mask = 022;
  bool found = false;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        found = true;
        break;
      }
    std::fclose(f);
  }
  if (!found) {
    mask = ::umask(022);
    ::umask(mask);
  }
  return 0666 & ~mask;
}

std::string FileStatus::message() const {
  if (ok()) return {};
  const std::string folder = missingFolder(*this);
  const std::string why = faultText(*this, folder);
  if (!writing) return "Could not read " + path + ": " + why;
  // Without its folder nothing can have been written: the hint is the whole message.
  if (!folder.empty()) return "Could not write " + path + ": " + why;
  const char* kept =
      fault == FileFault::missing || noOldFile ? "; nothing was written" : "; the old file is kept";
  return "Could not write " + path + ": " + why + kept;
}

std::string FileReport::message() const {
  if (faults.empty()) return {};
  std::string text = faults.front().message();
  if (faults.size() > 1) text += " (and " + std::to_string(faults.size() - 1) + " more)";
  return text;
}

namespace files {

namespace {

FileFault openFault(int err) {
  return err == ENOENT || err == ENOTDIR ? FileFault::missing : FileFault::unreadable;
}

// Opens a regular file for reading without ever blocking: the type is checked before
// the open and again on the open descriptor. Returns -1 and sets st on failure.
int openRegular(const std::string& name, const std::string& local, FileStatus& st,
                uint64_t* size = nullptr) {
  struct stat info;
  if (::stat(local.c_str(), &info) != 0) {
    st = FileStatus::readFault(openFault(errno), name, errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    st = FileStatus::readFault(FileFault::notRegular, name);
    return -1;
  }
  const int fd = ::open(local.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    st = FileStatus::readFault(openFault(errno), name, errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    st = FileStatus::readFault(FileFault::notRegular, name);
    return -1;
  }
  if (size) *size = static_cast<uint64_t>(info.st_size);
  return fd;
}

// Reads from fd at offset (or from its position when offset is negative) until n
// bytes or the end, straight into out (sized by the file's length, grown if the file
// grew); false on a read error.
bool readFd(int fd, int64_t offset, size_t n, size_t expected, std::vector<uint8_t>& out) {
  out.resize(std::min(n, std::max<size_t>(expected, 1)));
  size_t done = 0;
  while (done < n) {
    if (done == out.size()) {
      // The file may end where its size said: one byte read aside tells, so that a
      // file of the expected size is not copied into a buffer twice as large.
      uint8_t next = 0;
      const ssize_t got = offset < 0 ? ::read(fd, &next, 1)
                                     : ::pread(fd, &next, 1, offset + static_cast<int64_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) break;
      out.resize(std::min(n, out.size() * 2));
      out[done++] = next;
      continue;
    }
    const size_t want = out.size() - done;
    const ssize_t got =
        offset < 0 ? ::read(fd, out.data() + done, want)
                   : ::pread(fd, out.data() + done, want, offset + static_cast<int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  out.resize(done);
  return true;
}

FileStatus readLocal(const std::string& name, const std::string& local, int64_t offset,
                     size_t maxBytes, std::vector<uint8_t>& out) {
  FileStatus st;
  uint64_t fileSize = 0;
  const int fd = openRegular(name, local, st, &fileSize);
  if (fd < 0) return st;
  std::vector<uint8_t> bytes;
  const uint64_t from = offset < 0 ? 0 : static_cast<uint64_t>(offset);
  const uint64_t available = fileSize > from ? fileSize - from : 0;
  const size_t expected = static_cast<size_t>(std::min<uint64_t>(available, maxBytes));
  const bool ok = readFd(fd, offset, maxBytes, expected, bytes);
  const int err = errno;
  ::close(fd);
  if (!ok) return FileStatus::readFault(FileFault::unreadable, name, err);
  out.swap(bytes);
  return {};
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

enum StageMode { kCreate, kExisting, kText };

}  // namespace

std::string localPath(const std::string& name) {
  std::string out = name;
  for (char& ch : out)
    if (ch == '\\') ch = '/';
  return out;
}

FileBatch::~FileBatch() { discard(); }

void FileBatch::discard() {
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
  staged_.clear();
}

void FileBatch::create(const std::string& path, const std::vector<uint8_t>& bytes) {
  stage(path, bytes, kCreate);
}

void FileBatch::existing(const std::string& path, const std::vector<uint8_t>& bytes) {
  stage(path, bytes, kExisting);
}

void FileBatch::text(const std::string& path, const std::string& text) {
  stage(path, std::vector<uint8_t>(text.begin(), text.end()), kText);
}

void FileBatch::stage(const std::string& path, const std::vector<uint8_t>& bytes, int mode) {
  if (!fault_.ok()) return;
  bool present = false;
  auto fail = [&](FileFault fault, int err) {
    fault_ = FileStatus::writeFault(fault, path, err);
    fault_.noOldFile = !present;
  };

  // A symbolic link stays a link: the file it names is the one replaced.
  std::string target = path;
  struct stat info;
  // What lstat found serves for anything but a link, whose target is looked at anew.
  int found = ::lstat(target.c_str(), &info);
  if (found == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
    found = ::stat(target.c_str(), &info);
  }

  // A replaced file keeps its permissions; only a new one asks for the umask, which
  // is read from /proc and costs more than rewriting a small file.
  std::optional<mode_t> kept;
  if (found == 0) {
    if (!S_ISREG(info.st_mode)) return fail(FileFault::notRegular, 0);
    present = true;
    // A file the program could not have opened for writing stays as it is; a text
    // file is deleted and made anew, which needs only the folder.
    if (mode != kText) {
      const int need = mode == kExisting ? (R_OK | W_OK) : W_OK;
      if (::access(target.c_str(), need) != 0) return fail(FileFault::unwritable, errno);
      kept = info.st_mode & 07777;
    }
  } else if (errno != ENOENT) {
    return fail(FileFault::unwritable, errno);
  }

  std::vector<uint8_t> merged;
  const std::vector<uint8_t>* content = &bytes;
  if (mode == kExisting) {
    if (!present) return fail(FileFault::missing, ENOENT);
    const FileStatus old = readLocal(path, target, -1, SIZE_MAX, merged);
    if (!old.ok())
      return fail(old.fault == FileFault::missing ? FileFault::missing : FileFault::unwritable,
                  old.sysError);
    if (merged.size() < bytes.size()) merged.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), merged.begin());
    content = &merged;
  }

  const size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  const mode_t permissions = kept ? *kept : newFileMode() | S_IRUSR | S_IWUSR;
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(FileFault::unwritable, errno);
  // No flush to the disk: the rename comes after every write and the close have
  // succeeded, which is what keeps the old file when a write fails. (A crash of the
  // machine itself between the rename and the disk's own flush is not covered.)
  bool ok = ::fchmod(fd, permissions) == 0 && writeAll(fd, *content);
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(FileFault::unwritable, err);
  }
  staged_.push_back({path, target, temp});
}

// Puts the complete temporary file in the target's place. An existing target is
// exchanged with the temporary file in one step (the name always holds a whole file)
// and the old content then removed: a plain rename over an existing file makes ext4
// write the new file back to the disk at once, which made runs that rewrite the same
// files hundreds of times wait on the disk far longer than they computed. Where the
// exchange is not supported, a plain rename.
bool replaceWith(const std::string& temp, const std::string& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  return ::rename(temp.c_str(), target.c_str()) == 0;
}

FileStatus FileBatch::commit() {
  if (!fault_.ok()) {
    discard();
    return fault_;
  }
  for (size_t k = 0; k < staged_.size(); k++) {
    if (!replaceWith(staged_[k].temp, staged_[k].target)) {
      fault_ = FileStatus::writeFault(FileFault::notReplaced, staged_[k].name, errno);
      staged_.erase(staged_.begin(), staged_.begin() + static_cast<ptrdiff_t>(k));
      discard();
      return fault_;
    }
  }
  staged_.clear();
  return {};
}

FileStatus writeCreate(const std::string& path, const std::vector<uint8_t>& bytes) {
  FileBatch batch;
  batch.create(path, bytes);
  return batch.commit();
}

FileStatus writeExisting(const std::string& path, const std::vector<uint8_t>& bytes) {
  FileBatch batch;
  batch.existing(path, bytes);
  return batch.commit();
}

FileStatus writeText(const std::string& path, const std::string& text) {
  FileBatch batch;
  batch.text(path, text);
  return batch.commit();
}

FileStatus read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return readLocal(path, path, -1, maxBytes, out);
}

FileStatus readText(const std::string& path, std::string& out, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  FileStatus st = read(path, bytes, maxBytes);
  if (st.ok()) out.assign(bytes.begin(), bytes.end());
  return st;
}

std::FILE* openStream(const std::string& path, FileStatus& st) {
  const int fd = openRegular(path, path, st);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    st = FileStatus::readFault(FileFault::unreadable, path, errno);
    ::close(fd);
  }
  return f;
}

FileStatus size(const std::string& path, uint64_t& out) {
  FileStatus st;
  const int fd = openRegular(path, path, st, &out);
  if (fd >= 0) ::close(fd);
  return st;
}

FileStatus readAt(const std::string& path, uint64_t offset, size_t n, std::vector<uint8_t>& out) {
  if (offset > static_cast<uint64_t>(INT64_MAX)) {
    out.clear();
    return {};
  }
  return readLocal(path, path, static_cast<int64_t>(offset), n, out);
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool copyNew(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  const std::string& target = to;
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n && ok;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w <= 0) ok = false;
      done += w > 0 ? w : 0;
    }
    if (!ok) break;
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(target.c_str());
  return ok;
}

bool remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace files
}  // namespace wb
