/*
 * Numbers the stored records breadth first as a tree and tallies how the table's rows fall at its
 * leaves. The walk leaves its totals in the store and the stats, and the chart points it adds on
 * the way are what walkChart later turns into percentages.
 */
#include "trees/tree_walk.h"

#include <algorithm>
#include <deque>

#include "trees/node_numbers.h"
#include "trees/tree_records.h"

namespace wb {

void recordWalk(TreeStore& s, const BitTable& dt, TreeStats& stats, WalkSettings& w,
                int32_t& rootNom) {
  w.viewRecords = true;
  rootNom = 1;
  w.ISAmb = 0;
  s.pointCount = 0;
  stats.Nprav = 0;
  stats.NNprav = 0;
  s.kTR = 0;
  s.tRR[0].nomTR[0] = 1;
  s.tRR[0].Up = kNoRecord;

  std::deque<NodeNumber> queue;
  while (true) {
    TreeRecord& rec = s.tRR[s.kTR];
    // Comes first in the pass: the row count at a leaf and iLev below both rely on the path this
    // leaves in s.
    recordPath(s, s.kTR);
    if (rec.velTR == node::kYes || rec.velTR == node::kNo) {
      const PathRows rows = countPathRows(dt, s);
      const bool yes = rec.velTR == node::kYes;
      stats.Nprav += yes ? rows.t1 : rows.t0;
      stats.NNprav += yes ? rows.t0 : rows.t1;
    } else if (rec.velTR != node::kNone) {
      queue.push_back(child0(rec.nomTR));
      queue.push_back(child1(rec.nomTR));
    }
    rec.iLev = static_cast<int16_t>(s.dlput);
    // The test for 0 or less stands first, so the remainder is never taken by zero. A step of 8
    // samples records 0, 8, 16 and so on.
    if (w.kTstrob <= 0 || s.kTR % w.kTstrob == 0)
      s.addChartPoint(stats.Nprav, stats.NNprav, dt.nra - stats.Nprav - stats.NNprav);
    // The queue test guards front() below, and the NBRANC test keeps the next index inside the
    // list.
    if (s.kTR == w.kTRmax || queue.empty() || s.kTR + 1 >= NBRANC) break;

    const NodeNumber number = queue.front();
    queue.pop_front();
    s.kTR++;
    TreeRecord& next = s.tRR[s.kTR];
    next.ikTR = s.kTR;
    next.nomTR = number;
    next.Up = kNoRecord;
    const NodeNumber up = parent(number);
    // Parents are numbered before their children are queued, so searching the earlier records is
    // enough: number 5 looks for 2.
    for (int32_t m = 0; m < s.kTR; m++)
      if (equal(s.tRR[m].nomTR, up)) {
        next.Up = m;
        break;
      }
    if (next.Up == kNoRecord) break;
  }
  s.kTRt = s.kTR + 1;
  recordStatistics(s, dt.RAZz, stats);
  stats.Neizv = dt.nra - stats.Nprav - stats.NNprav;
}

std::array<ChartSeries, 3> walkChart(const TreeStore& s, int32_t nra) {
  std::array<ChartSeries, 3> series;
  const Color colorsOf[3] = {colors::green, colors::black, colors::red};
  for (int k = 0; k < 3; k++) series[k].kind = ChartSeries::Kind::Line;
  const int32_t points = std::clamp(s.pointCount, 0, kChartPoints);
  // 100LL widens the product to 64 bits before it can overflow. The division is whole-number, so 1
  // row of 3 gives 33.0, and an empty table gives 0.
  auto share = [nra](int32_t v) { return nra == 0 ? 0.0 : static_cast<double>(100LL * v / nra); };
  for (int32_t p = 0; p < points; p++) {
    series[0].add(share(s.pointsRight[p]), colorsOf[0]);
    series[1].add(share(s.pointsWrong[p]), colorsOf[1]);
    series[2].add(share(s.pointsNone[p]), colorsOf[2]);
  }
  return series;
}

}  // namespace wb
