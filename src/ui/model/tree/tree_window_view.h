#pragma once
#include <array>

namespace wb::ui {

// The groups of the tree window's View menu, in the menu's order.
enum class TreeGroup : int {
  Testtest,  // "testtest" -> "testest.h"
  Testtree,  // "testtree  4" -> "test tree"
  Proverk,   // "proverk"
  Nputik,    // "nputik" -> the group of "x53"
  I0XorI1,   // "i0XORi1" -> "i0^i1"
  Records,   // "tRR[]  10" -> "tRR[] tRR[]"
  ResultRR,  // "ResultRR" -> "Result RR"
  GraphPnP,  // "GraphPnP"
};
constexpr int kTreeGroups = 8;

// What only the tree window keeps: the check marks of its View menu and the groups
// they show. Opening the window checks only "GraphPnP" and leaves the groups as they are.
struct TreeWindowView {
  std::array<bool, kTreeGroups> groupChecked{false, false, false, false, true, false, false, true};
  std::array<bool, kTreeGroups> groupVisible{false, false, false, false, true, false, false, true};
  void opened() {
    groupChecked.fill(false);
    groupChecked[static_cast<int>(TreeGroup::GraphPnP)] = true;
  }
};

}  // namespace wb::ui
