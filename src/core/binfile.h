#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wb {

// Little-endian byte buffers and the three ways the program opens a file.
// No operation reports an error to the user: a file that cannot be opened is
// treated as absent, and the boolean result only tells the caller what happened.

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
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    for (int k = 0; k < 4; k++) v |= static_cast<uint32_t>(bytes_[pos_ + k]) << (8 * k);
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
    uint64_t u = 0;
    for (int k = 0; k < 8; k++) u |= static_cast<uint64_t>(bytes_[pos_ + k]) << (8 * k);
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

namespace files {

// "create": created or truncated with owner read/write permission, then written.
bool writeCreate(const std::string& path, const std::vector<uint8_t>& bytes);
// "existing": opened for reading and writing without truncation; must exist.
// Bytes past the newly written length keep their old content.
bool writeExisting(const std::string& path, const std::vector<uint8_t>& bytes);
// "text": the file is deleted and written anew.
bool writeText(const std::string& path, const std::string& text);
// Whole file, at most maxBytes of it; false when it cannot be opened.
bool read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes = SIZE_MAX);
bool readText(const std::string& path, std::string& out);
bool exists(const std::string& path);
// Copies a regular file to a new name; an existing target is not overwritten (false).
// A copy that fails part way leaves no target behind.
bool copyNew(const std::string& from, const std::string& to);
bool remove(const std::string& path);
// Turns a name written with backslashes into a path with the folder separator.
std::string localPath(const std::string& name);

}  // namespace files
}  // namespace wb
