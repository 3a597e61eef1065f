#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/binfile.h"

namespace wb {

// 0xRRGGBB.
using Color = uint32_t;
constexpr Color rgb(int r, int g, int b) {
  return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
         static_cast<Color>(b & 255);
}
namespace colors {
constexpr Color black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, green = 0x008000,
                lime = 0x00FF00, blue = 0x0000FF, yellow = 0xFFFF00, gray = 0x808080,
                silver = 0xC0C0C0, windowFace = 0xF0F0F0;
}

enum class PenStyle { Solid, Dotted, None };
enum class PenMode { Copy, Invert };

// A window's drawing surface. Coordinates are client pixels; boxes are given by
// two corners with the right and bottom edges excluded, as the classic desktop
// canvas draws them. Invert mode flips the pixels it touches (pen colour ignored),
// so drawing the same figure twice restores the picture.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void setBrushColor(Color c) = 0;
  virtual void setBrushClear(bool clear) = 0;  // clear brush: figures are not filled
  virtual void setPenColor(Color c) = 0;
  virtual void setPenWidth(int w) = 0;
  virtual void setPenStyle(PenStyle s) = 0;
  virtual void setPenMode(PenMode m) = 0;

  virtual void fillRect(int x1, int y1, int x2, int y2) = 0;   // brush only
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;  // brush fill, pen outline
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;    // in the bounding box
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;  // the end point itself is not drawn
  virtual Color pixel(int x, int y) const = 0;

  // While a rectangle is kept (x1 <= x < x2, y1 <= y < y2), the figures may leave the
  // pixels inside it alone: for drawing only what a picture changes outside an area that
  // the next picture clears anyway. A canvas may also draw them all.
  virtual void keepRect(int x1, int y1, int x2, int y2) { (void)x1, (void)y1, (void)x2, (void)y2; }
  virtual void keepNothing() {}
};

// The program's canvas: a software raster of 0xRRGGBB pixels. The same pixels are
// shown by the Qt windows, written by the runner's png step and read by tests.
class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, Color background = colors::windowFace);
  int width() const override { return width_; }
  int height() const override { return height_; }

  void setBrushColor(Color c) override { brush_ = c; }
  void setBrushClear(bool clear) override { brushClear_ = clear; }
  void setPenColor(Color c) override { pen_ = c; }
  void setPenWidth(int w) override { penWidth_ = w < 1 ? 1 : w; }
  void setPenStyle(PenStyle s) override { penStyle_ = s; }
  void setPenMode(PenMode m) override { penMode_ = m; }

  void fillRect(int x1, int y1, int x2, int y2) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  Color pixel(int x, int y) const override;
  void keepRect(int x1, int y1, int x2, int y2) override;
  void keepNothing() override;

  void clear(Color c);
  const std::vector<Color>& pixels() const { return pixels_; }
  // Counts changes so that a view redraws only when something was drawn.
  uint64_t revision() const { return revision_; }
  // Writes the pixels as a PNG file (replacing it whole; see files::writeCreate).
  FileStatus savePng(const std::string& path) const;

 private:
  class Outline;
  void plot(int x, int y, Color c);
  void span(int y, int xl, int xr, Color c);            // pixels xl..xr of row y, clipped
  void plotAll(std::vector<int64_t>& points, Color c);  // each pixel once
  int width_, height_;
  std::vector<Color> pixels_;
  Color brush_ = colors::white, pen_ = colors::black;
  bool brushClear_ = false;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  PenMode penMode_ = PenMode::Copy;
  int penX_ = 0, penY_ = 0;
  uint64_t revision_ = 0;
  // Pixel masks of small solid ellipses by box size and pen: which offsets of the box
  // the pen draws (1) and which the brush fills (2). The same few circles are drawn
  // over and over, and their mask does not depend on where the box lies.
  struct EllipseMask {
    int w, h, pen;
    std::vector<uint8_t> cells;
  };
  std::vector<EllipseMask> ellipseMasks_;
  // The kept rectangle (keep_ on) or the last one kept, and the pixels that lines drawn
  // while it is kept set outside it: the same lines come back picture after picture.
  bool keep_ = false;
  int keepX1_ = 0, keepY1_ = 0, keepX2_ = 0, keepY2_ = 0;
  struct LineKey {
    int x0, y0, x1, y1, width;
    bool dotted;
    bool operator==(const LineKey&) const = default;
  };
  struct LineKeyHash {
    size_t operator()(const LineKey& k) const;
  };
  std::unordered_map<LineKey, std::vector<uint32_t>, LineKeyHash> keptLines_;
  bool kept(int x, int y) const {
    return keep_ && x >= keepX1_ && x < keepX2_ && y >= keepY1_ && y < keepY2_;
  }
  bool keptBox(int x1, int y1, int x2, int y2) const {  // the whole box lies kept
    return keep_ && x1 >= keepX1_ && x2 <= keepX2_ && y1 >= keepY1_ && y2 <= keepY2_;
  }
  void keptLineTo(int x0, int y0, int x1, int y1);
};

// Encodes 0xRRGGBB pixels as a compressed PNG image (zlib); empty when zlib fails.
std::vector<uint8_t> encodePng(const std::vector<Color>& pixels, int width, int height);

}  // namespace wb
