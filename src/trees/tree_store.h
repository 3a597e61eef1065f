#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "bittable/bit_table.h"
#include "core/tree_codes.h"

namespace wb {

// A 128-bit node number of the record list: element 0 least significant. The root is
// 1, the children of k are 2k (NO branch) and 2k+1 (YES branch), the parent k >> 1.
using NodeNumber = std::array<uint32_t, 4>;

constexpr int32_t kNoRecord = -1;     // a reference that points to no record
constexpr int kPathMax = 128;         // literals a path holds (`puti`)
constexpr int kChartPoints = 1000;    // points of each GraphPnP series
constexpr int kMaMSize = 13;          // rows and columns of `MaM`
constexpr int kTreeRecordBytes = 30;  // one record in tRR.dat

// Powers of two 2^L for L = 0..24: the node slots on tree level L.
constexpr std::array<int32_t, 25> kPow2 = [] {
  std::array<int32_t, 25> p{};
  for (int L = 0; L < 25; L++) p[L] = int32_t{1} << L;
  return p;
}();

// One record of the list `tRR`. The references are indices into `tRR` (kNoRecord
// for none); they are never stored in files and are rebuilt after reading.
struct TreeRecord {
  int32_t Up = kNoRecord;     // parent record
  int32_t Down0 = kNoRecord;  // child with number 2k (NO branch)
  int32_t Down1 = kNoRecord;  // child with number 2k+1 (YES branch)
  int32_t ikTR = 0;           // the record's own index
  NodeNumber nomTR{};         // node number
  int16_t iLev = 0;           // steps from the node to the root
  int32_t velTR = 0;          // node code: column, 10000 or -10000
  int32_t Nrat = 0;           // count carried to nodeCount
};

// Settings shared by the bit-table and tree windows.
struct TreeSettings {
  int32_t NLEV = 6;     // levels of a tree
  int32_t NGLEV = 100;  // maximum number of trees (kept and shown only)
  int32_t I0 = -1;      // row index of the tree window's row commands and generators
  int32_t I1 = -1;      // rows to delete at random (below 0: none)
  int32_t rootNom = 1;  // node number of the display window's top slot
  // "Majority leaves": the decoding makes nodes left pending at NLEV majority leaves.
  bool majorityLeaves = false;
};

// The tree forms, the record list, the transform matrix and the per-row and
// per-column data of the tree learner.
struct TreeStore {
  HeapTree tree{};    // the working tree (builders write it, tree files hold it)
  HeapTree treein{};  // the input tree (classified, shown, converted)
  std::array<int32_t, NBRANC> nodeCount{};              // count shown beside each slot
  std::array<std::array<char, 40>, NBRANC> nodeText{};  // text label of each slot

  std::array<TreeRecord, NBRANC> tRR{};    // records, a parent before its children
  int32_t kTRt = 0;                        // valid records
  int32_t kTR = 0;                         // last record made or visited by the walk
  std::array<int32_t, NBRANC> velTRold{};  // velTR of every record after the last run

  int32_t dlput = 0;                     // literals of the last path
  std::array<int16_t, kPathMax> puti{};  // +c: column c must be 1, -c: must be 0

  std::array<std::array<int8_t, kMaMSize>, kMaMSize> MaM{};  // transform, row = new column
  int32_t RAZz0 = 17;  // columns of the untransformed table, class included

  // The special row (column 0 its class); files hold fileRowWidth(RAZz) bytes of it.
  std::array<uint8_t, BitTable::kMaxCols> rowTemp{};
  std::vector<uint8_t> predRR =
      std::vector<uint8_t>(BitTable::kMaxRows, 0);  // record-tree answer per row
  BitTable dt2;  // work table of the transform; reserve it to dt's geometry before use
  std::array<int16_t, BitTable::kMaxCols> colUsed{};  // 1 when some record tests the column

  // GraphPnP series: right answers, wrong answers, rows that reach no leaf.
  std::array<int32_t, kChartPoints> pointsRight{};
  std::array<int32_t, kChartPoints> pointsWrong{};
  std::array<int32_t, kChartPoints> pointsNone{};
  int32_t pointCount = 0;

  // kTRt limited to 0..NBRANC: the bound of every loop over the records.
  int32_t recordCount() const { return kTRt < 0 ? 0 : (kTRt > NBRANC ? NBRANC : kTRt); }

  // Appends a chart point; a full chart (1000 points) drops it and returns false.
  bool addChartPoint(int32_t right, int32_t wrong, int32_t none) {
    if (pointCount < 0 || pointCount >= kChartPoints) return false;
    pointsRight[pointCount] = right;
    pointsWrong[pointCount] = wrong;
    pointsNone[pointCount] = none;
    pointCount++;
    return true;
  }
};

}  // namespace wb
