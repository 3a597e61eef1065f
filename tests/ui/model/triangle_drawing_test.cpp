/*
 * Checks the view that drawTreein and drawTree build from a tree store: node texts, visibility,
 * counts and level labels. Each test fills a store by hand, draws it once and reads the returned
 * view, so no window is needed. Node numbers are store indexes, and the deepest level sits in its
 * own array, deep, which starts at node 63.
 */
#include "ui/model/tree/triangle_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "support/leaf_marks.h"
#include "trees/table_fixture.h"

namespace wb::ui {
namespace {

using wb::testing::N;
using wb::testing::Y;

TEST(DrawTreein, ThreeNodeTreeWithoutNodeTexts) {
  auto s = storeWithTreein({{0, 1}, {1, Y}, {2, N}});
  s->nodeCount[2] = 7;
  const TreeView v = drawTreein(*s, false, 0, 6);
  EXPECT_EQ(v.fields[0].text, "1");
  EXPECT_EQ(v.fields[1].text, "Y");  // NO branch
  EXPECT_EQ(v.fields[2].text, "N");  // YES branch
  for (int p = 0; p < TreeView::kFields; p++) EXPECT_EQ(v.fields[p].visible, p < 3) << p;
  for (const auto& cell : v.deep) EXPECT_FALSE(cell.visible);
  // 31 = 1 + 2 + 4 + 8 + 16, the nodes of levels 0 to 4.
  EXPECT_EQ(v.countsDrawn, 31);
  EXPECT_EQ(v.counts[2], "7");
  // rootLev 0 with NLEV 6: levels 0..5 shown, 6 hidden.
  for (int k = 0; k < TreeView::kLevels; k++) {
    EXPECT_EQ(v.levels[k].text, std::to_string(k));
    EXPECT_EQ(v.levels[k].visible, k < 6) << k;
  }
}

TEST(DrawTreein, NodeTextsOnShowTheTextsOfInnerNodesOnly) {
  auto s = storeWithTreein({{0, 1}, {1, 2}, {2, Y}, {3, N}, {4, Y}, {63, 3}, {64, Y}});
  // Six characters are copied for a text of five, so the terminating zero goes along.
  std::copy_n("1^^4^", 6, s->nodeText[1].begin());
  const TreeView v = drawTreein(*s, true, 1, 6);
  EXPECT_EQ(v.fields[0].text, "");  // no text yet, but the node is there
  EXPECT_TRUE(v.fields[0].visible);
  EXPECT_EQ(v.fields[1].text, "1^^4^");
  EXPECT_EQ(v.fields[2].text, "Y");
  // Level 6 shows numbers, never texts.
  EXPECT_EQ(v.deep[0].text, "3");
  EXPECT_EQ(v.deep[1].text, "Y");
  EXPECT_FALSE(v.deep[2].visible);
  // rootNom 1 is drawn at level 1: labels 1..7, visible below NLEV.
  EXPECT_EQ(v.levels[0].text, "1");
  // Index 4 carries label 5, below the limit of 6; index 5 carries label 6 and is hidden.
  EXPECT_TRUE(v.levels[4].visible);
  EXPECT_FALSE(v.levels[5].visible);
}

TEST(DrawTreein, ShTR65DrawsNeitherCountsNorLevels) {
  auto s = storeWithTreein({{0, 4}});
  const TreeView v = drawTreein(*s, false, 0, 6, false);
  EXPECT_EQ(v.fields[0].text, "4");
  EXPECT_EQ(v.countsDrawn, 0);
  EXPECT_FALSE(v.levelsDrawn);
}

TEST(DrawTree, ShowsValuesHidesPendingAndDrawsSevenCounts) {
  auto s = std::make_unique<TreeStore>();
  s->tree[0] = 3;
  s->tree[1] = node::kPending;
  s->tree[2] = N;
  s->tree[126] = Y;
  s->nodeCount[6] = 4;
  const TreeView v = drawTree(*s);
  EXPECT_EQ(v.fields[0].text, "3");
  EXPECT_FALSE(v.fields[1].visible);
  EXPECT_EQ(v.fields[2].text, "N");
  // Node 126 is the last one of the deepest level: 126 - 63 = 63.
  EXPECT_EQ(v.deep[63].text, "Y");
  EXPECT_EQ(v.countsDrawn, 7);
  EXPECT_EQ(v.counts[6], "4");
  EXPECT_TRUE(v.levelsDrawn);
  EXPECT_FALSE(v.levelVisibility);
  EXPECT_EQ(v.levels[6].text, "6");
}

}  // namespace
}  // namespace wb::ui
