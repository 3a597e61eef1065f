#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "core/tree_codes.h"
#include "trees/tree_growing.h"

// Plain literal versions of the correlation analysis and the tree decoding: a row at a
// time, every pair of columns compared byte by byte. They are the oracle of the
// differential tests and the slow peer of the correlation benchmark.
namespace wb::ref {

// The counts over rows 0..nrows-1 of `rows` (row-major, column 0 the class), columns
// 0..cols-1. With freeColumn null every column takes part and the agreement matrices
// are zeroed whole first; otherwise only the columns c with freeColumn[c] != 0 and
// the pairs of such columns are touched.
void countStats(Correlation& an, const BitTable& rows, int32_t nrows, int32_t cols,
                const std::vector<uint8_t>* freeColumn = nullptr);

// The scores of the columns 1..cols-1 and Nvih, Nvih2, Nvih3, restricted like
// countStats. The choices compare the scores as exact fractions of the counts (rational
// arithmetic of its own), falling back to the reals only for zero fractions that are
// no quotients of counts.
void scoreColumns(Correlation& an, int32_t cols, std::span<const int32_t> iVER,
                  const std::vector<uint8_t>* freeColumn = nullptr);

// "Расшифровать 22" without the file: the rows of dt, countStats, scoreColumns.
void analyze(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER);

// The decoding node by node: each node's rows found by testing every row against the
// node's colState and copied into a working table, then analysed with the functions
// above. Returns the root's bar chart (empty when the root is not split).
ChartSeries decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                       int32_t NLEV, HeapTree& tree, TreeDecoding& dec);

}  // namespace wb::ref
