#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/diagram.h"
#include "bittable/bit_table.h"
#include "bittable/table_edits.h"
#include "core/canvas.h"

namespace wb {

namespace diagramArt {
constexpr int kNoX = 292, kYesX = 492, kTerminalY = 400;  // terminal points
constexpr int kAreaWidth = 810, kAreaHeight = 400;        // cleared before each drawing
constexpr Color fuchsia = 0xFF00FF;
}  // namespace diagramArt

// A static caption the window shows on top of the drawing (the canvas has no text).
struct CanvasCaption {
  std::string text;
  int x, y;
  Color color;
  bool bold;
};

// The captions "NO" (red, bold) at (280, 408) and "YES" (green, bold) at (464, 408).
std::array<CanvasCaption, 2> terminalCaptions();

// The standard position of node i (node 0 and numbers past 1023: (0, 0)).
void standardPosition(int32_t i, int32_t& x, int32_t& y);

// What a full drawing leaves for the window: the "DATA" lines (one per row 0..nra-1)
// and the "d=1" count (rows with class 1).
struct DrawingText {
  TableListing listing;
  int32_t d1 = 0;
};

// The listing and the "d=1" count of dt into text, remaking only changed lines.
void updateListing(const BitTable& dt, DrawingText& text);

// Full drawing ("ris"): positions, leaf lines or, with `leavesOnTerminals` ("is to
// YesNo"), leaves moved onto the terminal points, edges from the lists, node circles,
// listing, level lines with currentLevel emphasised.
void drawDiagram(Canvas& canvas, Diagram& d, const BitTable& dt, bool leavesOnTerminals,
                 DrawingText& text);

// Full drawing followed by the marks of nodeA (blue), nodeB (black), parentNode (yellow).
void drawHighlighted(Canvas& canvas, Diagram& d, const BitTable& dt, bool leavesOnTerminals,
                     DrawingText& text);

// The pictures of the two drawings without the listing.
void drawDiagramPicture(Canvas& canvas, Diagram& d, bool leavesOnTerminals);
void drawHighlightedPicture(Canvas& canvas, Diagram& d, bool leavesOnTerminals);

// "Symmetry": living nodes spread evenly over each level (levelCount is recounted, the
// result group is not), drawn without listing or highlight.
void drawSymmetry(Canvas& canvas, Diagram& d);

}  // namespace wb
