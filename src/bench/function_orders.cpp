#include "bench/function_orders.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "bittable/table_exchange.h"

namespace wb {

namespace {

// Open addressing from a pair of ids to an id, emptied in O(1) by a generation stamp.
class PairTable {
 public:
  // Room for `pairs` distinct keys; forgets every key.
  void reset(size_t pairs) {
    size_t size = 16;
    while (size < 2 * pairs) size *= 2;
    if (size > keys_.size()) {
      keys_.assign(size, 0);
      values_.assign(size, 0);
      stamps_.assign(size, 0);
      stamp_ = 0;
    }
    mask_ = size - 1;
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0);
      stamp_ = 1;
    }
  }
  // The id stored for (lo, hi), or `fresh` stored for it and `added` set.
  uint32_t find(uint32_t lo, uint32_t hi, uint32_t fresh, bool& added) {
    const uint64_t key = static_cast<uint64_t>(lo) << 32 | hi;
    size_t at = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask_;
    while (stamps_[at] == stamp_) {
      if (keys_[at] == key) {
        added = false;
        return values_[at];
      }
      at = (at + 1) & mask_;
    }
    stamps_[at] = stamp_;
    keys_[at] = key;
    values_[at] = fresh;
    added = true;
    return fresh;
  }

 private:
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
  size_t mask_ = 0;
};

// f re-indexed so that levels 0, 1, ... (top down) test columns[0], columns[1], ...:
// the level-k bit is bit bits-1-k of the new index.
std::vector<uint32_t> permuted(const TruthTable& t, const std::vector<int>& columns) {
  const int n = t.bits;
  int newPos[kMaxImportBits] = {};
  for (int k = 0; k < n; k++) newPos[columns[k] - 1] = n - 1 - k;
  const int lowBits = n / 2;
  std::vector<uint32_t> low(size_t{1} << lowBits, 0), high(size_t{1} << (n - lowBits), 0);
  for (uint32_t r = 0; r < low.size(); r++)
    for (int v = 0; v < lowBits; v++)
      if (r >> v & 1) low[r] |= 1u << newPos[v];
  for (uint32_t r = 0; r < high.size(); r++)
    for (int v = lowBits; v < n; v++)
      if (r >> (v - lowBits) & 1) high[r] |= 1u << newPos[v];
  std::vector<uint32_t> out(size_t{1} << n, 0);
  const uint32_t lowMask = (1u << lowBits) - 1;
  for (uint32_t r = 0; r < out.size(); r++) out[low[r & lowMask] | high[r >> lowBits]] = t.f[r];
  return out;
}

// Reduces the leaf values `cur` of an ordered diagram of `levels` levels (the last level's
// bit lowest) bottom up. Inner nodes get the ids firstId, firstId + 1, ... as they appear,
// each announced once by add(level, lo, hi). Returns the root's id.
template <class AddNode>
uint32_t reduceBottomUp(std::vector<uint32_t> cur, int levels, uint32_t firstId, AddNode add) {
  std::vector<uint32_t> next;
  PairTable table;
  uint32_t nextId = firstId;
  for (int lev = levels - 1; lev >= 0; lev--) {
    next.resize(cur.size() / 2);
    table.reset(next.size());
    for (size_t i = 0; i < next.size(); i++) {
      const uint32_t lo = cur[2 * i], hi = cur[2 * i + 1];
      if (lo == hi) {
        next[i] = lo;
        continue;
      }
      bool added = false;
      next[i] = table.find(lo, hi, nextId, added);
      if (added) {
        add(lev, lo, hi);
        nextId++;
      }
    }
    cur.swap(next);
  }
  return cur[0];
}

std::vector<int> columnsOfBits(const std::vector<int>& vars) {
  std::vector<int> cols;
  for (int v : vars) cols.push_back(v + 1);
  return cols;
}

// A reduced ordered diagram whose adjacent levels can be exchanged in place. Node 0
// and 1 are the leaves; every inner node keeps its identity through swaps (its function
// stays, its variable and children may change), so the nodes above the two levels
// exchanged are not touched.
class SwapDiagram {
 public:
  explicit SwapDiagram(const TruthTable& t)
      : n_(t.bits), byVar_(t.bits), level_(t.bits), var_(t.bits) {
    nodes_.push_back({0, 0, -1, 1});
    nodes_.push_back({1, 1, -1, 1});
    for (int v = 0; v < n_; v++) level_[v] = var_[v] = n_ - 1 - v;  // the bench's order
    // Bottom-up from the table: level n-1 (bit 0) pairs neighbouring rows. No node is
    // free yet, so make() hands out the ids in order from 2.
    root_ = reduceBottomUp(std::vector<uint32_t>(t.f.begin(), t.f.end()), n_, 2,
                           [this](int lev, uint32_t lo, uint32_t hi) { make(var_[lev], lo, hi); });
    nodes_[root_].ref++;
  }

  int32_t size() const { return live_; }
  int32_t levelSize(int lev) {
    compact(var_[lev]);
    return static_cast<int32_t>(byVar_[var_[lev]].size());
  }
  const std::vector<int>& varsTopDown() const { return var_; }

  // Exchanges the variables of levels lev and lev + 1.
  void swap(int lev) {
    const int x = var_[lev], y = var_[lev + 1];
    compact(x);
    compact(y);
    std::vector<uint32_t> xs;
    xs.swap(byVar_[x]);
    table_.reset(xs.size() * 2 + byVar_[y].size());
    // Nodes of x that do not depend on y stay x nodes as they are, below y now.
    std::vector<uint32_t> moving;
    for (uint32_t f : xs) {
      const Node& nf = nodes_[f];
      if (nodes_[nf.lo].var != y && nodes_[nf.hi].var != y) {
        bool added = false;
        table_.find(nf.lo, nf.hi, f, added);
        byVar_[x].push_back(f);
      } else {
        moving.push_back(f);
      }
    }
    std::vector<uint32_t> freed;  // old children of the rewritten nodes, released after
    for (uint32_t f : moving) {
      const uint32_t f0 = nodes_[f].lo, f1 = nodes_[f].hi;
      auto cof = [&](uint32_t g, int side) {
        return nodes_[g].var == y ? (side ? nodes_[g].hi : nodes_[g].lo) : g;
      };
      const uint32_t g0 = mkX(x, cof(f0, 0), cof(f1, 0));
      const uint32_t g1 = mkX(x, cof(f0, 1), cof(f1, 1));
      nodes_[g0].ref++;
      nodes_[g1].ref++;
      nodes_[f].var = y;
      nodes_[f].lo = g0;
      nodes_[f].hi = g1;
      byVar_[y].push_back(f);
      freed.push_back(f0);
      freed.push_back(f1);
    }
    for (uint32_t g : freed) release(g);
    // The dead nodes leave their levels' lists before their ids may be taken again.
    for (int v : deadVars_) compact(v);
    deadVars_.clear();
    free_.insert(free_.end(), dead_.begin(), dead_.end());
    dead_.clear();
    std::swap(var_[lev], var_[lev + 1]);
    level_[x] = lev + 1;
    level_[y] = lev;
  }

 private:
  struct Node {
    uint32_t lo, hi;
    int32_t var;  // -1 for the leaves
    int32_t ref;
  };

  uint32_t make(int v, uint32_t lo, uint32_t hi) {
    uint32_t id;
    if (!free_.empty()) {
      id = free_.back();
      free_.pop_back();
      nodes_[id] = {lo, hi, v, 0};
    } else {
      id = static_cast<uint32_t>(nodes_.size());
      nodes_.push_back({lo, hi, v, 0});
    }
    nodes_[lo].ref++;
    nodes_[hi].ref++;
    byVar_[v].push_back(id);
    live_++;
    return id;
  }

  // The x node (lo, hi) of the level being rebuilt: found in the table or made.
  uint32_t mkX(int x, uint32_t lo, uint32_t hi) {
    if (lo == hi) return lo;
    bool added = false;
    const uint32_t fresh = free_.empty() ? static_cast<uint32_t>(nodes_.size()) : free_.back();
    const uint32_t id = table_.find(lo, hi, fresh, added);
    if (added) make(x, lo, hi);
    return id;
  }

  void release(uint32_t g) {
    if (--nodes_[g].ref > 0 || g <= 1) return;
    const uint32_t lo = nodes_[g].lo, hi = nodes_[g].hi;
    if (std::find(deadVars_.begin(), deadVars_.end(), nodes_[g].var) == deadVars_.end())
      deadVars_.push_back(nodes_[g].var);
    nodes_[g].var = -2;  // dead: dropped from its level's list at the end of the swap
    dead_.push_back(g);
    live_--;
    release(lo);
    release(hi);
  }

  void compact(int v) {
    std::vector<uint32_t>& list = byVar_[v];
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](uint32_t id) { return nodes_[id].var != v; }),
        list.end());
  }

  int n_;
  std::vector<Node> nodes_;
  std::vector<std::vector<uint32_t>> byVar_;  // nodes of each variable (dead ones until compacted)
  std::vector<int> level_, var_;              // variable -> level, level -> variable
  std::vector<uint32_t> free_;                // ids to take again
  std::vector<uint32_t> dead_;                // died in this swap, still listed
  std::vector<int> deadVars_;                 // their variables
  PairTable table_;
  uint32_t root_ = 0;
  int32_t live_ = 0;
};

}  // namespace

std::vector<int> benchOrder(int bits) {
  std::vector<int> cols;
  for (int c = bits; c >= 1; c--) cols.push_back(c);
  return cols;
}

bool parseTruthTable(std::string_view text, TruthTable& out, std::string& error) {
  ParsedTable parsed;
  ImportFault fault;
  if (!parseTableText(text, parsed, fault, 1 << kMaxImportBits)) {
    error = fault.message();
    return false;
  }
  const int32_t rows = parsed.rows;
  const int n = std::bit_width(static_cast<uint32_t>(rows)) - 1;
  if (!std::has_single_bit(static_cast<uint32_t>(rows)) || n < kMinImportBits ||
      n > kMaxImportBits) {
    error = std::to_string(rows) +
            " rows: a truth table has 2^n rows for n = " + std::to_string(kMinImportBits) + " to " +
            std::to_string(kMaxImportBits);
    return false;
  }
  const int32_t features = parsed.cols - 1;
  if (features != 0 && features != n) {
    error = std::to_string(features) + " bit columns: a truth table of " + std::to_string(rows) +
            " rows has " + std::to_string(n) + " (or none, its rows in index order)";
    return false;
  }
  out.bits = n;
  out.f.assign(size_t{1} << n, 0);
  if (features == 0) {
    for (int32_t r = 0; r < rows; r++) out.f[r] = parsed.cells[r] != 0;
    return true;
  }
  std::vector<int32_t> rowOf(size_t{1} << n, -1);
  for (int32_t r = 0; r < rows; r++) {
    const uint8_t* row = parsed.cells.data() + static_cast<size_t>(r) * parsed.cols;
    uint32_t index = 0;
    for (int k = 1; k <= n; k++) index |= static_cast<uint32_t>(row[k] != 0) << (k - 1);
    if (rowOf[index] >= 0) {
      error = "rows " + std::to_string(rowOf[index] + 1) + " and " + std::to_string(r + 1) +
              " have the same bits (index " + std::to_string(index) + ")";
      return false;
    }
    rowOf[index] = r;
    out.f[index] = row[0] != 0;
  }
  return true;
}

TruthTable reorderedTable(const TruthTable& t, const std::vector<int>& columns) {
  const std::vector<uint32_t> p = permuted(t, columns);
  return {t.bits, std::vector<uint8_t>(p.begin(), p.end())};
}

VariableOrder truthTableOrderSize(const TruthTable& t, const std::vector<int>& columns) {
  VariableOrder out;
  out.columns = columns;
  const int n = t.bits;
  out.levelNodes.assign(n, 0);
  reduceBottomUp(permuted(t, columns), n, 2,
                 [&out](int lev, uint32_t, uint32_t) { out.levelNodes[lev]++; });
  for (int32_t c : out.levelNodes) out.innerNodes += c;
  return out;
}

std::vector<int32_t> benchLevelCounts(const TruthTable& t) {
  const int n = t.bits;
  const VariableOrder own = truthTableOrderSize(t, benchOrder(n));
  std::vector<int32_t> counts(own.levelNodes);
  bool anyOne = false, anyZero = false;
  for (uint8_t c : t.f) (c ? anyOne : anyZero) = true;
  counts.push_back((anyOne ? 1 : 0) + (anyZero ? 1 : 0));  // the leaves
  // Levels 1 and 2 are never merged: equal halves that depend on the second bit keep
  // both copies of their diagram's top node and the root over them.
  const size_t half = t.f.size() / 2, quarter = half / 2;
  bool halvesEqual = true, dependsOnSecond = false;
  for (size_t r = 0; r < half; r++) halvesEqual &= t.f[r] == t.f[r + half];
  for (size_t r = 0; r < half; r++)
    if ((r & quarter) == 0) dependsOnSecond |= t.f[r] != t.f[r + quarter];
  if (halvesEqual && dependsOnSecond) {
    counts[0] = 1;
    counts[1] = 2;
  }
  return counts;
}

VariableOrder truthTableExactOrder(const TruthTable& t) {
  const int n = std::min(t.bits, kMaxExactBits);
  const uint32_t full = (1u << n) - 1;
  // cost[J]: fewest nodes on the bottom |J| levels holding the bits of J; top[J]: the bit
  // on the highest of them in a best arrangement. A_J (for the sets J of one size): for
  // each assignment of the other bits (packed in increasing bit order), an id of the
  // sub-function of the bits of J left, ids equal exactly when the sub-functions are.
  std::vector<int32_t> cost(size_t{1} << n, INT32_MAX);
  std::vector<int8_t> top(size_t{1} << n, -1);
  std::vector<size_t> offset(size_t{1} << n, 0);
  std::vector<uint32_t> layer(t.f.begin(), t.f.begin() + (size_t{1} << n)), nextLayer;
  cost[0] = 0;
  uint32_t nextId = 2;
  PairTable table;
  std::vector<uint32_t> sets = {0}, nextSets;
  for (int k = 0; k < n; k++) {
    // The sets of size k+1 that grow from a set of size k by a bit above all of it.
    nextSets.clear();
    size_t total = 0;
    for (uint32_t J : sets)
      for (int j = J ? std::bit_width(J) : 0; j < n; j++) {
        const uint32_t next = J | 1u << j;
        offset[next] = total;
        total += size_t{1} << (n - k - 1);
        nextSets.push_back(next);
      }
    nextLayer.resize(total);
    for (uint32_t J : sets) {
      const uint32_t* a = layer.data() + offset[J];
      const size_t entries = size_t{1} << (n - k);
      int rank = 0;  // position of bit j among the bits outside J
      for (int j = 0; j < n; j++) {
        if (J >> j & 1) continue;
        const uint32_t next = J | 1u << j;
        const bool builds = j >= (J ? static_cast<int>(std::bit_width(J)) : 0);
        uint32_t* out = builds ? nextLayer.data() + offset[next] : nullptr;
        const size_t step = size_t{1} << rank, pairs = entries / 2;
        table.reset(pairs);
        int32_t nodes = 0;
        size_t p = 0;
        for (size_t hiPart = 0; hiPart < entries; hiPart += 2 * step)
          for (size_t low = 0; low < step; low++, p++) {
            const uint32_t lo = a[hiPart + low], hi = a[hiPart + low + step];
            uint32_t id = lo;
            if (lo != hi) {
              bool added = false;
              id = table.find(lo, hi, nextId, added);
              if (added) nextId++, nodes++;
            }
            if (out) out[p] = id;
          }
        const int32_t c = cost[J] + nodes;
        if (c < cost[next] || (c == cost[next] && j > top[next])) {
          cost[next] = c;
          top[next] = static_cast<int8_t>(j);
        }
        rank++;
      }
    }
    layer.swap(nextLayer);
    sets.swap(nextSets);
  }
  std::vector<int> vars;
  for (uint32_t J = full; J; J &= ~(1u << top[J])) vars.push_back(top[J]);
  TruthTable limited{n, std::vector<uint8_t>(t.f.begin(), t.f.begin() + (size_t{1} << n))};
  const VariableOrder own = truthTableOrderSize(limited, benchOrder(n));
  if (own.innerNodes == cost[full]) return own;
  return truthTableOrderSize(limited, columnsOfBits(vars));
}

VariableOrder truthTableSiftedOrder(const TruthTable& t) {
  const int n = t.bits;
  SwapDiagram d(t);
  std::vector<int> queue(n);  // variables, the fullest level first (ties: upper level first)
  for (int lev = 0; lev < n; lev++) queue[lev] = d.varsTopDown()[lev];
  std::vector<int32_t> sizeOf(n);
  for (int lev = 0; lev < n; lev++) sizeOf[queue[lev]] = d.levelSize(lev);
  std::stable_sort(queue.begin(), queue.end(), [&](int a, int b) { return sizeOf[a] > sizeOf[b]; });
  for (int v : queue) {
    int pos = static_cast<int>(std::find(d.varsTopDown().begin(), d.varsTopDown().end(), v) -
                               d.varsTopDown().begin());
    int32_t best = d.size();
    int bestPos = pos;
    auto moveTo = [&](int target) {
      while (pos != target) {
        if (target > pos) {
          d.swap(pos);
          pos++;
        } else {
          d.swap(pos - 1);
          pos--;
        }
        if (d.size() < best) best = d.size(), bestPos = pos;
      }
    };
    const bool downFirst = n - 1 - pos < pos;
    moveTo(downFirst ? n - 1 : 0);
    moveTo(downFirst ? 0 : n - 1);
    moveTo(bestPos);
  }
  VariableOrder out;
  for (int lev = 0; lev < n; lev++) {
    out.columns.push_back(d.varsTopDown()[lev] + 1);
    out.levelNodes.push_back(d.levelSize(lev));
    out.innerNodes += out.levelNodes.back();
  }
  return out;
}

}  // namespace wb
