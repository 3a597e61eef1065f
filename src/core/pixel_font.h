#pragma once
#include <string_view>

#include "core/canvas.h"

namespace wb {

// A small fixed font of 5 x 7 pixel glyphs for writing captions into a picture without a
// platform font: digits, capital letters (small letters are drawn as capitals) and the
// common signs; any other character is drawn as a hollow box. Glyphs stand one pixel
// apart; bold draws each glyph twice, one pixel apart.
namespace pixelFont {
constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// The width in pixels that drawText covers for text.
int textWidth(std::string_view text, bool bold);

// Draws text with its top-left corner at (x, y) in colour c (the canvas's brush is left
// set to c); pixels off the canvas are left out.
void drawText(Canvas& canvas, int x, int y, std::string_view text, Color c, bool bold);
}  // namespace pixelFont

}  // namespace wb
