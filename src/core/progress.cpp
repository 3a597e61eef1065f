/*
 * Words the status texts of long work and paces their display, with step() deciding by the clock
 * when to call `show` and remembering its refusal for good.
 */
#include "core/progress.h"

#include <chrono>

namespace wb {

std::string progressText(const std::string& what, int64_t done, int64_t total) {
  return what + ": " + std::to_string(done) + " of " + std::to_string(total);
}

std::string stoppedText(const std::string& what, int64_t done, int64_t total,
                        const std::string& units) {
  std::string text = what;
  text += ": stopped after ";
  text += std::to_string(done);
  text += " of ";
  text += std::to_string(total);
  if (!units.empty()) text.append(" ").append(units);
  return text;
}

int64_t LongWork::steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LongWork::LongWork(std::string what, Show show, NowMs now)
    : what_(std::move(what)), show_(std::move(show)), now_(now ? std::move(now) : NowMs(steadyMs)) {
  // The quiet time counts from construction, not from the first step.
  start_ = now_();
}

bool LongWork::step(int64_t done, int64_t total) {
  if (stopped_) return false;
  if (!show_) return true;
  const int64_t t = now_();
  // With steps at 150, 210, 290 and 310 ms, only those at 210 and 310 show text.
  if (t - start_ < kQuietMs) return true;
  if (shown_ && t - last_ < kIntervalMs) return true;
  shown_ = true;
  last_ = t;
  if (!show_(progressText(what_, done, total))) stopped_ = true;
  return !stopped_;
}

}  // namespace wb
