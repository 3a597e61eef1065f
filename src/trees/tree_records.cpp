/*
 * Finds records by linear search over the valid part of the list, relinks them by node number, and
 * lists the column tests between a node and the root. The record path follows the Up links alone,
 * so rebuildReferences must run after numbers or order change. Both path functions overwrite the
 * same dlput and puti, with the literal nearest the node first.
 */
#include "trees/tree_records.h"

#include <cstdlib>

namespace wb {

int32_t findRecord(const TreeStore& s, const NodeNumber& number) {
  const int32_t n = s.recordCount();
  for (int32_t i = 0; i < n; i++)
    if (equal(s.tRR[i].nomTR, number)) return i;
  return kNoRecord;
}

int32_t findRecordLow(const TreeStore& s, uint32_t low) {
  const int32_t n = s.recordCount();
  for (int32_t i = 0; i < n; i++)
    if (s.tRR[i].nomTR[0] == low) return i;
  return kNoRecord;
}

namespace {

int32_t findFrom(const TreeStore& s, int32_t first, int32_t end, const NodeNumber& number) {
  for (int32_t m = first; m < end; m++)
    if (equal(s.tRR[m].nomTR, number)) return m;
  return kNoRecord;
}

}  // namespace

void rebuildReferences(TreeStore& s) {
  const int32_t n = s.recordCount();
  for (int32_t k = 0; k < n; k++) {
    TreeRecord& rec = s.tRR[k];
    // Record 0 has an empty search range here, so its Up becomes kNoRecord and ends every path
    // that reaches it.
    rec.Up = findFrom(s, 0, k, parent(rec.nomTR));
    rec.Down0 = findFrom(s, k, n, child0(rec.nomTR));
    rec.Down1 = findFrom(s, k, n, child1(rec.nomTR));
  }
}

void recordPath(TreeStore& s, int32_t k) {
  s.dlput = 0;
  if (k < 0 || k >= NBRANC) return;
  int32_t node = k;
  // The cap protects puti and also stops the walk if Up links form a cycle.
  while (s.dlput < kPathMax) {
    const int32_t up = s.tRR[node].Up;
    if (up < 0 || up >= NBRANC) break;
    const int32_t column = s.tRR[up].velTR;
    const bool yes = (s.tRR[node].nomTR[0] & 1u) != 0;
    // Negating in 64 bits avoids overflow for the lowest int32_t.
    s.puti[s.dlput++] = static_cast<int16_t>(yes ? int64_t{column} : -int64_t{column});
    node = up;
  }
}

void slotPath(TreeStore& s, int32_t h) {
  s.dlput = 0;
  if (h < 0) return;
  auto value = [&s](int32_t slot) -> int32_t {
    return slot < NBRANC ? std::abs(static_cast<int32_t>(s.tree[slot])) : 0;
  };
  // For h = 5 this stores -|tree[2]|, then +|tree[0]|; h becomes the parent before its value is
  // read.
  while (h != 0 && s.dlput < kPathMax) {
    if (h % 2 == 1) {
      h = (h - 1) / 2;
      s.puti[s.dlput++] = static_cast<int16_t>(-value(h));
    } else {
      h = (h - 2) / 2;
      s.puti[s.dlput++] = static_cast<int16_t>(value(h));
    }
  }
}

}  // namespace wb
