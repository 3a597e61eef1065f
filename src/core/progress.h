#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace wb {

// "WHAT: DONE of TOTAL", the status-bar text of long work.
std::string progressText(const std::string& what, int64_t done, int64_t total);
// "WHAT: stopped after DONE of TOTAL UNITS", the status-bar text of long work stopped early.
std::string stoppedText(const std::string& what, int64_t done, int64_t total,
                        const std::string& units);

// The channel between long work that runs inside one command and the window that
// started it. The work calls step() between steps where it can stop; once the work
// has run for kQuietMs, step() shows "what: done of total" through `show` (which
// updates the status bar and lets the window repaint) at most every kIntervalMs, and
// `show` answers whether to go on. Once it answered no, step() keeps answering false
// and the work stops where it stands. Work that ends sooner shows nothing.
//
// The stock batch and the move proposal take one of these where they have a place to
// stop; commands without a window get none and run to their end.
class LongWork {
 public:
  static constexpr int64_t kQuietMs = 200;
  static constexpr int64_t kIntervalMs = 100;  // well under the 250 ms a person waits for a Stop

  // Shows the text; false asks the work to stop.
  using Show = std::function<bool(const std::string& text)>;
  // Milliseconds of a steady clock (tests give their own).
  using NowMs = std::function<int64_t()>;

  LongWork(std::string what, Show show, NowMs now = {});

  // Where the work stands; false when it must stop.
  bool step(int64_t done, int64_t total);
  bool stopped() const { return stopped_; }
  // Whether the work ran long enough to show its progress.
  bool shown() const { return shown_; }
  const std::string& what() const { return what_; }

  static int64_t steadyMs();

 private:
  std::string what_;
  Show show_;
  NowMs now_;
  int64_t start_ = 0;
  int64_t last_ = 0;
  bool shown_ = false;
  bool stopped_ = false;
};

}  // namespace wb
