#pragma once
// What every fuzz target of a reader shares: a private working folder on a memory file
// system with the program's folders, the input split into the files a reader reads,
// and checks that stop the run with a message when an invariant breaks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::fuzz {

// Parts of the input are separated by this marker; a missing part is a missing file.
inline constexpr std::string_view kSeparator = "\n--file--\n";

// The input cut at each separator, at most `parts` pieces (the last one keeps the rest).
// Fewer pieces mean the later files are absent.
inline std::vector<std::string_view> splitInput(const uint8_t* data, size_t size, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const size_t at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    out.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  out.push_back(rest);
  return out;
}

// Enters a fresh folder of its own (under /dev/shm when there is one) holding the
// folders the program's files live in. Call once, from LLVMFuzzerInitialize.
inline void enterWorkFolder() {
  namespace fs = std::filesystem;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("wb_fuzz_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const char* sub : {"TR/data", "TRR", "XXX/PR", "XXX/data", "RESUL"})
    fs::create_directories(dir / sub);
  fs::current_path(dir);
  // The folder goes when the process ends normally; a crash leaves it to look at.
  static const fs::path made = dir;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
}

// Makes the file hold exactly these bytes, or removes it when `present` is false.
inline void putFile(const char* path, std::string_view bytes, bool present = true) {
  if (!present) {
    ::unlink(path);
    return;
  }
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

// Writes part k of the input to `path`, or removes the file when the input has no
// part k.
inline void putPart(const std::vector<std::string_view>& parts, size_t k, const char* path) {
  putFile(path, k < parts.size() ? parts[k] : std::string_view(), k < parts.size());
}

// A structure kept for the whole run and set back to its first state before every
// input: big tables are copied over (their memory reused), not made anew each time,
// and every input still starts from the same state.
template <class T>
class Reused {
 public:
  explicit Reused(T first = T())
      : first_(std::make_unique<T>(std::move(first))), value_(std::make_unique<T>(*first_)) {}
  T& fresh() {
    *value_ = *first_;
    return *value_;
  }
  const T& first() const { return *first_; }

 private:
  std::unique_ptr<T> first_, value_;
};

// Checks over whole tables run without coverage feedback: they are the harness's work,
// not the reader's, and would otherwise cost most of every run.
#define FUZZ_UNCOVERED __attribute__((no_sanitize("coverage")))

// True when the n bytes at a and b are the same.
FUZZ_UNCOVERED inline bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  return std::memcmp(a, b, n) == 0;
}

// True when every one of the n bytes at p is 0 or 1.
FUZZ_UNCOVERED inline bool allBits(const uint8_t* p, size_t n) {
  uint8_t high = 0;
  for (size_t k = 0; k < n; k++) high |= p[k];
  return (high & 0xFE) == 0;
}

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "invariant broken at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace wb::fuzz

// Stops the run when an invariant does not hold after a read.
#define FUZZ_CHECK(cond)                                        \
  do {                                                          \
    if (!(cond)) ::wb::fuzz::broken(#cond, __FILE__, __LINE__); \
  } while (0)

// Every target defines its reader's run with FUZZ_TARGET { ... }, using `data` and `size`.
#define FUZZ_TARGET                                                         \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
    ::wb::fuzz::enterWorkFolder();                                          \
    return 0;                                                               \
  }                                                                         \
  static void fuzzOne(const uint8_t* data, size_t size);                    \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    fuzzOne(data, size);                                                    \
    return 0;                                                               \
  }                                                                         \
  static void fuzzOne(const uint8_t* data, size_t size)
