#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "trees/tree_store.h"

namespace wb::ui {

// What the tree window's triangle shows: node fields Edit1..Edit63 (slots 0..62),
// the level-6 labels Label18..Label81 (slots 63..126), the count labels of slots
// 0..30 and the level labels of levels 0..6. A draw fills only some parts; the
// counts it fills and whether it fills the level labels say which.
struct TreeView {
  struct Cell {
    std::string text;
    bool visible = false;
  };
  static constexpr int kFields = 63;
  static constexpr int kDeepLabels = 64;
  static constexpr int kCounts = 31;
  static constexpr int kLevels = 7;

  std::array<Cell, kFields> fields;
  std::array<Cell, kDeepLabels> deep;
  std::array<std::string, kCounts> counts;  // count of slot k
  int countsDrawn = 0;                      // counts[0..countsDrawn-1] are drawn
  std::array<Cell, kLevels> levels;
  bool levelsDrawn = false;      // level label texts are drawn
  bool levelVisibility = false;  // and their visibility with them
};

// "treein 1": the fields show nodeText (node texts on) or the decimal value, "Y" and
// "N" for leaves, and hide for 0; the level-6 labels show decimals and "Y"/"N";
// the counts of slots 0..30 are drawn and the level labels show rootLev + k, each
// visible while rootLev + k < NLEV. "Sh tR 65" is withCounts = false: node texts
// off and neither counts nor level labels drawn.
TreeView drawTreein(const TreeStore& s, bool nodeTexts, int32_t rootNom, int32_t NLEV,
                    bool withCounts = true);

// "tree 2": the fields and level-6 labels show the decimal values of tree ("Y"/"N"
// for leaves), hidden for 0 and 11111; counts of slots 0..6; level labels 0..6.
TreeView drawTree(const TreeStore& s);

}  // namespace wb::ui
