#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "trees/tree_store.h"

namespace wb {

// The largest rootNom the view goes to: the last node of level 20.
constexpr int32_t kRootNomMax = (int32_t{1} << 21) - 2;

// rootNom limited to 0..kRootNomMax.
int32_t clampRootNom(int64_t rootNom);

// The level drawn for the top node: 0 for rootNom 0, else L with
// 2^L - 1 <= rootNom < 2^(L+1) - 1 (clipped to 0..20).
int32_t rootLevel(int32_t rootNom);

// Navigation of the triangle: the new rootNom for a button, from the old one r.
// "-" halves (1 stays 1), "+" doubles (plus `plusOne`), the digit buttons go down
// 1, 2 or 3 levels to the child numbered `branch` there. Results are clamped.
int32_t rootNomUp(int32_t r);
int32_t rootNomDown(int32_t r, int levels, int32_t branch);

// The built-in example trees written into treein (all other slots 0).
enum class ExampleTree { One, Four, R15, R31, SR22, T72, B73, B74 };

// The columns a tree needs: RAZz - 1 must reach it (R31: 31, SR22: 22, others 0).
int32_t exampleTreeColumns(ExampleTree which);

// Clears treein and writes the example tree's slots.
void loadExampleTree(TreeStore& s, ExampleTree which);

// The heap-array of an example tree; R31 is the bit-table window's full template.
HeapTree exampleTree(ExampleTree which);

// What a tree's slots hold, in words: its tests with the columns they read (runs of
// columns as "1 to 6") and its leaves, e.g. "6 tests (columns 1 to 6), 7 leaves (4 YES,
// 3 NO)". Every filled slot counts, reachable or not.
std::string treeSummary(const HeapTree& tree);

}  // namespace wb
