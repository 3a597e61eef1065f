#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/best_order.h"

namespace wb {

// Truth tables of 2 to 20 bits, as the test bench imports them, and the sizes of their
// reduced ordered diagrams in any order of their bits. As in best_order.h, table column
// k (1..n) holds bit k-1 of the row index and an order lists columns from the top
// level down; "inner nodes" are the nodes testing a bit in the canonical diagram.

constexpr int kMinImportBits = 2;
constexpr int kMaxImportBits = 20;
constexpr int kMaxExactBits = 16;  // the exact order's limit; sifting beyond

struct TruthTable {
  int bits = 0;
  std::vector<uint8_t> f;  // class of row r, r = 0..2^bits-1
};

// The bench's order for any number of bits: bits, bits-1, ..., 1.
std::vector<int> benchOrder(int bits);

// A truth table from CSV or ARFF text (as "Import table..." reads it, up to 2^20 rows):
// 2^n rows for n = 2..20, either the class column alone with the rows in index order, or
// the class and n bit columns x1..xn (any row order, each index once). False with the
// reason in `error`.
bool parseTruthTable(std::string_view text, TruthTable& out, std::string& error);

// t re-indexed so that the bench's levels test the bits in `columns`: the most
// significant bit of the new index is the value of column columns[0], and so on.
TruthTable reorderedTable(const TruthTable& t, const std::vector<int>& columns);

// Inner nodes of each level, top down, of t's diagram in the order `columns`.
// Precondition: columns is a permutation of 1..t.bits.
VariableOrder truthTableOrderSize(const TruthTable& t, const std::vector<int>& columns);

// The per-level node counts that "ALL " leaves for a function of n bits in the bench's
// own order: levels 1..n+1 (the last one the leaves), from the canonical diagram, with
// the bench's rule that levels 1 and 2 are never merged (two copies on level 2 and the
// root above them when the function does not depend on the top bit but its halves
// depend on the second).
std::vector<int32_t> benchLevelCounts(const TruthTable& t);

// An order with the fewest inner nodes, by a dynamic program over the sets of bits on
// the bottom levels (the nodes of the level above such a set depend only on the set
// and the bit placed there). The bench's own order when it is one of the best.
// Precondition: t.bits <= kMaxExactBits.
VariableOrder truthTableExactOrder(const TruthTable& t);

// Sifting on a diagram whose adjacent-level swaps rewrite only the two levels they
// exchange: each bit in turn (the fullest level first) visits every level, nearer end
// first, and stays where the diagram was smallest. Starts from the bench's order.
VariableOrder truthTableSiftedOrder(const TruthTable& t);

}  // namespace wb
