/*
 * Supplies what the tree display needs: the number and level of its top node, the built-in example
 * trees and a one-line summary of a tree. Navigation results pass through clampRootNom, so
 * repeated moves stay in range. Example trees are built as whole heap arrays by value, and
 * loadExampleTree then replaces treein with one. Nothing here keeps state between calls.
 */
#include "trees/tree_view.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "bittable/random_registers.h"

namespace wb {

namespace {

constexpr int16_t Y = node::kYes;
constexpr int16_t N = node::kNo;

// Slots not listed keep their value, and a slot listed twice takes the later one. The indices are
// not checked here, so they must lie within the tree.
void setSlots(HeapTree& t, std::initializer_list<std::pair<int, int16_t>> slots) {
  for (auto [h, v] : slots) t[h] = v;
}

}  // namespace

// The parameter is 64 bits wide so that callers can compute past the int32_t range and clamp
// before narrowing.
int32_t clampRootNom(int64_t rootNom) {
  return static_cast<int32_t>(std::clamp<int64_t>(rootNom, 0, kRootNomMax));
}

// For rootNom 5 the bounds tried are 1, 3 and 7, and 5 is first below 7, giving level 2. Numbers
// beyond level 20 also return 20.
int32_t rootLevel(int32_t rootNom) {
  if (rootNom <= 0) return 0;
  for (int32_t L = 0; L <= 20; L++)
    if (rootNom < (int64_t{1} << (L + 1)) - 1) return L;
  return 20;
}

// Without the exception, 1 would halve to 0.
int32_t rootNomUp(int32_t r) { return r == 1 ? 1 : clampRootNom(r / 2); }

int32_t rootNomDown(int32_t r, int levels, int32_t branch) {
  // width is the number of nodes that many levels below r. With r 3, levels 2 and branch 1 it is
  // 4, so the result is 3 * 4 + 1 = 13. A branch outside 0..width-1 takes the nearest end, and the
  // 64-bit product cannot overflow before the clamp.
  const int64_t width = int64_t{1} << std::clamp(levels, 0, 3);
  return clampRootNom(int64_t{r} * width + std::clamp<int64_t>(branch, 0, width - 1));
}

int32_t exampleTreeColumns(ExampleTree which) {
  switch (which) {
    case ExampleTree::R31:
      return 31;
    case ExampleTree::SR22:
      return 22;
    default:
      return 0;
  }
}

// The children of slot h are 2h+1 for NO and 2h+2 for YES, so a slot's position alone fixes its
// parent. In Four, column 1 = 0 leads to slot 1, column 2 = 0 to slot 3, and column 4 = 1 to the
// NO leaf in slot 8. Moving an entry means moving its whole subtree.
HeapTree exampleTree(ExampleTree which) {
  HeapTree t{};
  switch (which) {
    case ExampleTree::One:
      setSlots(t, {{0, 1}, {1, Y}, {2, N}});
      break;
    case ExampleTree::Four:
      setSlots(t, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, Y}, {5, N}, {6, Y}, {7, Y}, {8, N}});
      break;
    case ExampleTree::R15: {
      // Slots 0 to 14 test columns 1 to 15, filling four levels; the 16 leaves follow in slots 15
      // to 30.
      for (int h = 0; h < 15; h++) t[h] = static_cast<int16_t>(h + 1);
      const int16_t leaves[16] = {N, Y, N, Y, N, Y, N, Y, N, Y, N, Y, Y, N, N, Y};
      for (int k = 0; k < 16; k++) t[15 + k] = leaves[k];
      break;
    }
    case ExampleTree::R31:
      // The two calls must refer to the same sequence, since its begin and end are taken
      // separately.
      std::copy(fullTemplate().begin(), fullTemplate().end(), t.begin());
      break;
    case ExampleTree::SR22:
      t[0] = 23;
      for (int h = 1; h <= 11; h++) t[h] = static_cast<int16_t>(h + 1);
      setSlots(t, {{12, Y},  {13, N},  {14, 13}, {15, 14}, {16, 15}, {17, 16}, {18, Y},
                   {19, 17}, {20, 18}, {21, N},  {22, 19}, {23, 20}, {24, 21}, {29, 22},
                   {30, Y},  {31, N},  {32, Y},  {33, N},  {34, Y},  {35, N},  {36, Y},
                   {39, N},  {40, Y},  {41, N},  {42, Y},  {45, N},  {46, Y},  {47, N},
                   {48, Y},  {49, N},  {50, Y},  {59, N},  {60, Y}});
      break;
    case ExampleTree::T72:
      setSlots(t, {{0, 1},
                   {1, 2},
                   {2, 3},
                   {3, N},
                   {4, 5},
                   {5, 6},
                   {6, 7},
                   {9, Y},
                   {10, N},
                   {11, N},
                   {12, Y},
                   {13, N},
                   {14, 8},
                   {29, Y},
                   {30, N}});
      break;
    case ExampleTree::B73:
      setSlots(t, {{0, 1},
                   {1, 2},
                   {2, 3},
                   {3, 4},
                   {4, 5},
                   {5, N},
                   {6, 6},
                   {7, N},
                   {8, Y},
                   {9, Y},
                   {10, N},
                   {13, N},
                   {14, Y}});
      break;
    case ExampleTree::B74:
      setSlots(t, {{0, 1},
                   {1, N},
                   {2, 3},
                   {5, 6},
                   {6, 7},
                   {11, N},
                   {12, Y},
                   {13, N},
                   {14, 8},
                   {29, Y},
                   {30, N}});
      break;
  }
  return t;
}

// Assigning the whole array also clears slots left by a larger tree.
void loadExampleTree(TreeStore& s, ExampleTree which) { s.treein = exampleTree(which); }

std::string treeSummary(const HeapTree& tree) {
  int tests = 0, yes = 0, no = 0;
  std::vector<int> columns;
  for (int16_t v : tree) {
    // The leaf codes are sorted out first, because any other nonempty value is counted as a column
    // test, with its sign ignored.
    if (v == node::kYes) {
      yes++;
    } else if (v == node::kNo) {
      no++;
    } else if (v != node::kNone) {
      tests++;
      columns.push_back(std::abs(v));
    }
  }
  // Removing duplicates needs sorted input, and so does the search for runs. tests was counted
  // earlier, so a column tested twice still counts as two tests.
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  std::string runs;
  // Each pass takes one run of consecutive columns, from i to j. Columns 1, 2, 3, 5, 7, 8 give "1
  // to 3, 5, 7, 8": a run of two is written with a comma.
  for (size_t i = 0; i < columns.size();) {
    size_t j = i;
    while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) j++;
    if (!runs.empty()) runs += ", ";
    runs += std::to_string(columns[i]);
    if (j > i) runs += (j == i + 1 ? ", " : " to ") + std::to_string(columns[j]);
    i = j + 1;
  }
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text = count(tests, "test", "tests");
  if (!columns.empty())
    text += " (" + std::string(columns.size() == 1 ? "column " : "columns ") + runs + ")";
  return text + ", " + count(yes + no, "leaf", "leaves") + " (" + std::to_string(yes) + " YES, " +
         std::to_string(no) + " NO)";
}

}  // namespace wb
