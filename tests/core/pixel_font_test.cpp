#include "core/pixel_font.h"

#include <gtest/gtest.h>

#include <string>

namespace wb {
namespace {

// The rows of a drawn text as '#' and '.', one string per pixel row.
std::string rowsOf(const RasterCanvas& c) {
  std::string out;
  for (int y = 0; y < c.height(); y++) {
    for (int x = 0; x < c.width(); x++) out += c.pixel(x, y) == colors::red ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string drawn(const std::string& text, bool bold, int width, int x = 0, int y = 0) {
  RasterCanvas c(width, pixelFont::kGlyphHeight, colors::white);
  pixelFont::drawText(c, x, y, text, colors::red, bold);
  return rowsOf(c);
}

// "NO" as its glyphs, a pixel apart; bold doubles each pixel to the right.
TEST(PixelFont, DrawsGlyphsAPixelApartAndBoldOnePixelWider) {
  EXPECT_EQ(drawn("NO", false, 11),
            "#...#..###.\n"
            "#...#.#...#\n"
            "##..#.#...#\n"
            "#.#.#.#...#\n"
            "#..##.#...#\n"
            "#...#.#...#\n"
            "#...#..###.\n");
  EXPECT_EQ(drawn("I", true, 6),
            ".####.\n"
            "..##..\n"
            "..##..\n"
            "..##..\n"
            "..##..\n"
            "..##..\n"
            ".####.\n");
  EXPECT_EQ(pixelFont::textWidth("NO", false), 11);
  EXPECT_EQ(pixelFont::textWidth("YES", true), 18);
  EXPECT_EQ(pixelFont::textWidth("", true), 0);
}

// Small letters are drawn as capitals, an unknown character as a box, and whatever falls
// off the canvas is left out.
TEST(PixelFont, SmallLettersUnknownCharactersAndEdges) {
  EXPECT_EQ(drawn("yes", true, 18), drawn("YES", true, 18));
  EXPECT_EQ(drawn("\x01", false, 5), "#####\n#...#\n#...#\n#...#\n#...#\n#...#\n#####\n");
  EXPECT_EQ(drawn(" ", true, 6), drawn("", true, 6));
  const std::string shifted = drawn("NO", false, 8, -3, 2);  // cut left, right and below
  EXPECT_EQ(shifted.substr(0, 18), "........\n........\n");
  EXPECT_EQ(shifted.substr(18, 9), ".#..###.\n");
  EXPECT_NO_FATAL_FAILURE(drawn("NO", true, 4, 100, -100));
}

}  // namespace
}  // namespace wb
