/*
 * Loads the stored statistics and tries each candidate point as a black stone, adding the board's
 * row to agreePos and rescoring all columns. Each trial is taken out again before the next, so all
 * candidates are measured against the same counts. The three lowest scores then give the points
 * reported.
 */
#include "reference_proposal.h"

#include "bittable/stats_file.h"
#include "core/stones.h"
#include "reference_correlation.h"

namespace wb::ref {

namespace {

constexpr int32_t kColumns = 723;

void addRow(Correlation& an, const uint8_t* row, int sign) {
  for (int32_t i = 0; i < kColumns; i++)
    for (int32_t j = 0; j < kColumns; j++) {
      int32_t& v = an.agreePos[an.at(i, j)];
      const int32_t d = sign * (row[i] == row[j] ? 1 : -1);
      // Unsigned arithmetic wraps where a signed overflow would be undefined, so removing the row
      // restores even extreme stored counts exactly.
      v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d));
    }
}

}  // namespace

FileStatus proposeMoves(Correlation& an, BitTable& dt, std::span<int32_t> iVER, StockState& stock,
                        ProposalState& out, BoardPoint (&highlightPoints)[3]) {
  dt.RAZz = kColumns;
  dt.reserve(dt.rowCapacity(), kColumns);
  const FileStatus st = loadStats(an, iVER);
  ref::scoreColumns(an, kColumns, iVER);
  out.baseScore = an.vih[an.Nvih];
  int32_t count = stock.candidateCount;
  if (count < 0) count = 0;
  if (count > kCandidateSlots) count = kCandidateSlots;
  out.scored = count;
  uint8_t trialRow[kColumns];
  for (int32_t k = 0; k < count; k++) {
    const int a = stock.candidatePoints[0][k], b = stock.candidatePoints[1][k];
    const bool on = onBoard(a, b);
    uint8_t before = 0;
    if (on) {
      before = stock.stockBoard[a][b];
      stock.stockBoard[a][b] = BLACK;
    }
    trialRow[0] = 1;
    for (int x = 0; x < 19; x++)
      for (int y = 0; y < 19; y++) {
        const int i = 19 * x + y;
        const uint8_t v = stock.stockBoard[x][y];
        // Each point has a white and a black column after the class column: (1, 2) is i = 21 and
        // fills columns 43 and 44.
        trialRow[2 * i + 1] = v == WHITE ? 1 : 0;
        trialRow[2 * i + 2] = v == BLACK ? 1 : 0;
      }
    addRow(an, trialRow, +1);
    ref::scoreColumns(an, kColumns, iVER);
    out.candidateScore[k] = an.vih[an.Nvih];
    addRow(an, trialRow, -1);
    if (on) stock.stockBoard[a][b] = before;
  }
  int32_t best[3] = {0, 0, 0};
  for (int r = 0; r < 3; r++) {
    double value = 2147483647.0;
    // Slot 0 is scored but not ranked, and stays the fallback: with two candidates best becomes
    // {1, 0, 0}.
    for (int32_t k = 1; k < count; k++) {
      if (r >= 1 && k == best[0]) continue;
      if (r >= 2 && k == best[1]) continue;
      if (out.candidateScore[k] < value) {
        value = out.candidateScore[k];
        best[r] = k;
      }
    }
  }
  for (int r = 0; r < 3; r++) {
    out.best[r] = best[r];
    int a = stock.candidatePoints[0][best[r]], b = stock.candidatePoints[1][best[r]];
    if (stock.swapAxes) {
      const int t = a;
      a = b;
      b = t;
    }
    // The flips act on the swapped pair: (3, 5) with swapAxes and flipFirst becomes (5, 3), then
    // (13, 3).
    if (stock.flipSecond) b = 18 - b;
    if (stock.flipFirst) a = 18 - a;
    highlightPoints[r] = {a, b};
    out.points[r] = {a, b};
  }
  return st;
}

}  // namespace wb::ref
