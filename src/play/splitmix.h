#pragma once
#include <cstdint>

namespace wb {

// One step of Vigna's splitmix64: advances `state` by the golden-ratio increment and returns
// its mixed value. The fixed seeds, keys and hashes of the engine all come from it.
inline uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace wb
