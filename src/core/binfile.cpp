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

bool writeCreate(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeWith(path, bytes, O_RDWR | O_CREAT | O_TRUNC);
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

bool copyNew(const std::string& from, const std::string& to) {
  int in = ::open(localPath(from).c_str(), O_RDONLY);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  const std::string target = localPath(to);
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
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

bool remove(const std::string& path) { return ::unlink(localPath(path).c_str()) == 0; }

}  // namespace wb::files
