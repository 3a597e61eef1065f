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
};

}  // namespace wb
