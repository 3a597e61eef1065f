#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/packed_columns.h"
#include "core/binfile.h"
#include "core/chart.h"

namespace wb {

// State of the correlation analysis that ranks the feature columns of the bit table:
// the two flags and GGG3, the working copy of the rows, the per-column and per-pair
// results and the three best columns. Every array has `width` entries per dimension
// (at least 13, grown to the widest table analysed); matrices are row-major, entry
// (i, j) at i * width + j. Only indexes below the analysed RAZz are computed; the rest
// keep their values.
struct Correlation {
  static constexpr int32_t kMinWidth = BitTable::RAZMAX;  // stride of the classic layout

  uint8_t correction = 1;     // "Есть \"корр.\"": 1 = subtract the expected agreements
  uint8_t positivesOnly = 0;  // "Есть 1/2": not 0 = ignore the negative rows
  int32_t GGG3 = 1;           // iVER threshold of Nvih2 and Nvih3 ("GGG3=")

  PackedColumns dtCopy;  // the rows analysed, packed column by column

  int32_t width = 0;
  int32_t nPos = 0;               // positive rows (class not 0)
  int32_t nNeg = 0;               // negative rows
  std::vector<double> zeroPos;    // fraction of positive rows with a 0 in the column
  std::vector<double> zeroNeg;    // the same over the negative rows
  std::vector<double> zeroAll;    // the same over all rows
  std::vector<int32_t> agreePos;  // over positive rows: +1 equal bits, -1 different
  std::vector<int32_t> agreeNeg;  // the same over negative rows
  std::vector<double> expPos;     // expected agreement of independent columns
  std::vector<double> expNeg;
  std::vector<double> corr;     // corrected agreement difference (diagonal 0)
  std::vector<double> absCorr;  // |corr|
  std::vector<double> vih;      // score of each feature column, smaller is better
  int32_t Nvih = 0;             // best column
  int32_t Nvih2 = 0;            // second best among columns with iVER > GGG3
  int32_t Nvih3 = 0;            // third best among them

  Correlation() { ensureWidth(kMinWidth); }

  // Grows every array to w entries per dimension (w at most 800), keeping the values.
  void ensureWidth(int32_t w);

  size_t at(int32_t i, int32_t j) const { return static_cast<size_t>(i) * width + j; }
  int32_t& agreePosAt(int32_t i, int32_t j) { return agreePos[at(i, j)]; }
  int32_t& agreeNegAt(int32_t i, int32_t j) { return agreeNeg[at(i, j)]; }
};

// iVER[c], or 0 for a column past the end of the given array.
inline int32_t iverAt(std::span<const int32_t> iVER, int32_t c) {
  return c >= 0 && static_cast<size_t>(c) < iVER.size() ? iVER[c] : 0;
}

// The analysed column count for a RAZz: clipped to 0..800.
int32_t analysisColumns(int32_t RAZz);

// dtCopy = rows 0..nra-1 of dt, columns 0..cols-1 (cols = dt.usedCols()).
void copyRows(Correlation& an, const BitTable& dt);

// Counts the rows of dtCopy: nPos, nNeg, the three zero fractions per column and the
// two agreement matrices. Bit 0 of every row counts as 1 (the constant column); the
// class is read separately. agreePos and agreeNeg are zeroed whole first.
void countStats(Correlation& an);

// nPos, nNeg and the zero fractions of the packed columns of p (zeroNeg only without
// the positives-only flag). Precondition: an.width exceeds every column of p.
void storeCounts(Correlation& an, const PackedColumns& p);

// Scores the columns 1..RAZz-1 from the counts: corr, the expected values (when the
// correction flag is 1), absCorr, vih, then Nvih, Nvih2 and Nvih3. With the
// positives-only flag set, agreeNeg is zeroed first. RAZz is clipped to 0..800.
void scoreColumns(Correlation& an, int32_t RAZz, std::span<const int32_t> iVER);

// Picks Nvih, Nvih2 and Nvih3 among the columns i >= 1 of `columns` (ascending):
// smallest vih first, a strictly smaller value replacing, each search starting from
// 2147483647.0 and giving 0 when no column qualifies; Nvih2 and Nvih3 only among
// columns with iVER[i] > GGG3. Scores are compared as exact fractions of the counts
// (ExactScores) whenever the zero fractions are quotients of counts, so equal scores go
// to the lower column however their sums rounded.
void pickBest(Correlation& an, std::span<const int32_t> columns, std::span<const int32_t> iVER);

class ExactScores;
// Nvih, Nvih2 and Nvih3 among `columns` (scores[k] the score of columns[k]): the first
// column >= 1 of the smallest score, then the next ones whose iVER is above GGG3; 0 where
// none is left. `exact`, when given, decides among equal scores; `rows` are the rows
// analysed.
std::array<int32_t, 3> bestThree(std::span<const int32_t> columns, const double* scores,
                                 const ExactScores* exact, int64_t rows,
                                 std::span<const int32_t> iVER, int32_t GGG3);

// "Расшифровать 22" and the menu item "RASHIFROVAT": dtCopy = the rows of dt,
// countStats, scoreColumns, and, with `save` ("is ZAP"), saveStats to RESUL/DT.dat
// (its fault returned). The window then shows scoreChart, the Nvih labels and runs
// "Вер. опред 10".
FileStatus rankColumns(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER,
                       bool save);

// "Rashifr |2|": RAZz = 723 (the table grows to hold the columns; "RAZz=" then shows
// 722), loadStats from RESUL/DT.dat (a file that cannot be read keeps the arrays; its
// fault is returned), scoreColumns. The window then runs "Вер. опред 10", scoreChart
// and shows all three label columns.
FileStatus scoreStoredAnalysis(Correlation& an, BitTable& dt, std::span<int32_t> iVER);

// The bar chart of the scores: one green bar per column i < RAZz of height vih[i].
ChartSeries scoreChart(const Correlation& an, int32_t RAZz);

// "qhust 15": bar v (0..34) counts the columns 1..RAZz-1 with iVER = v.
ChartSeries iverHistogram(std::span<const int32_t> iVER, int32_t RAZz);

// Texts of one column of the "Nvih=" group: rank 1 gives "Nvih=", "iVER[Nvih]=" and
// "vih[Nvih]=" of Nvih; rank 2 those of Nvih2; rank 3 those of Nvih3.
struct NvihTexts {
  std::string column;  // the column number
  std::string iver;    // iVER of the column
  std::string vih;     // vih of the column, as a real
};
NvihTexts nvihTexts(const Correlation& an, std::span<const int32_t> iVER, int rank);

// A real as the labels show it: up to 15 significant digits, no trailing zeros.
std::string realText(double v);

}  // namespace wb
