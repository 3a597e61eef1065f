/*
 * Keeps, for every board point, hashes of the diamonds of stones around it, one per radius,
 * symmetry and side to move, and looks them up among known patterns. The constructor fixes offsets
 * and keys, reset lays down the off-board frame, and update then toggles only the points that
 * changed. Queries read these stored hashes, so update must follow a board change before valueAt
 * is asked about the new position.
 */
#include "patterns/large_patterns.h"

#include <algorithm>
#include <cstdlib>

#include "patterns/move_features.h"
#include "play/splitmix.h"

namespace wb {
namespace {

constexpr uint8_t kOff = 255;

}  // namespace

LargePatterns::LargePatterns(std::vector<int> radii) : radii_(std::move(radii)) {
  if (radii_.size() > kMaxRadii) radii_.resize(kMaxRadii);
  // The last radius is taken as the largest, so `radii` must be in ascending order.
  const int reach = radii_.empty() ? 0 : radii_.back();
  for (int dy = -reach; dy <= reach; dy++)
    for (int dx = -reach; dx <= reach; dx++) {
      const int d = std::abs(dx) + std::abs(dy);
      if (d == 0 || d > reach) continue;
      offsets_.push_back({dx, dy, d, {}});
    }
  auto find = [&](int dx, int dy) {
    for (size_t i = 0; i < offsets_.size(); i++)
      if (offsets_[i].dx == dx && offsets_[i].dy == dy) return static_cast<int>(i);
    return -1;
  };
  for (Offset& o : offsets_)
    for (int s = 0; s < 8; s++) {
      int x = o.dx, y = o.dy;
      if (s & 1) x = -x;
      if (s & 2) y = -y;
      if (s & 4) std::swap(x, y);
      // A diamond maps onto itself under all eight symmetries, so find always succeeds here.
      o.image[s] = find(x, y);
    }
  // A fixed seed gives the same keys in every run, so pattern values from one run match those of
  // another.
  uint64_t seed = 0x5eed0f1a29e5ull;
  keys_.resize(offsets_.size() * 4);
  for (uint64_t& k : keys_) k = splitmix64(seed);
  for (size_t i = 0; i < offsets_.size(); i++) keys_[i * 4] = 0;  // empty points add nothing
  hashes_.assign(static_cast<size_t>(19) * 19 * 2 * 8 * kMaxRadii, 0);
}

// Adds (or removes: the same) the point (a, b) in state `state` (1 Black, 2 White, 3
// off board) to every diamond that holds it.
void LargePatterns::toggle(int a, int b, int state) {
  for (const Offset& o : offsets_) {
    const int ca = a - o.dx, cb = b - o.dy;  // the centre that sees (a, b) at offset o
    if (ca < 0 || cb < 0 || ca >= size_ || cb >= size_) continue;
    for (int view = 0; view < 2; view++) {
      // View 0: Black moves, so Black is own (1); view 1 swaps the two.
      const int st = state == 3 ? 3 : (view == 0 ? state : 3 - state);
      for (int s = 0; s < 8; s++) {
        // Using the key of the image offset makes hash `s` that of the diamond turned by symmetry
        // `s`.
        const uint64_t k = keys_[static_cast<size_t>(o.image[s]) * 4 + st];
        for (size_t r = 0; r < radii_.size(); r++)
          if (o.distance <= radii_[r]) hashes_[slot(ca, cb, view, s, static_cast<int>(r))] ^= k;
      }
    }
  }
}

void LargePatterns::reset(const GoBoard& board) {
  // Must be set before update is called, which would otherwise see a size mismatch and call reset
  // again without end.
  size_ = board.size();
  std::fill(hashes_.begin(), hashes_.end(), 0);
  colours_.assign(19 * 19, EMPTY);
  const int reach = radii_.empty() ? 0 : radii_.back();
  // The frame is `reach` points wide, as far as a diamond centred on the edge can look out. It is
  // toggled once here and left alone by update.
  for (int a = -reach; a < size_ + reach; a++)
    for (int b = -reach; b < size_ + reach; b++)
      if (a < 0 || b < 0 || a >= size_ || b >= size_) toggle(a, b, 3);
  update(board);
}

void LargePatterns::update(const GoBoard& board) {
  if (board.size() != size_) {
    reset(board);
    return;
  }
  for (int a = 0; a < size_; a++)
    for (int b = 0; b < size_; b++) {
      const uint8_t now = board.at(a, b);
      uint8_t& seen = colours_[a * 19 + b];
      if (now == seen) continue;
      // XOR undoes itself: a black stone replaced by a white one is toggled out as 1, then in as
      // 2.
      if (seen != EMPTY) toggle(a, b, seen == BLACK ? 1 : 2);
      if (now != EMPTY) toggle(a, b, now == BLACK ? 1 : 2);
      seen = now;
    }
}

uint64_t LargePatterns::hashAt(int pt, int mover, int i) const {
  const int a = GoBoard::column(pt), b = GoBoard::row(pt);
  const int view = mover == BLACK ? 0 : 1;
  uint64_t best = ~uint64_t{0};
  // Symmetric positions hold the same eight hashes in another order, so their minimum is equal for
  // all of them.
  for (int s = 0; s < 8; s++) best = std::min(best, hashes_[slot(a, b, view, s, i)]);
  // The radius is part of the pattern: equal colours in diamonds of two sizes differ.
  uint64_t h = best ^ (static_cast<uint64_t>(radii_[i]) * 0x9e3779b97f4a7c15ull);
  h = (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  // kNoValue stays reserved for "no pattern", so a hash that happens to equal it moves down by
  // one.
  return h == kNoValue ? h - 1 : h;
}

uint64_t LargePatterns::valueAt(int pt, int mover) const {
  if (!known) return kNoValue;
  // Largest diamond first: with radii 2, 3 and 4, a known pattern of radius 4 hides those of 3 and
  // 2.
  for (int i = static_cast<int>(radii_.size()) - 1; i >= 0; i--) {
    const uint64_t h = hashAt(pt, mover, i);
    if (known->count(h)) return h;
  }
  return kNoValue;
}

}  // namespace wb
