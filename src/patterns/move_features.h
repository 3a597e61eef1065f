#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

// The feature groups of a candidate move. A move has at most one value in each group;
// a group it has no value in contributes nothing to its strength.
enum class FeatureGroup : uint8_t {
  Pattern3x3,       // canonical 3 x 3 code with liberties (pattern3x3.h)
  Capture,          // kind * 3 + size: kind 0 captures, 1 so saves an own string in atari,
                    // 2 takes the last stone played; size 0 one stone, 1 two or three, 2 more
  EscapeAtari,      // own string in atari extended to 0: two liberties, 1: three or more,
                    // 2: two but then taken in a ladder
  Atari,            // kind * 3 + size of the strings: kind 0 puts opponent strings in atari,
                    // 1 the string of the last move, 2 one that is then taken in a ladder
  SelfAtari,        // 0 the new stone alone has one liberty, 1 a larger string has
  Extends,          // 0 joins one own string, 1 connects two or more
  EdgeDistance,     // 0..4: lines from the edge (0 = first line); absent beyond
  LastDistance,     // d = dx + dy + max(dx, dy) to the last move: 2..16, 17 for farther
  SecondDistance,   // the same to the move before it
  Pass,             // the pass: 0 after a stone, 1 after a pass
  LargePattern,     // hash of the largest known diamond pattern around the point
  Liberties,        // liberties of the stone's string after the move: 1..5, 6 for more
  Nearest,          // distances to the nearest own and opponent stone (features.cpp)
  ContactPattern,   // next to the last move: the 3 x 3 code with that stone marked
  SecondContact,    // the same for the move before the last
  ResponseDiamond,  // the last move within distance 2: the diamond of radius 2, it marked
};
inline constexpr int kFeatureGroups = 16;
inline constexpr uint64_t kNoValue = ~uint64_t{0};

// The group's name in model files and tables.
std::string_view featureGroupName(FeatureGroup g);
inline std::string_view featureGroupName(int g) {
  return featureGroupName(static_cast<FeatureGroup>(g));
}

// One candidate's values, kNoValue where the group does not apply.
struct MoveFeatures {
  std::array<uint64_t, kFeatureGroups> value;
  MoveFeatures() { value.fill(kNoValue); }
  uint64_t& operator[](FeatureGroup g) { return value[static_cast<int>(g)]; }
  uint64_t operator[](FeatureGroup g) const { return value[static_cast<int>(g)]; }
  bool operator==(const MoveFeatures&) const = default;
};

}  // namespace wb
