#pragma once
#include <cstdint>
#include <string>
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

  void clear(Color c);
  const std::vector<Color>& pixels() const { return pixels_; }
  // Counts changes so that a view redraws only when something was drawn.
  uint64_t revision() const { return revision_; }
  // Writes the pixels as a PNG file (replacing it whole; see files::writeCreate).
  FileStatus savePng(const std::string& path) const;

 private:
  void plot(int x, int y, Color c);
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
};

// Encodes 0xRRGGBB pixels as an uncompressed PNG image.
std::vector<uint8_t> encodePng(const std::vector<Color>& pixels, int width, int height);

}  // namespace wb
