/*
 * Paints the decision diagram in layers: the cleared area, then leaf lines or leaves moved onto
 * the terminal points, then edges, node circles and level lines, later strokes covering earlier
 * ones. Positions travel through the diagram's own nodeX and nodeY, so drawing a picture changes
 * the diagram it shows. The helpers also share the canvas's pen and brush, and some rely on the
 * state an earlier one left.
 */
#include "bench/diagram_drawing.h"

#include <algorithm>
#include <string>

namespace wb {

using namespace diagramArt;

std::array<CanvasCaption, 2> terminalCaptions() {
  return {CanvasCaption{"NO", 280, 408, colors::red, true},
          CanvasCaption{"YES", 464, 408, colors::green, true}};
}

void standardPosition(int32_t i, int32_t& x, int32_t& y) {
  x = y = 0;
  if (i < 1 || i >= kDiagramSlots) return;
  int level = levelOf(i);
  // A level starts at number 2^(level-1), so k is the place from the left. Node 13 is on level 4
  // with k = 13 - 8 = 5, which gives y = 6 + 30 * 3 = 96 and x = 56 + 96 * 5 = 536.
  int k = i - (1 << (level - 1));
  y = 6 + 30 * (level - 1);
  switch (level) {
    case 1:
      x = 392;
      break;
    case 2:
      x = k == 0 ? 200 : 584;
      break;
    case 3:
      x = 104 + 192 * k;
      break;
    case 4:
      x = 56 + 96 * k;
      break;
    case 5:
      x = 32 + 48 * k;
      break;
    case 6:
      x = 20 + 24 * k;
      break;
    case 7:
      x = 14 + 12 * k;
      break;
    case 8:
      x = 14 + 6 * k;
      break;
    case 9:
      x = 14 + 3 * k;
      break;
    default:
      // Only level 10 gets here. Multiplying before the integer division keeps the average step at
      // 1.5 pixels: k = 1, 2, 3 gives x = 15, 17, 18.
      x = 14 + 3 * k / 2;
      break;
  }
}

void updateListing(const BitTable& dt, DrawingText& text) { text.d1 = relist(dt, text.listing); }

namespace {

void clearArea(Canvas& cv) {
  cv.setPenMode(PenMode::Copy);
  cv.setBrushClear(false);
  cv.setBrushColor(colors::windowFace);
  cv.fillRect(0, 0, kAreaWidth, kAreaHeight);
}

void line(Canvas& cv, int x1, int y1, int x2, int y2) {
  cv.moveTo(x1, y1);
  cv.lineTo(x2, y2);
}

// Dotted 3-pixel lines from every living leaf to its terminal point.
void leafLines(Canvas& cv, const Diagram& d) {
  cv.setPenStyle(PenStyle::Dotted);
  cv.setPenWidth(3);
  for (int32_t i = 0; i < d.nodeSlots && i < kDiagramSlots; i++) {
    if (!d.alive[i]) continue;
    if (d.noLeaf[i]) {
      cv.setPenColor(fuchsia);
      line(cv, d.nodeX[i], d.nodeY[i], kNoX, kTerminalY);
    } else if (d.yesLeaf[i]) {
      cv.setPenColor(colors::lime);
      line(cv, d.nodeX[i], d.nodeY[i], kYesX, kTerminalY);
    }
  }
}

// Edges between living nodes in range, i ascending and j ascending, red (0) before
// green (1) for the same pair.
void edges(Canvas& cv, const Diagram& d, int width) {
  cv.setPenStyle(PenStyle::Solid);
  cv.setPenWidth(width);
  for (int32_t i = 1; i < d.nodeSlots && i < kDiagramSlots; i++) {
    if (!d.alive[i]) continue;
    const auto& lo = d.loEdge[i];
    const auto& hi = d.hiEdge[i];
    size_t a = 0, b = 0;
    // Merges two ascending lists, with 65535 standing for an exhausted one since it lies above
    // every node number. For lo = {4} and hi = {4, 5}, j = 4 draws red and then green over it, and
    // j = 5 draws green alone.
    while (a < lo.size() || b < hi.size()) {
      int32_t j = std::min(a < lo.size() ? lo[a] : 65535, b < hi.size() ? hi[b] : 65535);
      if (j >= d.nodeSlots) break;
      bool isLo = a < lo.size() && lo[a] == j, isHi = b < hi.size() && hi[b] == j;
      if (d.alive[j]) {
        if (isLo) {
          cv.setPenColor(colors::red);
          line(cv, d.nodeX[i], d.nodeY[i], d.nodeX[j], d.nodeY[j]);
        }
        if (isHi) {
          cv.setPenColor(colors::green);
          line(cv, d.nodeX[i], d.nodeY[i], d.nodeX[j], d.nodeY[j]);
        }
      }
      // Advances past dead targets too; otherwise the loop would stay on the same j.
      a += isLo, b += isHi;
    }
  }
}

void circles(Canvas& cv, const Diagram& d, int penWidth, int radius) {
  // A clear brush leaves the circles as outlines. Resetting it at the end is what lets the marks
  // of drawHighlightedPicture come out filled.
  cv.setBrushClear(true);
  cv.setPenStyle(PenStyle::Solid);
  cv.setPenColor(colors::black);
  cv.setPenWidth(penWidth);
  for (int32_t i = 1; i < d.nodeSlots && i < kDiagramSlots; i++)
    if (d.alive[i])
      cv.ellipse(d.nodeX[i] - radius, d.nodeY[i] - radius, d.nodeX[i] + radius,
                 d.nodeY[i] + radius);
  cv.setBrushClear(false);
}

// Line m runs at the height of level m + 1, so emphasised = 3 strengthens the line at y = 96,
// through level 4; -1 matches no line.
void levelLines(Canvas& cv, int emphasised, int right) {
  cv.setPenColor(colors::black);
  for (int m = 0; m <= 9; m++) {
    bool strong = m == emphasised;
    cv.setPenStyle(strong ? PenStyle::Solid : PenStyle::Dotted);
    cv.setPenWidth(strong ? 2 : 1);
    line(cv, 0, 6 + 30 * m, right, 6 + 30 * m);
  }
  cv.setPenStyle(PenStyle::Solid);
  cv.setPenWidth(1);
}

bool hasParent(const Diagram& d, int32_t i) {
  for (uint16_t k : d.loParent[i])
    if (k >= 1 && k < i) return true;
  for (uint16_t k : d.hiParent[i])
    if (k >= 1 && k < i) return true;
  return false;
}

}  // namespace

void drawDiagram(Canvas& cv, Diagram& d, const BitTable& dt, bool leavesOnTerminals,
                 DrawingText& text) {
  drawDiagramPicture(cv, d, leavesOnTerminals);
  updateListing(dt, text);
}

void drawDiagramPicture(Canvas& cv, Diagram& d, bool leavesOnTerminals) {
  clearArea(cv);
  // The standard positions never change: worked out once.
  static const auto positions = [] {
    std::array<std::array<int32_t, kDiagramSlots>, 2> xy{};
    for (int32_t i = 0; i < kDiagramSlots; i++) standardPosition(i, xy[0][i], xy[1][i]);
    return xy;
  }();
  // Copying the whole table each time undoes the moves of an earlier terminal or symmetry drawing.
  d.nodeX = positions[0];
  d.nodeY = positions[1];
  if (!leavesOnTerminals) {
    leafLines(cv, d);
  } else {
    // Must run before edges(), which reads the moved positions and so ends its lines on the
    // terminal points. A leaf without a lower-numbered parent keeps its standard place.
    for (int32_t i = 1; i < d.nodeSlots && i < kDiagramSlots; i++) {
      if (!d.alive[i] || !(d.yesLeaf[i] || d.noLeaf[i]) || !hasParent(d, i)) continue;
      d.nodeX[i] = d.yesLeaf[i] ? kYesX : kNoX;
      d.nodeY[i] = kTerminalY;
    }
  }
  int n = d.bits();
  edges(cv, d, n >= 9 ? 1 : (n == 8 ? 2 : 3));
  circles(cv, d, 1, 3);
  levelLines(cv, d.currentLevel, 784);
}

void drawHighlighted(Canvas& cv, Diagram& d, const BitTable& dt, bool leavesOnTerminals,
                     DrawingText& text) {
  drawHighlightedPicture(cv, d, leavesOnTerminals);
  updateListing(dt, text);
}

void drawHighlightedPicture(Canvas& cv, Diagram& d, bool leavesOnTerminals) {
  drawDiagramPicture(cv, d, leavesOnTerminals);
  cv.setPenStyle(PenStyle::Solid);
  cv.setPenWidth(1);
  const std::pair<int32_t, Color> marks[] = {
      {d.nodeA, colors::blue}, {d.nodeB, colors::black}, {d.parentNode, colors::yellow}};
  // Later marks cover earlier ones: when all three numbers are the same node, only yellow remains
  // visible.
  for (auto [node, color] : marks) {
    if (node < 0 || node >= kDiagramSlots) continue;
    cv.setBrushColor(color);
    cv.setPenColor(color);
    cv.ellipse(d.nodeX[node] - 6, d.nodeY[node] - 6, d.nodeX[node] + 6, d.nodeY[node] + 6);
  }
}

void drawSymmetry(Canvas& cv, Diagram& d) {
  d.levelCount.fill(0);
  std::array<std::vector<int32_t>, 12> byLevel;
  for (int32_t i = 1; i < d.nodeSlots && i < kDiagramSlots; i++)
    if (d.alive[i]) byLevel[levelOf(i) - 1].push_back(i);
  for (int l = 0; l < 12; l++) {
    int32_t c = static_cast<int32_t>(byLevel[l].size());
    d.levelCount[l] = c;
    // Divides the width into c + 1 gaps, so three nodes stand at 194, 388 and 582. Only nodeX is
    // written; the heights are those already in nodeY.
    for (int32_t j = 1; j <= c; j++) d.nodeX[byLevel[l][j - 1]] = j * 776 / (c + 1);
  }
  clearArea(cv);
  leafLines(cv, d);
  edges(cv, d, 3);
  circles(cv, d, 2, 4);
  levelLines(cv, -1, 776);
}

}  // namespace wb
