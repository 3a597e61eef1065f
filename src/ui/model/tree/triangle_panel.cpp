/*
 * Lays out the triangle of tree nodes, binds its navigation buttons and copies drawings into its
 * controls. Nodes are numbered by slot, level by level from 0 at the top, and positions, names and
 * stored values are all indexed by that slot. Buttons only call TreeCommands; show() later sees
 * that a drawing was asked for, builds it from the trees, merges it into shown_ and writes shown_
 * to the controls.
 */
#include "ui/model/tree/triangle_panel.h"

#include <algorithm>

#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// Node fields of levels 0..5 centred in their share of the width, the counts of levels
// 1..4 under their fields, level 6 as two staggered label rows.
constexpr int kTriX = 30;
// The width is shared equally by the nodes of a level: 960 / 32 gives each level-5 field 30
// pixels, so its width of 28 leaves a gap of 2.
constexpr int kTriW = 960;
constexpr int kFieldY[6] = {22, 78, 134, 190, 246, 302};
constexpr int kFieldW[6] = {64, 64, 60, 52, 44, 28};
// Level-6 labels are about 15 pixels apart but 28 wide, so neighbours alternate between two rows
// to avoid overlapping.
constexpr int kDeepY[2] = {340, 360};

// Count labels of slots 0..30, in slot order.
const char* const kCountLabels[31] = {
    "Label1",   "Label5",   "Label4",   "Label6",   "Label7",   "Label9",   "Label8",   "Label10",
    "Label11",  "Label12",  "Label13",  "Label14",  "Label15",  "Label16",  "Label17",  "Label170",
    "Label171", "Label194", "Label195", "Label196", "Label94",  "Label198", "Label199", "Label200",
    "Label201", "Label202", "Label203", "Label204", "Label205", "Label206", "Label207"};
const char* const kLevelLabels[7] = {"Label131", "Label132", "Label133", "Label134",
                                     "Label135", "Label136", "Label221"};

// Navigation buttons that go down 1, 2 or 3 levels from the top node, with the branch.
struct DownButton {
  const char* name;
  const char* caption;
  int levels;
  int branch;
};
// Entry k leads to slot k + 1, that is (1 << levels) - 1 + branch: "6" has levels 2 and branch 3,
// so slot 6. navigationRows relies on this order.
constexpr DownButton kDownButtons[14] = {
    {"Button30", "1", 1, 0},  {"Button31", "2", 1, 1},   {"Button32", "3", 2, 0},
    {"Button33", "4", 2, 1},  {"Button34", "5", 2, 2},   {"Button35", "6", 2, 3},
    {"Button37", "7", 3, 0},  {"Button38", "8", 3, 1},   {"Button39", "9", 3, 2},
    {"Button40", "10", 3, 3}, {"Button41", "11-", 3, 4}, {"Button42", "12", 3, 5},
    {"Button43", "13", 3, 6}, {"Button44", "14", 3, 7}};

// Level L ends at slot (2 << L) - 2. For p = 4 the bounds 1 and 3 are passed and 7 is not, which
// gives level 2.
int levelOfSlot(int p) {
  int L = 0;
  while ((2 << L) - 1 <= p) L++;
  return L;
}

// Centre of the slot's share of the width, with i its place within the level. Slot 4 is i = 1 on
// level 2: 30 + 3 * 960 / 8 = 390.
int slotCentre(int p) {
  const int L = levelOfSlot(p);
  const int i = p - ((1 << L) - 1);
  return kTriX + (2 * i + 1) * kTriW / (2 << L);
}

// Valid for slots 0 to 62 only, as the field tables stop at level 5.
Geometry fieldGeo(int p) {
  const int L = levelOfSlot(p);
  return {slotCentre(p) - kFieldW[L] / 2, kFieldY[L], kFieldW[L], 22};
}

}  // namespace

void TrianglePanel::layout(std::vector<ControlSpec>& v) {
  v.push_back(
      {.name = "Label1", .kind = K::Label, .caption = "0", .geo = {slotCentre(0) - 32, 3, 64, 16}});
  for (int p = 0; p < 63; p++)
    v.push_back({.name = "Edit" + num(p + 1), .kind = K::Edit, .caption = "", .geo = fieldGeo(p)});
  // Slot 0 is left out because its count label already stands above its field, not below it.
  for (int p = 1; p < 31; p++) {
    const int L = levelOfSlot(p);
    // The children of slot p are 2p + 1 and 2p + 2, so even slots are the "yes" side. These
    // captions stay until a drawing supplies a count for the slot.
    const bool yes = p % 2 == 0;
    const char* caption = L == 1 ? (yes ? "ДА" : "НЕТ") : (yes ? "да" : "нет");
    const Geometry f = fieldGeo(p);
    v.push_back({.name = kCountLabels[p],
                 .kind = K::Label,
                 .caption = caption,
                 .geo = {f.x, f.y + 24, std::max(f.w, 44), 16}});
  }
  for (int k = 0; k < 64; k++)
    v.push_back({.name = "Label" + num(18 + k),
                 .kind = K::Label,
                 .caption = "",
                 .geo = {slotCentre(63 + k) - 14, kDeepY[k % 2], 28, 18}});
}

void TrianglePanel::navigationRows(std::vector<ControlSpec>& v) {
  // Left edge of the top field, which is 64 wide: "-" goes to its left, and offsets from 68 on
  // clear its right edge.
  const int rootX = slotCentre(0) - 32;
  button(v, "Button48", "-", "", {rootX - 30, 22, 26, 22});
  button(v, "Button49", "+", "", {rootX + 68, 22, 26, 22});
  button(v, "Button50", "+", "", {rootX + 96, 22, 26, 22});
  button(v, "Button36", "=0", "", {rootX + 124, 22, 32, 22});
  captioned(v, "rootNomCaption", "rootNom=", "Edit76", K::Edit, "1", "", rootX + 164, 22, 70, 62);
  // Level 6 has no field row, so its label is placed between the two staggered rows.
  for (int k = 0; k < 7; k++)
    v.push_back({.name = kLevelLabels[k],
                 .kind = K::Label,
                 .caption = num(k),
                 .geo = {0, (k < 6 ? kFieldY[k] : kDeepY[0] + 8) + 3, 22, 18}});
  // Each button stands just right of the field of the node it leads to.
  for (int k = 0; k < 14; k++) {
    const Geometry f = fieldGeo(k + 1);
    button(v, kDownButtons[k].name, kDownButtons[k].caption, "",
           {f.x + f.w + 3, f.y, k < 6 ? 26 : 30, 22});
  }
}

TrianglePanel::TrianglePanel(Window& window, const TreeStore& trees, const TreeSettings& settings,
                             const TreeWindowState& state, TreeCommands& commands)
    : Panel(window),
      trees_(trees),
      settings_(settings),
      state_(state),
      rootNom_(control("Edit76"), state.shown.rootNom) {
  // The triangle shows what the controls hold at the start until the first drawing.
  TreeView& t = shown_;
  // Starting from the controls' own texts matters because a drawing may leave parts out: show()
  // writes all of shown_ back, and unfilled entries would blank those labels. The loops also
  // collect the control pointers in slot order, so show() needs no lookup by name.
  for (int p = 0; p < TreeView::kFields; p++) {
    fields_.push_back(&control("Edit" + num(p + 1)));
    t.fields[p] = {fields_.back()->text(), fields_.back()->visible()};
  }
  for (int k = 0; k < TreeView::kDeepLabels; k++) {
    deep_.push_back(&control("Label" + num(18 + k)));
    t.deep[k] = {deep_.back()->text(), deep_.back()->visible()};
  }
  for (int k = 0; k < TreeView::kCounts; k++) {
    counts_.push_back(&control(kCountLabels[k]));
    t.counts[k] = counts_.back()->text();
  }
  for (int k = 0; k < TreeView::kLevels; k++) {
    levels_.push_back(&control(kLevelLabels[k]));
    t.levels[k] = {levels_.back()->text(), levels_.back()->visible()};
  }
  TreeCommands& c = commands;
  for (const DownButton& b : kDownButtons) {
    // Copied into the lambda by value, while the command object is captured by reference and has
    // to outlive the bindings.
    const int levels = b.levels, branch = b.branch;
    window.bind(b.name, [&c, levels, branch] { c.goDown(levels, branch); });
  }
  Control& edit76 = control("Edit76");
  bind({
      {"Button48", [&c] { c.goUp(); }},
      {"Button49", [&c] { c.goChild(0); }},
      {"Button50", [&c] { c.goChild(1); }},
      {"Button36", [&c] { c.goTop(); }},
      {"Edit76", [&c, &edit76] { c.typeRootNom(edit76.text()); }},
  });
}

// A drawing merged into what the triangle shows: node fields and level-6 labels
// whole, the counts and level labels only as far as the drawing drew them.
void TrianglePanel::merge(const TreeView& drawn) {
  shown_.fields = drawn.fields;
  shown_.deep = drawn.deep;
  // "tree 2" draws 7 counts, so slots 7 to 30 keep their earlier texts; "Sh tR 65" draws none and
  // returns on the next line.
  for (int k = 0; k < drawn.countsDrawn; k++) shown_.counts[k] = drawn.counts[k];
  if (!drawn.levelsDrawn) return;
  for (int k = 0; k < TreeView::kLevels; k++) {
    shown_.levels[k].text = drawn.levels[k].text;
    // "tree 2" changes only the label texts, so a level hidden by an earlier "treein 1" stays
    // hidden.
    if (drawn.levelVisibility) shown_.levels[k].visible = drawn.levels[k].visible;
  }
}

// After a command that asked for a drawing, the drawing from the trees as they stand;
// in between the triangle stays as drawn (a node field keeps what a person typed).
void TrianglePanel::show() {
  // Comes before the early return, so the number is refreshed even when no drawing was asked for.
  rootNom_.show();
  const TreeWindowShown& sh = state_.shown;
  if (!sh.drawing.shownSince(drawingsSeen_)) return;
  // Read at drawing time, so the triangle follows the current settings and not those at the time
  // of the command.
  const int32_t rootNom = settings_.rootNom, NLEV = settings_.NLEV;
  switch (sh.drawing.value) {
    case TriangleDrawing::Treein:
      merge(drawTreein(trees_, state_.settings.nodeTexts, rootNom, NLEV));
      break;
    case TriangleDrawing::TreeinPlain:
      merge(drawTreein(trees_, false, rootNom, NLEV, false));
      break;
    case TriangleDrawing::Tree:
      merge(drawTree(trees_));
      break;
  }
  // Everything is written, including parts this drawing left out, which get their last merged
  // value again. Count labels receive text only; their visibility is not touched here.
  const TreeView& t = shown_;
  for (int p = 0; p < TreeView::kFields; p++) {
    showText(*fields_[p], t.fields[p].text);
    fields_[p]->setVisible(t.fields[p].visible);
  }
  for (int k = 0; k < TreeView::kDeepLabels; k++) {
    showText(*deep_[k], t.deep[k].text);
    deep_[k]->setVisible(t.deep[k].visible);
  }
  for (int k = 0; k < TreeView::kCounts; k++) showText(*counts_[k], t.counts[k]);
  for (int k = 0; k < TreeView::kLevels; k++) {
    showText(*levels_[k], t.levels[k].text);
    levels_[k]->setVisible(t.levels[k].visible);
  }
}

}  // namespace wb::ui
