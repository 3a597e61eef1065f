#include "core/canvas.h"

#include <gtest/gtest.h>

namespace wb {

TEST(RasterCanvas, FillRectExcludesRightAndBottomEdges) {
  RasterCanvas c(10, 10, colors::white);
  c.setBrushColor(colors::red);
  c.fillRect(2, 2, 5, 5);
  EXPECT_EQ(c.pixel(2, 2), colors::red);
  EXPECT_EQ(c.pixel(4, 4), colors::red);
  EXPECT_EQ(c.pixel(5, 5), colors::white);
}

TEST(RasterCanvas, InvertedFiguresDrawnTwiceRestoreThePicture) {
  RasterCanvas c(40, 40, rgb(223, 162, 63));
  c.setBrushColor(colors::black);
  c.ellipse(5, 5, 20, 20);
  std::vector<Color> before = c.pixels();
  c.setPenMode(PenMode::Invert);
  c.setPenWidth(2);
  c.setBrushClear(true);
  c.ellipse(1, 1, 21, 21);
  EXPECT_NE(c.pixels(), before);
  c.ellipse(1, 1, 21, 21);
  EXPECT_EQ(c.pixels(), before);
  c.moveTo(0, 0);
  c.lineTo(39, 30);
  c.moveTo(0, 0);
  c.lineTo(39, 30);
  EXPECT_EQ(c.pixels(), before);
}

TEST(RasterCanvas, EllipseFillsItsCentreAndOutlinesWithThePen) {
  RasterCanvas c(30, 30, colors::white);
  c.setBrushColor(colors::white);
  c.setPenColor(colors::black);
  c.ellipse(5, 5, 26, 26);
  EXPECT_EQ(c.pixel(15, 15), colors::white);
  EXPECT_EQ(c.pixel(5, 15), colors::black);
  EXPECT_EQ(c.pixel(25, 15), colors::black);
  EXPECT_EQ(c.pixel(4, 15), colors::white);
  EXPECT_EQ(c.pixel(5, 5), colors::white);  // outside the circle, inside the box
}

TEST(RasterCanvas, LineOmitsItsEndPoint) {
  RasterCanvas c(10, 10, colors::white);
  c.moveTo(1, 1);
  c.lineTo(6, 1);
  EXPECT_EQ(c.pixel(1, 1), colors::black);
  EXPECT_EQ(c.pixel(5, 1), colors::black);
  EXPECT_EQ(c.pixel(6, 1), colors::white);
}

TEST(EncodePng, WritesSignatureAndDimensions) {
  std::vector<Color> px(6, colors::red);
  std::vector<uint8_t> png = encodePng(px, 3, 2);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[19], 3);  // width, big-endian, in IHDR
  EXPECT_EQ(png[23], 2);
}

}  // namespace wb
