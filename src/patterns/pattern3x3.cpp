/*
 * Packs the surroundings of a point into an integer and folds its rotations and reflections onto
 * one code. The symmetries are worked out once on coordinate offsets and stored in byte-indexed
 * tables, so transforming a code takes three lookups. The canonical functions try the eight
 * symmetries and keep the smallest result.
 */
#include "patterns/pattern3x3.h"

#include <algorithm>

namespace wb {
namespace {

constexpr int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kAdjacent[4] = {1, 3, 4, 6};  // neighbour number of north, west, east, south

int neighbourAt(int dx, int dy) {
  for (int k = 0; k < 8; k++)
    if (kDx[k] == dx && kDy[k] == dy) return k;
  return -1;
}

// Where symmetry s sends neighbour k.
int mapped(int s, int k) {
  // Flips come before the swap, and this order defines what each s means. Symmetry 1 sends
  // neighbour 0 at (-1, -1) to (1, -1), which is neighbour 2.
  int x = kDx[k], y = kDy[k];
  if (s & 1) x = -x;
  if (s & 2) y = -y;
  if (s & 4) std::swap(x, y);
  return neighbourAt(x, y);
}

// Per symmetry, byte-wise lookup tables: the colour bytes (neighbours 0-3 and 4-7) and
// the liberty byte each spread to their new places.
struct Tables {
  uint16_t colourLow[8][256];
  uint16_t colourHigh[8][256];
  uint8_t liberty[8][256];

  Tables() {
    for (int s = 0; s < 8; s++) {
      for (int v = 0; v < 256; v++) {
        uint16_t low = 0, high = 0;
        uint8_t lib = 0;
        for (int j = 0; j < 4; j++) {
          const int part = (v >> (2 * j)) & 3;
          low |= static_cast<uint16_t>(part << (2 * mapped(s, j)));
          high |= static_cast<uint16_t>(part << (2 * mapped(s, j + 4)));
          // Adjacent points map to adjacent points, so the search always finds a liberty slot.
          // Under symmetry 1 the west count moves from slot 1 to slot 2, east.
          const int to = mapped(s, kAdjacent[j]);
          const int m = static_cast<int>(std::find(kAdjacent, kAdjacent + 4, to) - kAdjacent);
          lib |= static_cast<uint8_t>(part << (2 * m));
        }
        colourLow[s][v] = low;
        colourHigh[s][v] = high;
        liberty[s][v] = lib;
      }
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

uint32_t rawPatternCode(const Neighbourhood& n) {
  uint32_t code = 0;
  for (int k = 0; k < 8; k++) code |= static_cast<uint32_t>(n.colours[k] & 3) << (2 * k);
  for (int m = 0; m < 4; m++) {
    // A lone own stone to the north with five liberties gives colour bits 0x4 and a clamped count
    // of 3 at bit 16: code 0x30004.
    const uint8_t c = n.colours[kAdjacent[m]];
    const uint32_t lib =
        (c == kOwn || c == kOpponent) ? std::clamp<uint8_t>(n.liberties[m], 1, 3) : 0;
    code |= lib << (16 + 2 * m);
  }
  return code;
}

uint32_t transformPatternCode(uint32_t raw, int s) {
  const Tables& t = tables();
  return t.colourLow[s][raw & 255] | t.colourHigh[s][(raw >> 8) & 255] |
         static_cast<uint32_t>(t.liberty[s][(raw >> 16) & 255]) << 16;
}

uint32_t canonicalPatternCode(uint32_t raw) {
  uint32_t best = raw;
  for (int s = 1; s < 8; s++) best = std::min(best, transformPatternCode(raw, s));
  return best;
}

uint32_t canonicalMarkedCode(uint32_t raw, int k) {
  // The mark sits above the pattern bits and so dominates the comparison: a marked corner always
  // ends at place 0, an adjacent point at place 1. The pattern decides only among symmetries that
  // agree on that place.
  uint32_t best = ~uint32_t{0};
  for (int s = 0; s < 8; s++)
    best = std::min(best, transformPatternCode(raw, s) | static_cast<uint32_t>(mapped(s, k)) << 24);
  return best;
}

Neighbourhood neighbourhoodOfCode(uint32_t raw) {
  Neighbourhood n;
  for (int k = 0; k < 8; k++) n.colours[k] = (raw >> (2 * k)) & 3;
  for (int m = 0; m < 4; m++) n.liberties[m] = (raw >> (16 + 2 * m)) & 3;
  return n;
}

}  // namespace wb
