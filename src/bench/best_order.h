#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/bit_table.h"

namespace wb {

// Orders of the input bits of a function with at most 9 bits, and the size of its
// canonical reduced ordered diagram in an order.
//
// A function of n bits is given by its classes, one per row 0..2^n-1; table column k
// (1..n) holds bit k-1 of the row index. An order lists the columns from the top level
// (the root) down; the bench's own order is n, n-1, ..., 1.
//
// "Inner nodes" are the nodes that test a bit in the canonical reduced diagram (equal
// sub-diagrams merged, nodes with equal children removed), the two leaves not counted.
// The nodes testing the bit at level k are the distinct sub-functions left after fixing
// the bits above it that still depend on that bit.

constexpr int kMaxOrderBits = 9;

struct VariableOrder {
  std::vector<int> columns;         // table columns from the top level down
  std::vector<int32_t> levelNodes;  // inner nodes testing each level's bit, top down
  int32_t innerNodes = 0;           // their sum
};

// Classes of rows 0..2^bits-1 (column 0 of the table; rows past its storage are 0).
std::vector<uint8_t> functionClasses(const BitTable& dt, int bits);

// The bench's order: bits, bits-1, ..., 1.
std::vector<int> defaultOrder(int bits);

// Inner nodes per level of the canonical diagram of f in `columns`. Precondition:
// f.size() == 2^bits, 0 <= bits <= kMaxOrderBits, columns a permutation of 1..bits.
VariableOrder orderSize(const std::vector<uint8_t>& f, int bits, const std::vector<int>& columns);

// An order with the fewest inner nodes, exactly: a dynamic program over the sets of bits
// placed above a level (the nodes of a level depend only on the set above it, not on
// its order). Among the optimal orders it returns the bench's own when that is one.
VariableOrder exactBestOrder(const std::vector<uint8_t>& f, int bits);

// Sifting: each bit in turn, the one with the most nodes first, moves through every
// level by swaps with its neighbour (towards the nearer end first, then to the other
// end) and stays where the diagram was smallest. Starts from the bench's order. The
// swaps rewrite only the two levels they exchange (truthTableSiftedOrder).
VariableOrder siftedOrder(const std::vector<uint8_t>& f, int bits);

// The classes of f re-indexed so that the bench's levels test the bits in `columns`:
// in the result, the row's most significant bit is the value of columns[0], and so on.
std::vector<uint8_t> reorderedClasses(const std::vector<uint8_t>& f, int bits,
                                      const std::vector<int>& columns);

// "6 4 5 3 2 1": the columns separated by blanks.
std::string orderText(const std::vector<int>& columns);

}  // namespace wb
