#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "core/chart.h"
#include "core/tree_codes.h"

namespace wb {

// State of the tree decoding that grows `tree` from the bit table level by level.
struct TreeDecoding {
  TreeDecoding() : nodeCount(ownCounts_) {}
  explicit TreeDecoding(std::array<int32_t, NBRANC>& counts) : nodeCount(counts) {}
  TreeDecoding(const TreeDecoding&) = delete;
  TreeDecoding& operator=(const TreeDecoding&) = delete;

  static constexpr int32_t kMaxLevels = 9;      // the children of level 8 are slots 511..1022
  static constexpr int32_t kStateBytes = 1024;  // colState bytes kept in a tree file
  static constexpr int32_t kStateOffset = 4;    // ... taken from this byte of colState on

  // colState, node-major with colStride bytes per node: 2 = the column is free on the
  // path to the node, 0 or 1 = the path requires that bit. colStride is 13 while the
  // table has at most 13 columns and RAZz beyond, so narrow tables keep the classic
  // layout of the tree files.
  std::vector<uint8_t> colState = std::vector<uint8_t>(NBRANC * BitTable::RAZMAX, 0);
  int32_t colStride = BitTable::RAZMAX;
  // Table rows that reach each node: the program's nodeCount array (the tree view shows
  // it), or an array of this object's own when none is given.
  std::array<int32_t, NBRANC>& nodeCount;
  std::vector<uint8_t> freeColumn =
      std::vector<uint8_t>(BitTable::RAZMAX, 0);  // of the node split last
  int32_t NumTr = 0;                              // number of the next tree file ("NumTr=")

  uint8_t& state(int32_t node, int32_t c) {
    return colState[static_cast<size_t>(node) * colStride + c];
  }
  uint8_t state(int32_t node, int32_t c) const {
    return colState[static_cast<size_t>(node) * colStride + c];
  }
  // Makes room for tables of `cols` columns, keeping every node's entries.
  void ensureColumns(int32_t cols);

 private:
  std::array<int32_t, NBRANC> ownCounts_{};
};

// The levels a decoding examines for a given NLEV: NLEV clipped to 0..9, so that the
// children of the last level examined lie within the 1024 slots of the tree.
int32_t decodeLevels(int32_t NLEV);
// Why a NLEV outside 0..9 is taken as the nearest of them.
inline constexpr const char* kDecodeLevelsWhy = "a tree of 1024 slots grows 0 to 9 levels";
// The status note for a NLEV that decodeLevels changes; "" for one it keeps.
std::string decodeLevelsNote(int32_t NLEV);

// The 1024 bytes of colState that a tree file keeps after the node values (from the
// fifth byte of colState on); "WR +1 18" writes them and "RE Numtr 19" reads them back
// into the same place.
std::span<uint8_t> colStateBytes(TreeDecoding& dec);
std::span<const uint8_t> colStateBytes(const TreeDecoding& dec);

// What "RASHIFR DEREVO (6)" found, for the bit-table window to show.
struct DecodeResult {
  bool nodeSplit = false;               // some node was split
  int32_t nodesExamined = 0;            // 2^levels - 1
  std::array<int32_t, 6> rootStates{};  // colState[0] of the columns 1, 2, 3, 2, 3, 4
  int32_t statusNode = -1;              // the last node whose rows were gathered (-1 none)
  bool rootSplit = false;               // the root was split: rootChart holds the bar chart
  ChartSeries rootChart;                // vih[c] for every c < RAZz, green
  int32_t majorityLeaves = 0;           // pending nodes at the last level made majority leaves
};

// Choices of a decoding beyond its table and NLEV.
struct DecodeOptions {
  // Nodes still pending at level NLEV answer the majority class of their rows (a tie,
  // or no row, answers 0) instead of staying pending, which answers 0 whatever they hold.
  bool majorityLeaves = false;
  bool vector = true;  // false: the portable code even where the vector instructions exist
};

// "RASHIFR DEREVO (6)": GGG3 = -1; the root is made pending with every column free;
// then for every level L < decodeLevels(NLEV), node by node: a node holding 0 or a
// leaf gets empty children; otherwise its rows are gathered (nodeCount, the class
// counts), a node whose rows have one class becomes a leaf (10000 when no negative
// row, -10000 when no positive row or no row at all), and any other node is split on
// the free column that the correlation analysis of its rows, restricted to the free
// columns, ranks best (0 when no free feature column is left: both children then get
// the same rows again). Each examined node's count starts at 0. The analysis works on
// the bit-packed rows of each node; its per-column results (nPos, nNeg, the zero
// fractions, vih, Nvih, Nvih2, Nvih3) end as those of the nodes analysed, while the
// pair matrices are left as they were. dt is not changed. The nodes of a level are
// analysed side by side on the worker threads (the result does not depend on how
// many); `vector` false: the portable code even where the vector instructions exist.
DecodeResult decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                        int32_t NLEV, HeapTree& tree, TreeDecoding& dec, bool vector = true);
// The same with options; with majorityLeaves the nodes left pending at level NLEV
// become leaves of their rows' majority class and get their row counts.
DecodeResult decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                        int32_t NLEV, HeapTree& tree, TreeDecoding& dec,
                        const DecodeOptions& options);
// A tree grown from dt alone, as a learner: `tree` cleared, then decoded by a fresh
// analysis that takes only the correction and positivesOnly flags of `flags` and no
// iVER preference.
void growLearnedTree(const BitTable& dt, const Correlation& flags, int32_t NLEV,
                     const DecodeOptions& options, HeapTree& tree, TreeDecoding& dec);

}  // namespace wb
