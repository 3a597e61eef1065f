/*
 * Finds the strings of one colour that stay alive without any answer from their owner, and the
 * regions that belong to them. It numbers the strings, flood-fills the regions between them and
 * records which regions are vital to which strings. Strings and regions are then struck out in
 * turn until a pass changes nothing, and the survivors are marked on the result.
 */
#include "play/benson.h"

#include <algorithm>
#include <vector>

namespace wb {

PassAlive passAlive(const GoBoard& board, int color) {
  PassAlive result;
  const int n = board.size();
  // Strings by their head; regions by flood fill over the points not of `color`.
  std::vector<int> heads;
  // Entries are meaningful only at string heads, so lookups go through stringOf first.
  std::array<int, GoBoard::kPoints> stringIndex{};
  std::array<int, GoBoard::kPoints> regionIndex;
  regionIndex.fill(-1);
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      if (board.at(pt) == color && board.stringOf(pt) == pt) {
        stringIndex[pt] = static_cast<int>(heads.size());
        heads.push_back(pt);
      }
    }
  struct Region {
    std::vector<int> points;
    std::vector<int> strings;  // indices of the strings beside it
    bool alive = true;
  };
  std::vector<Region> regions;
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int start = GoBoard::point(a, b);
      if (board.at(start) == color || regionIndex[start] >= 0) continue;
      const int id = static_cast<int>(regions.size());
      Region& r = regions.emplace_back();
      regionIndex[start] = id;
      r.points.push_back(start);
      // The list doubles as the flood-fill queue and grows during the loop, which is why it is
      // walked by index. Points are numbered when queued, so none enters twice.
      for (size_t i = 0; i < r.points.size(); i++) {
        const int p = r.points[i];
        for (int d : GoBoard::kNeighbourOffsets) {
          const int q = p + d;
          const uint8_t c = board.at(q);
          if (c == GoBoard::kBorder) continue;
          if (c == color) {
            const int s = stringIndex[board.stringOf(q)];
            // A string can touch a region at many points but is listed once; duplicates would
            // count the region twice towards the two it needs.
            if (std::find(r.strings.begin(), r.strings.end(), s) == r.strings.end())
              r.strings.push_back(s);
          } else if (regionIndex[q] < 0) {
            regionIndex[q] = id;
            r.points.push_back(q);
          }
        }
      }
    }
  // vital[r] lists the strings region r is vital to: each empty point of r is a liberty.
  auto isLibertyOf = [&](int pt, int s) {
    for (int d : GoBoard::kNeighbourOffsets) {
      const int q = pt + d;
      if (board.at(q) == color && board.stringOf(q) == heads[s]) return true;
    }
    return false;
  };
  // Vitality depends only on the board, so it is computed once; the loop below changes just the
  // alive flags.
  std::vector<std::vector<int>> vitalTo(regions.size());
  for (size_t r = 0; r < regions.size(); r++)
    for (int s : regions[r].strings) {
      bool vital = true;
      // Opposing stones in the region are passed over; a single empty point that does not touch
      // the string is enough to deny vitality.
      for (int p : regions[r].points)
        if (board.at(p) == EMPTY && !isLibertyOf(p, s)) {
          vital = false;
          break;
        }
      if (vital) vitalTo[r].push_back(s);
    }
  std::vector<bool> stringAlive(heads.size(), true);
  for (bool changed = true; changed;) {
    changed = false;
    // Counts are rebuilt each pass because dropped regions no longer support anyone. A string with
    // two one-point eyes counts 2 and stays; with one eye it counts 1 and falls, taking every
    // region it touches with it, which may bring down its neighbours in the next pass. Each repeat
    // follows at least one removal, so the loop ends.
    std::vector<int> vitalCount(heads.size(), 0);
    for (size_t r = 0; r < regions.size(); r++)
      if (regions[r].alive)
        for (int s : vitalTo[r]) vitalCount[s]++;
    for (size_t s = 0; s < heads.size(); s++)
      if (stringAlive[s] && vitalCount[s] < 2) {
        stringAlive[s] = false;
        changed = true;
      }
    for (Region& r : regions) {
      if (!r.alive) continue;
      for (int s : r.strings)
        if (!stringAlive[s]) {
          r.alive = false;
          changed = true;
          break;
        }
    }
  }
  for (size_t s = 0; s < heads.size(); s++)
    if (stringAlive[s]) board.forEachStone(heads[s], [&](int p) { result.stone[p] = true; });
  for (size_t r = 0; r < regions.size(); r++) {
    // Surviving is not enough: on an empty board the single region touches no string and is never
    // dropped, yet it is vital to none and stays unmarked.
    bool vitalToAlive = false;
    for (int s : vitalTo[r]) vitalToAlive |= stringAlive[s];
    if (regions[r].alive && vitalToAlive)
      for (int p : regions[r].points) result.vitalRegion[p] = true;
  }
  return result;
}

}  // namespace wb
