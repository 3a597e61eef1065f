#include "core/binfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace wb::files {

namespace {

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool writeWith(const std::string& path, const std::vector<uint8_t>& bytes, int flags) {
  int fd = ::open(localPath(path).c_str(), flags, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  ::close(fd);
  return ok;
}

}  // namespace

std::string localPath(const std::string& name) {
  std::string out = name;
  for (char& ch : out)
    if (ch == '\\') ch = '/';
  return out;
}

// The file is overwritten in place and then cut to the new length rather than opened
// with O_TRUNC: truncating a file whose last contents are still being written back
// makes the open wait for the disk (ext4 flushes a file truncated to zero and
// rewritten), which made runs that rewrite the same files many times wait far longer
// than they computed. The bytes left in the file are the same either way.
bool writeCreate(const std::string& path, const std::vector<uint8_t>& bytes) {
  int fd = ::open(localPath(path).c_str(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  struct stat st;
  if (ok && ::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(bytes.size()))
    ok = ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  ::close(fd);
  return ok;
}

bool writeExisting(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeWith(path, bytes, O_RDWR);
}

bool writeText(const std::string& path, const std::string& text) {
  ::unlink(localPath(path).c_str());
  return writeWith(path, std::vector<uint8_t>(text.begin(), text.end()),
                   O_RDWR | O_CREAT | O_TRUNC);
}

bool read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  int fd = ::open(localPath(path).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  out.clear();
  uint8_t buf[65536];
  while (out.size() < maxBytes) {
    size_t want = sizeof buf;
    if (maxBytes - out.size() < want) want = maxBytes - out.size();
    ssize_t n = ::read(fd, buf, want);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return true;
}

bool readText(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!read(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(localPath(path).c_str(), &st) == 0;
}

bool remove(const std::string& path) { return ::unlink(localPath(path).c_str()) == 0; }

}  // namespace wb::files
