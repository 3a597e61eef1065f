/*
 * Moves decision trees between the heap array `tree`, its copy `treein`, the record list `tRR` and
 * trees stored on disk, and measures them against the bit table. Slot h has its children at 2h+1
 * and 2h+2 and an empty slot holds 0; parents thus precede their children, and several ascending
 * loops rely on it. TreeStore is the shared state: a path must be in dlput and puti before its
 * rows are counted, and a classification reads whatever treein holds at that moment. The
 * stored-tree functions read into local copies first, so a failed read returns before the store
 * changes.
 */
#include "trees/tree_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bittable/table_listing.h"
#include "trees/node_numbers.h"
#include "trees/tree_records.h"

namespace wb {

namespace {

bool isLeaf(int32_t v) { return v == node::kYes || v == node::kNo; }

// Levels 0..NLEV-1 clipped to the levels the 1024 slots hold.
int32_t levelsInSlots(int32_t NLEV) { return std::clamp(NLEV, 0, 10); }

}  // namespace

// The literals are joined by AND, and a row drops out at its first failing one. With puti = {3,
// -5} a row needs a non-zero cell in column 3 and a zero in column 5. A dlput of 0 sets no
// condition, so every used row counts. Passing rows are split by column 0, so t equals t0 + t1.
PathRows countPathRows(const BitTable& dt, const TreeStore& s) {
  PathRows rows;
  const int32_t n = dt.usedRows();
  const int32_t literals = std::clamp(s.dlput, 0, kPathMax);
  const int32_t cols = dt.usedCols();
  for (int32_t r = 0; r < n; r++) {
    bool pass = true;
    for (int32_t k = 0; k < literals && pass; k++) {
      const int32_t lit = s.puti[k];
      const int32_t c = std::abs(lit);
      const uint8_t cell = c < cols ? dt.at(r, c) : 0;
      pass = lit >= 0 ? cell != 0 : cell == 0;
    }
    if (!pass) continue;
    rows.t++;
    if (dt.at(r, 0) != 0)
      rows.t1++;
    else
      rows.t0++;
  }
  return rows;
}

void copyTreeToTreein(TreeStore& s, int32_t rootNom) {
  for (int32_t i = 0; i < NBRANC; i++) {
    // The sum is taken in 64 bits so that a large rootNom cannot overflow before the range test.
    const int64_t from = int64_t{i} + rootNom;
    s.treein[i] = from >= 0 && from < NBRANC ? s.tree[from] : node::kNone;
  }
  // Ascending order makes the clearing cascade: a slot emptied here is met later as empty and
  // empties its own children, so nothing survives below a leaf.
  for (int32_t i = 0; 2 * i + 2 < NBRANC; i++) {
    const int16_t v = s.treein[i];
    if (v == node::kNone || isLeaf(v)) {
      s.treein[2 * i + 1] = node::kNone;
      s.treein[2 * i + 2] = node::kNone;
    }
  }
}

int32_t treeinAnswer(const TreeStore& s, const BitTable& dt, int32_t r) {
  // A row outside the table reads as all zeros.
  if (r < 0 || r >= dt.rowCapacity()) return heapTreeAnswer(s.treein, nullptr, 0, dt.RAZz);
  return heapTreeAnswer(s.treein, dt.row(r), dt.stride(), dt.RAZz);
}

void classifyRows(const TreeStore& s, const BitTable& dt, TreeStats& stats) {
  const int32_t n = dt.usedRows();
  int32_t differ = 0;
  // Column 0 is the expected answer; any non-zero cell there means 1.
  for (int32_t r = 0; r < n; r++)
    if (treeinAnswer(s, dt, r) != (dt.at(r, 0) != 0 ? 1 : 0)) differ++;
  stats.D0 = differ;
  stats.D1 = dt.nra - differ;
}

// Levels run top down, so a parent's record exists before its children look it up. Level L covers
// slots 2^L-1 to 2^(L+1)-2, for example 3 to 6 for L = 2. A slot whose parent is empty still gets
// a record, with Up at kNoRecord.
int32_t treeinToRecords(TreeStore& s, int32_t NLEV) {
  s.kTR = 0;
  // Slot 0 skips the Up assignment in the loop, so its link is reset here.
  s.tRR[0].Up = kNoRecord;
  const int32_t levels = levelsInSlots(NLEV);
  for (int32_t L = 0; L < levels; L++) {
    for (int32_t j = kPow2[L] - 1; j < 2 * kPow2[L] - 1 && j < NBRANC; j++) {
      if (s.treein[j] == node::kNone) continue;
      const uint32_t parentSlot = static_cast<uint32_t>((j - 1) / 2);
      int32_t up = kNoRecord;
      for (int32_t i = 0; i < s.kTR; i++)
        if (s.tRR[i].nomTR[0] == parentSlot) {
          up = i;
          break;
        }
      TreeRecord& rec = s.tRR[s.kTR];
      if (j > 0) rec.Up = up;
      rec.ikTR = s.kTR;
      rec.nomTR[0] = static_cast<uint32_t>(j);
      rec.velTR = s.treein[j];
      s.kTR++;
    }
  }
  return s.kTR;
}

std::string mamNodeText(const TreeStore& s, int32_t row) {
  std::string text;
  if (row < 0 || row >= kMaMSize) return text;
  const int32_t sources = std::clamp(s.RAZz0, 1, kMaMSize);
  bool inRun = false;
  for (int32_t k = 1; k < sources; k++) {
    if (s.MaM[row][k] == 0) {
      // A zero ends the run, so the next non-zero entry writes its column number again.
      inRun = false;
      continue;
    }
    if (!inRun) text += std::to_string(k);
    text += '^';
    inRun = true;
  }
  return text;
}

void recordsToWindow(TreeStore& s, int32_t rootNom, bool nodeTexts) {
  s.nodeCount.fill(0);
  for (int32_t h = 0; h < NBRANC - 1; h++) {
    s.treein[h] = node::kNone;
    s.nodeText[h].fill('\0');
  }
  const std::array<NodeNumber, NBRANC> num = windowNumbers(rootNom);
  // The records by the low word of their number, each word's first record first: one
  // sort and a search per slot, where a scan of the records per slot costs slots times
  // records.
  const int32_t n = s.recordCount();
  std::vector<std::pair<uint32_t, int32_t>> byLow(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; i++) byLow[static_cast<size_t>(i)] = {s.tRR[i].nomTR[0], i};
  std::sort(byLow.begin(), byLow.end());
  for (int32_t h = 0; h < NBRANC; h++) {
    // Index 0 is the smallest second member, so the search lands on the lowest record index among
    // equal numbers.
    const auto at = std::lower_bound(byLow.begin(), byLow.end(), std::pair{num[h][0], int32_t{0}});
    if (at == byLow.end() || at->first != num[h][0]) continue;
    const int32_t i = at->second;
    const TreeRecord& rec = s.tRR[i];
    s.treein[h] = static_cast<int16_t>(rec.velTR);
    s.nodeCount[h] = rec.Nrat;
    if (nodeTexts && rec.velTR >= 1 && rec.velTR <= 12) {
      const std::string text = mamNodeText(s, rec.velTR);
      auto& cell = s.nodeText[h];
      cell.fill('\0');
      // Copying at most cell.size() - 1 characters keeps a closing zero from the fill; longer text
      // is cut.
      std::copy_n(text.begin(), std::min<size_t>(text.size(), cell.size() - 1), cell.begin());
    }
  }
}

// Literals are stored from the node up to the root. Take a root in slot 0 testing column 3, its
// child in slot 1 testing column 5, and k as the record of slot 4: 4 is even and gives +5, then 1
// is odd and gives -3, so puti = {5, -3} and 2 is returned. Steps are still counted once puti is
// full.
int32_t recordViewPath(TreeStore& s, int32_t k) {
  s.dlput = 0;
  if (k < 0 || k >= NBRANC) return 0;
  int32_t steps = 0;
  int32_t node = k;
  // The cap ends the walk when the Up links form a cycle.
  while (steps < 20000) {
    const int32_t up = s.tRR[node].Up;
    if (up < 0 || up >= NBRANC) break;
    // Widened first because the absolute value of INT32_MIN does not fit in 32 bits.
    const int64_t column = std::abs(int64_t{s.tRR[up].velTR});
    const bool odd = (s.tRR[node].nomTR[0] & 1u) != 0;
    if (s.dlput < kPathMax) s.puti[s.dlput++] = static_cast<int16_t>(odd ? -column : column);
    steps++;
    node = up;
  }
  return steps;
}

void clearRecordList(TreeStore& s) {
  s.kTRt = 0;
  s.kTR = 0;
  s.tRR[0].velTR = 0;
  s.tRR[0].nomTR[0] = 0;
}

void recordStatistics(TreeStore& s, int32_t RAZz, TreeStats& stats) {
  const int32_t cols = BitTable::clampCols(RAZz);
  for (int32_t c = 1; c < cols; c++) s.colUsed[c] = 0;
  const int32_t n = s.recordCount();
  stats.N100 = s.kTRt;
  stats.iLm = 0;
  for (int32_t i = 0; i < n; i++) {
    const TreeRecord& rec = s.tRR[i];
    // N100 starts at kTRt and loses one per leaf: 7 records with 4 leaves give N100 = 3 and Nddd =
    // 4.
    if (isLeaf(rec.velTR)) stats.N100--;
    stats.iLm = std::max<int32_t>(stats.iLm, rec.iLev);
    if (rec.velTR >= 1 && rec.velTR < cols) s.colUsed[rec.velTR] = 1;
  }
  stats.Nddd = s.kTRt - stats.N100;
  int32_t used = 0;
  for (int32_t c = 1; c < cols; c++) used += s.colUsed[c] != 0;
  // With RAZz = 6 and only columns 2 and 4 tested, nU is 6 - 1 - 2 = 3.
  stats.nU = RAZz - 1 - used;

  stats.N12 = 0;
  for (int32_t a = 0; a < n; a++) {
    // A leaf, or any code of size 10000 or more (INT32_MIN included), has no children
    // to compare.
    if (std::abs(int64_t{s.tRR[a].velTR}) >= 10000) continue;
    const NodeNumber c0 = child0(s.tRR[a].nomTR);
    const NodeNumber c1 = child1(s.tRR[a].nomTR);
    int32_t x = kNoRecord, y = kNoRecord;
    // The search starts at the record itself, so a child listed before its parent is not found and
    // that pair is not counted.
    for (int32_t m = a; m < n && (x == kNoRecord || y == kNoRecord); m++) {
      if (x == kNoRecord && equal(s.tRR[m].nomTR, c0)) x = m;
      if (y == kNoRecord && equal(s.tRR[m].nomTR, c1)) y = m;
    }
    if (x != kNoRecord && y != kNoRecord && s.tRR[x].velTR == s.tRR[y].velTR) stats.N12++;
  }
}

FileStatus readRecordFiles(TreeStore& s, int32_t RAZz, TreeStats& stats, const RecordPaths& paths) {
  if (FileStatus st = readRecordList(s, paths); !st) return st;
  s.kTR = std::max(s.kTRt - 1, 0);
  recordStatistics(s, RAZz, stats);
  return {};
}

void countInner(const TreeStore& s, TreeStats& stats) {
  stats.innerCountPrev = stats.innerCount;
  stats.innerNoLeafPrev = stats.innerNoLeaf;
  stats.innerCount = 0;
  stats.innerNoLeaf = 0;
  for (int32_t i = 0; 2 * i + 2 < NBRANC; i++) {
    const int16_t v = s.tree[i];
    if (v == node::kNone || isLeaf(v) || v == node::kPending) continue;
    stats.innerCount++;
    // Empty and pending children are not leaves, so a node with two empty children raises
    // innerNoLeaf too.
    if (!isLeaf(s.tree[2 * i + 1]) && !isLeaf(s.tree[2 * i + 2])) stats.innerNoLeaf++;
  }
}

// Children are cleared before their turn comes, so of the visited slots only slot 0 can end up
// non-empty: it keeps a leaf and turns any other non-zero value into NO. NLEV = 3 gives end = 7:
// slots 0 to 6 are visited, slots 1 to 14 are cleared and 6 is returned.
int32_t sweepTree(TreeStore& s, int32_t NLEV, bool pending) {
  const int32_t levels = std::clamp(NLEV, 1, 11);
  if (pending) {
    const int32_t fill = std::min(kPow2[levels - 1], NBRANC);
    for (int32_t h = 0; h < fill; h++) {
      s.tree[h] = node::kPending;
      s.nodeCount[h] = 0;
    }
  }
  auto clearChildren = [&s](int32_t n) {
    if (2 * n + 1 < NBRANC) s.tree[2 * n + 1] = node::kNone;
    if (2 * n + 2 < NBRANC) s.tree[2 * n + 2] = node::kNone;
  };
  int32_t last = 0;
  const int32_t end = std::min(2 * kPow2[levels - 1] - 1, NBRANC);
  for (int32_t n = 0; n < end; n++) {
    const int16_t v = s.tree[n];
    if (v != node::kNone && !isLeaf(v)) {
      s.nodeCount[n] = 0;
      s.tree[n] = node::kNo;
    }
    clearChildren(n);
    last = n;
  }
  return last;
}

PathRows slotRows(TreeStore& s, const BitTable& dt, int32_t n) {
  // The path must be written first, because countPathRows takes its literals from s.
  slotPath(s, n);
  return countPathRows(dt, s);
}

FileStatus showStoredTree(TreeStore& s, int32_t intre, int32_t& Lintre, std::string_view folder) {
  HeapTree tree{};
  int32_t L = Lintre;
  if (FileStatus st = readTreeLevels(tree, L, intre, folder); !st) return st;
  s.tree = tree;
  s.treein.fill(node::kNone);
  s.nodeCount.fill(0);
  Lintre = L;
  return {};
}

int32_t testStoredTrees(TreeStore& s, BitTable& dt, int32_t rootNom, int32_t& NumTr,
                        int32_t& Lintre, TreeStats& stats, FileStatus* status,
                        std::string_view folder) {
  auto fail = [status](FileStatus st) {
    if (status) *status = std::move(st);
    return 0;
  };
  if (status) *status = {};
  int32_t count = 0;
  if (FileStatus st = readTreeCount(count, folder); !st) return fail(st);
  // Each tree is read over the working tree as it will stand when its turn comes:
  // slots past 2^L keep what the earlier trees left there.
  struct Stored {
    HeapTree tree;
    int32_t L;
  };
  std::vector<Stored> trees;
  HeapTree current = s.tree;
  int32_t L = Lintre;
  for (int32_t i = 0; i < count; i++) {
    if (FileStatus st = readTreeLevels(current, L, i, folder); !st) return fail(st);
    trees.push_back({current, L});
  }
  NumTr = count;
  for (const Stored& t : trees) {
    s.tree = t.tree;
    Lintre = t.L;
    copyTreeToTreein(s, rootNom);
    classifyRows(s, dt, stats);
    // Raised after the classification, so each tree sees one column more than the one before: from
    // RAZz = 20, three trees run with 20, 21 and 22 and leave 23, capacity allowing. D0 and D1 end
    // up as those of the last tree.
    if (dt.RAZz < BitTable::kMaxCols) setColumnCount(dt, dt.RAZz + 1);
  }
  return count;
}

}  // namespace wb
