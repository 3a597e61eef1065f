/*
 * Checks the raster canvas and the PNG encoder against independent, simpler versions of the same
 * work. A few tests pin single pixels by hand; the larger ones feed identical random figures to
 * the fast canvas and to a pixel-by-pixel drawing, comparing the two after each step so that a
 * failure names the figure that caused it. The generators have fixed seeds, so the order and
 * number of random draws decide which figures are tested. Encoded pictures are turned back into
 * pixels by a small decoder and compared with the input.
 */
#include "core/canvas.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/rng.h"
#include "literal_canvas.h"

namespace wb {

TEST(RasterCanvas, FillRectExcludesRightAndBottomEdges) {
  RasterCanvas c(10, 10, colors::white);
  c.setBrushColor(colors::red);
  c.fillRect(2, 2, 5, 5);
  EXPECT_EQ(c.pixel(2, 2), colors::red);
  // The box from 2 to 5 covers pixels 2, 3 and 4 in each direction.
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
  // Without this check a canvas that drew nothing in invert mode would pass. Inverting twice
  // restores a colour: 0xFF0000 becomes 0x00FFFF and then 0xFF0000 again.
  EXPECT_NE(c.pixels(), before);
  c.ellipse(1, 1, 21, 21);
  EXPECT_EQ(c.pixels(), before);
  c.moveTo(0, 0);
  c.lineTo(39, 30);
  // Sets the same start point again, so the second line covers exactly the pixels of the first.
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

// Random figures in every pen mode, style and width, partly off the surface, on the
// program's canvas and on the pixel-by-pixel reference: the same pixels and the same
// count of changes after every figure.
TEST(RasterCanvas, FiguresMatchThePixelByPixelReference) {
  constexpr int kW = 61, kH = 47;
  Rng rng;
  rng.seed(99);
  // For a width of 61 the remainder 0 to 80 becomes -10 to 70, so figures can cross each edge and
  // their corners come in any order.
  auto coord = [&](int size) { return rng.rand() % (size + 20) - 10; };
  for (int round = 0; round < 40; round++) {
    const Color background = rgb(round * 5, 200, 100);
    RasterCanvas fast(kW, kH, background);
    LiteralCanvas ref(kW, kH, background);
    for (int op = 0; op < 60; op++) {
      // Random values are drawn outside the loops over the canvases, so both receive the same
      // ones. Choices 0 to 4 change a setting that lasts for the rest of the round; 5 to 8 draw a
      // figure.
      const Color c = rgb(rng.rand() % 256, rng.rand() % 256, rng.rand() % 256);
      const int choice = rng.rand() % 9;
      for (Canvas* cv : {static_cast<Canvas*>(&fast), static_cast<Canvas*>(&ref)}) {
        switch (choice) {
          case 0:
            cv->setPenColor(c);
            // Flipping the green bits keeps the brush different from the pen, so a mix-up of the
            // two shows.
            cv->setBrushColor(c ^ 0x00FF00);
            break;
          case 1:
            cv->setPenWidth(1 + static_cast<int>(c % 4));
            break;
          case 2:
            cv->setPenStyle(static_cast<PenStyle>(c % 3));
            break;
          case 3:
            cv->setPenMode(c % 3 == 0 ? PenMode::Invert : PenMode::Copy);
            break;
          case 4:
            cv->setBrushClear(c % 2 == 0);
            break;
          default:
            break;
        }
      }
      const int x1 = coord(kW), y1 = coord(kH), x2 = coord(kW), y2 = coord(kH);
      for (Canvas* cv : {static_cast<Canvas*>(&fast), static_cast<Canvas*>(&ref)}) {
        switch (choice) {
          case 5:
            cv->fillRect(x1, y1, x2, y2);
            break;
          case 6:
            cv->rectangle(x1, y1, x2, y2);
            break;
          case 7:
            cv->ellipse(x1, y1, x2, y2);
            break;
          case 8:
            cv->moveTo(x1, y1);
            cv->lineTo(x2, y2);
            break;
          default:
            break;
        }
      }
      ASSERT_EQ(fast.pixels(), ref.pixels()) << "round " << round << " figure " << op;
      // Equal pixels are not enough: the change count must agree too, even for figures that alter
      // nothing.
      ASSERT_EQ(fast.revision(), ref.revision()) << "round " << round << " figure " << op;
    }
  }
}

// With a rectangle kept, copy-mode figures leave it as it was and set everything else
// as the reference does; lines drawn again use what the canvas remembered of them.
TEST(RasterCanvas, KeptRectangleStaysAndTheRestMatchesTheReference) {
  constexpr int kW = 70, kH = 50;
  Rng rng;
  rng.seed(7);
  auto coord = [&](int size) { return rng.rand() % (size + 20) - 10; };
  RasterCanvas fast(kW, kH, colors::white);
  LiteralCanvas ref(kW, kH, colors::white);
  fast.setBrushColor(colors::blue);
  fast.fillRect(0, 0, kW, kH);
  ref.setBrushColor(colors::blue);
  ref.fillRect(0, 0, kW, kH);
  // Taken after the blue fill and before keepRect, this is what the kept area must still show at
  // the end.
  const std::vector<Color> start = fast.pixels();
  fast.keepRect(10, 8, 50, 40);
  std::vector<std::array<int, 4>> lines;
  for (int op = 0; op < 400; op++) {
    const Color c = rgb(rng.rand() % 256, rng.rand() % 256, rng.rand() % 256);
    const int width = 1 + rng.rand() % 3, style = rng.rand() % 3, kind = rng.rand() % 4;
    std::array<int, 4> p{coord(kW), coord(kH), coord(kW), coord(kH)};
    // The repeated coordinates usually come with a new colour, width or style, so remembered line
    // data must not carry over the old look. Coordinates of rectangles are in this list as well.
    if (kind == 3 && !lines.empty()) p = lines[rng.rand() % lines.size()];  // a line again
    for (Canvas* cv : {static_cast<Canvas*>(&fast), static_cast<Canvas*>(&ref)}) {
      cv->setPenColor(c);
      cv->setBrushColor(c ^ 0x123456);
      cv->setPenWidth(width);
      cv->setPenStyle(static_cast<PenStyle>(style));
      cv->setBrushClear(op % 5 == 0);
      switch (kind) {
        case 0:
          cv->fillRect(p[0], p[1], p[2], p[3]);
          break;
        case 1:
          cv->ellipse(p[0], p[1], p[2], p[3]);
          break;
        case 2:
          cv->rectangle(p[0], p[1], p[2], p[3]);
          break;
        default:
          cv->moveTo(p[0], p[1]);
          cv->lineTo(p[2], p[3]);
          break;
      }
    }
    if (kind >= 2) lines.push_back(p);
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++) {
        // The kept area excludes its right and bottom edges: columns 10 to 49 and rows 8 to 39.
        // The reference keeps nothing and is painted over there, so inside it the snapshot is
        // compared instead.
        const bool inside = x >= 10 && x < 50 && y >= 8 && y < 40;
        ASSERT_EQ(fast.pixel(x, y), inside ? start[y * kW + x] : ref.pixel(x, y))
            << "figure " << op << " kind " << kind << " at " << x << "," << y;
      }
  }
  fast.keepNothing();
  fast.setBrushColor(colors::red);
  fast.fillRect(0, 0, kW, kH);
  // This pixel lies in the formerly kept area, so it turns red only if keepNothing lifted the
  // protection.
  EXPECT_EQ(fast.pixel(20, 20), colors::red);
}

// A small PNG decoder for 8-bit RGB images: checks the signature and every chunk's
// CRC, inflates the IDAT data and undoes the row filters. Fails the test on anything else.
std::vector<Color> decodePng(const std::vector<uint8_t>& png, int& width, int& height) {
  // PNG numbers are stored highest byte first: 0, 0, 3, 0x34 is 3 * 256 + 52 = 820. Bytes are
  // widened to unsigned before shifting, so a high top byte cannot overflow an int.
  auto be32 = [&](size_t at) {
    return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 |
           png[at + 3];
  };
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() > 8 && std::equal(signature, signature + 8, png.begin()));
  std::vector<uint8_t> idat;
  bool ended = false;
  // A chunk has 12 bytes besides its data: length, type and CRC, four each. The bound keeps the
  // length and type reads inside the file.
  for (size_t at = 8; at + 12 <= png.size() && !ended;) {
    const uint32_t length = be32(at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    EXPECT_LE(at + 12 + length, png.size());
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // at + 4.
    EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), be32(at + 8 + length)) << type;
    const uint8_t* data = png.data() + at + 8;
    if (type == "IHDR") {
      width = static_cast<int>(be32(at + 8));
      height = static_cast<int>(be32(at + 12));
      EXPECT_EQ(data[8], 8);  // bit depth
      EXPECT_EQ(data[9], 2);  // RGB
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so it is joined before
      // inflating.
      idat.insert(idat.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  // Each row starts with one filter byte: 820 pixels take 1 + 2460 bytes.
  const size_t stride = 1 + 3 * static_cast<size_t>(width);
  std::vector<uint8_t> raw(stride * height);
  // Goes in as the buffer's capacity and comes back as the number of bytes produced, which must
  // fill the buffer exactly.
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  std::vector<Color> px;
  // The row above the first one counts as all zeros.
  std::vector<uint8_t> prev(stride - 1, 0), row(stride - 1);
  for (int y = 0; y < height; y++) {
    const uint8_t filter = raw[y * stride];
    for (size_t i = 0; i < stride - 1; i++) {
      // Left, above and above-left bytes of the same colour channel, three bytes apart; those left
      // of the first pixel count as 0.
      const int a = i >= 3 ? row[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          add = 0;
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = b;
          break;
        case 3:
          // Added as ints, so the sum is not cut to a byte: (200 + 100) / 2 is 150.
          add = (a + b) / 2;
          break;
        case 4: {
          // Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b
          // = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is taken.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          add = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
          break;
        }
        default:
          ADD_FAILURE() << "filter " << int{filter};
      }
      // The sum wraps at 256 as the filters require: 250 + 10 gives 4.
      row[i] = static_cast<uint8_t>(raw[y * stride + 1 + i] + add);
    }
    for (int x = 0; x < width; x++)
      px.push_back(Color{row[3 * x]} << 16 | Color{row[3 * x + 1]} << 8 | row[3 * x + 2]);
    prev = row;
  }
  return px;
}

TEST(EncodePng, DecodesToTheSamePixelsAndIsCompressed) {
  // Noise (incompressible) and a board-like picture of flat areas.
  Rng rng;
  rng.seed(7);
  std::vector<Color> noise(37 * 11);
  // The mask clears the top byte, which the PNG does not store and the decoder returns as 0.
  for (Color& c : noise) c = (static_cast<Color>(rng.rand()) << 9 ^ rng.rand()) & 0xFFFFFF;
  RasterCanvas board(820, 432, colors::windowFace);
  board.setBrushColor(rgb(223, 162, 63));
  board.fillRect(0, 0, 418, 418);
  board.setBrushColor(colors::black);
  board.ellipse(100, 100, 120, 120);
  struct Case {
    // A reference, so the pictures are not copied. The one-pixel temporary lives as long as the
    // array only because Case is brace-initialised as an aggregate; a constructor would leave it
    // dangling.
    const std::vector<Color>& px;
    int width, height;
  } cases[] = {
      {noise, 37, 11}, {board.pixels(), 820, 432}, {std::vector<Color>(1, colors::red), 1, 1}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = encodePng(c.px, c.width, c.height);
    int width = 0, height = 0;
    EXPECT_EQ(decodePng(png, width, height), c.px) << c.width << " x " << c.height;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  const size_t rawBytes = 820 * 432 * 3;
  // The raw picture is 1062720 bytes, so the encoded one must stay below 21254.
  EXPECT_LT(encodePng(board.pixels(), 820, 432).size(), rawBytes / 50);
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
    // Inverting ignores the given colour; the mask keeps the unused top byte at zero so that
    // pixels compare equal.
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
    // The last covered column is x2 - 1: a box from 5 to 26 has its centre at 15 and a half-width
    // of 10.5.
    double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
    double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
    // Without a pen the inner ellipse equals the outer one, so the brush reaches the edge and the
    // ring stays empty.
    double w = style != PenStyle::None ? penWidth : 0;
    auto inside = [&](int x, int y, double ra, double rb) {
      // A pen as thick as the half-width leaves no interior: a box 4 wide with pen width 2 has
      // inner radius 0, so the whole figure is ring. This also avoids dividing by zero.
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
          // Dots follow x + y in pairs: sums 0 and 1 are drawn, 2 and 3 skipped. Skipped pixels
          // get neither pen nor brush. A pixel is plotted at most once per figure, which invert
          // mode depends on.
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
  // Fills the first three members in order and leaves the rest at their defaults, so width, height
  // and px must stay first in the struct.
  PlainPicture plain{60, 50, canvas.pixels()};
  // Both pictures carry over from one figure to the next, so inverted figures meet varied colours
  // beneath them.
  for (int op = 0; op < 3000; op++) {
    const Color brush = rgb(rng.rand() & 255, rng.rand() & 255, rng.rand() & 255);
    const Color pen = rgb(rng.rand() & 255, rng.rand() & 255, rng.rand() & 255);
    const bool clear = rng.rand() % 5 == 0, invert = rng.rand() % 4 == 0;
    const int width = 1 + rng.rand() % 4;
    const PenStyle style = static_cast<PenStyle>(rng.rand() % 3);
    const int x1 = rng.rand() % 80 - 10, y1 = rng.rand() % 70 - 10;
    const int x2 = rng.rand() % 80 - 10, y2 = rng.rand() % 70 - 10;
    // All settings are given anew for each figure, so none is inherited from the one before.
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
    ASSERT_EQ(canvas.pixels(), plain.px) << "op " << op << " box " << x1 << "," << y1 << " " << x2
                                         << "," << y2 << " width " << width;
  }
}

}  // namespace
}  // namespace wb
