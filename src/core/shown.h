#pragma once
#include <cstdint>
#include <utility>

namespace wb {

// A value a command put into an edit field, and how many times commands did so: the
// field shows it anew after each, and what a person typed there stays until then.
template <typename T>
struct Shown {
  T value{};
  uint32_t shows = 0;
  void put(T v) {
    value = std::move(v);
    shows++;
  }
  // Whether a command put a value since `seen` last caught up with the count; catches
  // it up. A field keeps its own `seen`, so it shows each value once.
  bool shownSince(uint32_t& seen) const {
    if (shows == seen) return false;
    seen = shows;
    return true;
  }
};

}  // namespace wb
