#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "board/board.h"
#include "core/binfile.h"
#include "core/chart.h"
#include "stock/stock_files.h"

namespace wb {

// The results of the last move proposal.
struct ProposalState {
  std::array<double, kCandidateSlots> candidateScore{};  // vih[Nvih] with candidate k added
  double baseScore = 0.0;                                // vih[Nvih] of the stored analysis alone
  std::array<int32_t, 3> best{};                         // best1, best2, best3 (candidate indexes)
  std::array<BoardPoint, 3> points{};                    // their points on the real board
  int32_t scored = 0;  // candidates scored (candidateCount clipped)
};

// trialRow: column 0 = 1, columns 2i + 1 and 2i + 2 the pair of point i = 19x + y of
// stockBoard (EMPTY (0, 0), WHITE (1, 0), BLACK (0, 1), any other code (0, 0)).
// Precondition: row.size() >= 723.
void makeTrialRow(const uint8_t (&stockBoard)[19][19], std::span<uint8_t> row);

// A point of the normalised board mapped back to the real one: indexes exchanged when
// swapAxes, then the second index reflected when flipSecond, then the first when flipFirst.
BoardPoint mapBack(BoardPoint p, const StockState& stock);

// The three choices among the scores: each the first k >= 1 (outside the earlier
// choices) with the smallest score below 2147483647.0; 0 when there is none.
std::array<int32_t, 3> chooseCandidates(std::span<const double> scores);

// The scores of every candidate with the statistics as they stand in `an` after
// scoreColumns(an, 723, ...) of the base position: candidateScore[k] is vih[Nvih] after
// the trial row of candidate k (stockBoard with a BLACK stone on its point) was added to
// agreePos and the columns scored again; bit for bit what that literal rescoring gives.
// A candidate's row differs from the base row in one column, so only that column's row
// and column of the matrix change: each score is found from the base sums, with the
// exact ordered sums recomputed only for the columns that can hold the minimum.
// `an` and `stock` are not changed. Candidates off the board get the base row.
void scoreCandidates(const Correlation& an, const StockState& stock, std::span<double> scores);

// proposeMoves ("op xxV ttV (11)"): RAZz = 723 (the table grows to hold it), loadStats
// from RESUL/DT.dat and scoreColumns, baseScore; every candidate scored; the three
// choices, their points mapped back to the real board into `highlightPoints`. The
// analysis arrays end as the literal loop leaves them (the last candidate's scoring,
// agreePos restored); stockBoard is not changed. Returns the fault of the statistics
// file (the scores then use the arrays as they were).
FileStatus proposeMoves(Correlation& an, BitTable& dt, std::span<int32_t> iVER,
                        const StockState& stock, ProposalState& out,
                        BoardPoint (&highlightPoints)[3]);

// The bar chart of the proposal: a green bar of height candidateScore[k] - baseScore
// for each candidate scored.
ChartSeries proposalChart(const ProposalState& p);

// "Pok 41": the six texts of the three highlight points, first point to third, each
// first index then second.
std::array<std::string, 6> highlightTexts(const BoardPoint (&highlightPoints)[3]);

// One candidate's trial row added to (sign +1) or taken out of (sign -1) agreePos:
// +-1 for each pair of columns i, j < n, by whether the row's bits agree.
void addTrialRow(Correlation& an, std::span<const uint8_t> row, int32_t n, int sign);

}  // namespace wb
