/*
 * Turns the stored trees into a TreeView, a plain description of texts and visibility that touches
 * no control. Both functions read the store without changing it, and the flags they set tell
 * TrianglePanel::merge which parts to take over.
 */
#include "ui/model/tree/triangle_drawing.h"

#include <cstring>

#include "trees/tree_view.h"

namespace wb::ui {

namespace {

// "Y" and "N" for leaves, the decimal value otherwise.
std::string valueText(int16_t v) {
  // Callers deal with kNone before coming here, since it would otherwise come out as a number.
  if (v == node::kYes) return "Y";
  if (v == node::kNo) return "N";
  return std::to_string(v);
}

}  // namespace

TreeView drawTreein(const TreeStore& s, bool nodeTexts, int32_t rootNom, int32_t NLEV,
                    bool withCounts) {
  TreeView view;
  for (int p = 0; p < TreeView::kFields; p++) {
    const int16_t v = s.treein[p];
    TreeView::Cell& cell = view.fields[p];
    cell.visible = v != node::kNone;
    if (!cell.visible) continue;
    // Leaves are tested first, so they read "Y" or "N" even with node texts on. strnlen keeps the
    // read inside the buffer when a text fills it without a terminator.
    if (v == node::kYes || v == node::kNo || !nodeTexts)
      cell.text = valueText(v);
    else
      cell.text =
          std::string(s.nodeText[p].data(), strnlen(s.nodeText[p].data(), s.nodeText[p].size()));
  }
  for (int k = 0; k < TreeView::kDeepLabels; k++) {
    const int16_t v = s.treein[TreeView::kFields + k];
    view.deep[k] = {v == node::kNone ? "" : valueText(v), v != node::kNone};
  }
  if (!withCounts) return view;
  for (int k = 0; k < TreeView::kCounts; k++) view.counts[k] = std::to_string(s.nodeCount[k]);
  view.countsDrawn = TreeView::kCounts;
  const int32_t rootLev = rootLevel(rootNom);
  // With rootLev 2 and NLEV 6 the labels read 2 to 8, and those from 6 on are hidden.
  for (int k = 0; k < TreeView::kLevels; k++)
    view.levels[k] = {std::to_string(rootLev + k), rootLev + k < NLEV};
  view.levelsDrawn = true;
  view.levelVisibility = true;
  return view;
}

TreeView drawTree(const TreeStore& s) {
  TreeView view;
  auto cellOf = [](int16_t v) -> TreeView::Cell {
    if (v == node::kNone || v == node::kPending) return {"", false};
    return {valueText(v), true};
  };
  for (int p = 0; p < TreeView::kFields; p++) view.fields[p] = cellOf(s.tree[p]);
  for (int k = 0; k < TreeView::kDeepLabels; k++)
    view.deep[k] = cellOf(s.tree[TreeView::kFields + k]);
  for (int k = 0; k < 7; k++) view.counts[k] = std::to_string(s.nodeCount[k]);
  view.countsDrawn = 7;
  for (int k = 0; k < TreeView::kLevels; k++) view.levels[k] = {std::to_string(k), true};
  view.levelsDrawn = true;
  return view;
}

}  // namespace wb::ui
