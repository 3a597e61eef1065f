#pragma once
#include <array>
#include <cstdint>

#include "bittable/bit_table.h"
#include "core/chart.h"
#include "trees/tree_conversion.h"
#include "trees/tree_store.h"

namespace wb {

// Settings and flags of the record walk "pos DEREV 66".
struct WalkSettings {
  int32_t kTRmax = 25;       // the walk ends at this record index (0..1000)
  int32_t kTstrob = 8;       // chart sampling step; 0 or less samples every record
  bool viewRecords = false;  // navigation redraws from the record list when set
  bool quietRun = false;     // set by the one-step runs: no redraws
  int32_t ISAmb = 0;         // ambiguity count, cleared by every walk
};

constexpr int32_t kTRmaxLimit = 1000;  // range of kTRmax (its up-down control)

// The record walk without its drawing. From record 0 (given number 1, no Up) it
// visits the records in list order: a YES leaf adds the rows of class 1 reaching it
// to Nprav and those of class 0 to NNprav (a NO leaf the reverse); any other
// non-zero velTR queues the child numbers 2k and 2k+1 (a velTR of 0, no node, ends
// its branch); every record gets iLev = the length of its path. Every kTstrob-th
// record adds a chart point. The walk ends at kTRmax, when the queue is empty, or
// at the 1024th record; otherwise the next record (velTR and Nrat kept as the list
// holds them) takes the first queued number and its parent as Up, and the walk ends
// when no earlier record holds that parent. Afterwards kTRt = kTR + 1 and the list
// statistics and Neizv are recomputed. rootNom becomes 1.
void recordWalk(TreeStore& s, const BitTable& dt, TreeStats& stats, WalkSettings& w,
                int32_t& rootNom);

// The three GraphPnP line series of the walk's points: 100 * value / nra for
// right (green), wrong (black) and unreached rows (red).
std::array<ChartSeries, 3> walkChart(const TreeStore& s, int32_t nra);

}  // namespace wb
