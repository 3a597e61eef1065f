#include "core/canvas.h"

#include <gtest/gtest.h>

#include "core/rng.h"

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

namespace wb {
namespace {

// Filled rectangles and ellipses pixel by pixel, the plain way: every pixel of the box
// is tested on its own. The raster canvas fills whole runs; both must agree exactly.
struct PlainPicture {
  int width, height;
  std::vector<Color> px;
  Color brush = colors::white, pen = colors::black;
  bool brushClear = false, invert = false;
  int penWidth = 1;
  PenStyle style = PenStyle::Solid;

  void plot(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    Color& p = px[static_cast<size_t>(y) * width + x];
    p = invert ? (~p & 0xFFFFFF) : c;
  }
  void fillRect(int x1, int y1, int x2, int y2) {
    if (brushClear) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) plot(x, y, brush);
  }
  void ellipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
    double w = style != PenStyle::None ? penWidth : 0;
    auto inside = [&](int x, int y, double ra, double rb) {
      if (ra <= 0 || rb <= 0) return false;
      double dx = (x - cx) / ra, dy = (y - cy) / rb;
      return dx * dx + dy * dy <= 1.0;
    };
    std::vector<std::pair<int, int>> ring;
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) {
        if (!inside(x, y, a, b)) continue;
        if (inside(x, y, a - w, b - w)) {
          if (!brushClear) plot(x, y, brush);
        } else if (style != PenStyle::Dotted || ((x + y) / 2) % 2 == 0) {
          ring.push_back({x, y});
        }
      }
    for (auto [x, y] : ring) plot(x, y, pen);
  }
};

TEST(RasterCanvas, RunFillsMatchAPixelByPixelFill) {
  Rng rng;
  rng.seed(77);
  RasterCanvas canvas(60, 50, colors::white);
  PlainPicture plain{60, 50, canvas.pixels()};
  for (int op = 0; op < 3000; op++) {
    const Color brush = rgb(rng.rand() & 255, rng.rand() & 255, rng.rand() & 255);
    const Color pen = rgb(rng.rand() & 255, rng.rand() & 255, rng.rand() & 255);
    const bool clear = rng.rand() % 5 == 0, invert = rng.rand() % 4 == 0;
    const int width = 1 + rng.rand() % 4;
    const PenStyle style = static_cast<PenStyle>(rng.rand() % 3);
    const int x1 = rng.rand() % 80 - 10, y1 = rng.rand() % 70 - 10;
    const int x2 = rng.rand() % 80 - 10, y2 = rng.rand() % 70 - 10;
    canvas.setBrushColor(brush);
    canvas.setPenColor(pen);
    canvas.setBrushClear(clear);
    canvas.setPenMode(invert ? PenMode::Invert : PenMode::Copy);
    canvas.setPenWidth(width);
    canvas.setPenStyle(style);
    plain.brush = brush, plain.pen = pen, plain.brushClear = clear, plain.invert = invert;
    plain.penWidth = width, plain.style = style;
    if (op % 2) {
      canvas.fillRect(x1, y1, x2, y2);
      plain.fillRect(x1, y1, x2, y2);
    } else {
      canvas.ellipse(x1, y1, x2, y2);
      plain.ellipse(x1, y1, x2, y2);
    }
    ASSERT_EQ(canvas.pixels(), plain.px) << "op " << op << " box " << x1 << "," << y1 << " "
                                         << x2 << "," << y2 << " width " << width;
  }
}

}  // namespace
}  // namespace wb
