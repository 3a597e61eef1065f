#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "play/go_board.h"

namespace wb {

// Hashes of the diamond-shaped neighbourhoods (points within Manhattan distance r) of
// every point of a board, seen by either side to move and folded over the eight
// rotations and reflections. Each diamond is the colours of its points (empty, own,
// opponent, off the board), the centre left out. The hashes follow the board move by
// move: only the diamonds around stones that came or went change.
class LargePatterns {
 public:
  static constexpr int kMaxRadius = 8;

  // Precondition: radii increasing, each in 2..kMaxRadius; at most kMaxRadii of them.
  static constexpr int kMaxRadii = 6;
  explicit LargePatterns(std::vector<int> radii);

  // Starts from the board's stones.
  void reset(const GoBoard& board);
  // Catches up with the board after moves (any stones added or taken since).
  void update(const GoBoard& board);

  const std::vector<int>& radii() const { return radii_; }
  // The canonical hash of the diamond of radius radii()[i] around `pt`, for `mover`.
  uint64_t hashAt(int pt, int mover, int i) const;
  // The hash of the largest diamond around `pt` that `known` holds; kNoValue without one.
  uint64_t valueAt(int pt, int mover) const;
  // Hashes the value lookup accepts (the model's large-pattern values).
  const std::unordered_set<uint64_t>* known = nullptr;

 private:
  struct Offset {
    int dx, dy, distance;
    int image[8];  // index of the offset each symmetry sends it to
  };
  void toggle(int a, int b, int state);

  std::vector<int> radii_;
  std::vector<Offset> offsets_;
  int size_ = 0;
  std::vector<uint8_t> colours_;  // the board as last seen, [a * 19 + b]
  // [point][view][symmetry][radius index]; view 0 when Black moves.
  std::vector<uint64_t> hashes_;
  std::vector<uint64_t> keys_;  // [offset][state], state 1 own, 2 opponent, 3 off board
  size_t slot(int a, int b, int view, int s, int r) const {
    return (((static_cast<size_t>(a) * 19 + b) * 2 + view) * 8 + s) * kMaxRadii + r;
  }
};

}  // namespace wb
