#pragma once
#include <cstdint>

namespace wb {

// The process-wide pseudo-random generator, the classic sample generator of the
// C standard: values 0..32767. Seeded only where the program seeds it.
class Rng {
 public:
  static constexpr int kMax = 32767;
  void seed(uint32_t s) { next_ = s; }
  int rand() {
    next_ = next_ * 1103515245u + 12345u;
    draws_++;
    return static_cast<int>((next_ / 65536u) % 32768u);
  }
  uint32_t state() const { return next_; }
  uint64_t draws() const { return draws_; }  // number of values drawn so far

 private:
  uint32_t next_ = 1;
  uint64_t draws_ = 0;
};

}  // namespace wb
