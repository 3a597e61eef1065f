#pragma once
#include <string>
#include <vector>

namespace wb {

// The standard handicap points of a board of `size` (9, 13 or 19) for `count` stones
// (2 to 9), as vertices ("D4"), in the order they are placed: the star points on the
// third line of 9 x 9 and the fourth of the larger boards, the two opposite corners
// first, then the other two, then the side points and the centre (the centre joins
// every odd count from 5 on). Empty for a size or a count without a standard placement.
std::vector<std::string> standardHandicap(int size, int count);

// The most stones standardHandicap places on any board it knows.
inline constexpr int kMaxStandardHandicap = 9;

}  // namespace wb
