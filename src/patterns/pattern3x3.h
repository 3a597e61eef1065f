#pragma once
#include <array>
#include <cstdint>

namespace wb {

// The 3 x 3 neighbourhood of an empty point, seen from the side to move.
//
// Neighbours are numbered in reading order around the centre:
//   0 1 2
//   3 . 4
//   5 6 7
// `colours[k]` is kEmpty, kOwn (the mover's stone), kOpponent or kOffBoard. The four
// adjacent points 1, 3, 4, 6 (north, west, east, south) also carry the liberty count of
// the string on them, `liberties[m]` for m = 0..3 in that order: 1, 2 or 3 for three
// or more; 0 where the point holds no stone.
enum PatternColour : uint8_t { kEmpty = 0, kOwn = 1, kOpponent = 2, kOffBoard = 3 };

struct Neighbourhood {
  std::array<uint8_t, 8> colours{};
  std::array<uint8_t, 4> liberties{};
};

// Bits 2k..2k+1 hold colours[k], bits 16 + 2m.. hold liberties[m] (clamped to 0..3, and
// 0 on points without a stone).
uint32_t rawPatternCode(const Neighbourhood& n);
// The code of the same neighbourhood rotated or reflected by symmetry s (0..7; 0 is the
// identity).
uint32_t transformPatternCode(uint32_t raw, int s);
// The smallest code among the eight rotations and reflections: equal for every
// symmetric copy of a neighbourhood, different for neighbourhoods that are not copies.
uint32_t canonicalPatternCode(uint32_t raw);
inline uint32_t pattern3x3Code(const Neighbourhood& n) {
  return canonicalPatternCode(rawPatternCode(n));
}

// The code of a neighbourhood with one neighbour k (0..7) marked, folded over the
// symmetries with the mark moving along: raw code in the low 24 bits, the mark's place
// above.
uint32_t canonicalMarkedCode(uint32_t raw, int k);

// The neighbourhood a code stands for (the inverse of rawPatternCode).
Neighbourhood neighbourhoodOfCode(uint32_t raw);

}  // namespace wb
