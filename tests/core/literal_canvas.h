/*
 * Keeps a picture in memory as one vector of colours that tests can read whole through pixels() or
 * point by point through pixel(). The setters only store brush and pen state and touch no pixel,
 * so colour, style and mode have to be set before the figure they are meant for.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "core/canvas.h"

namespace wb {

// The canvas drawn pixel by pixel with every figure's outline gathered, sorted and made
// unique before it is set: the reference the program's canvas is checked against.
class LiteralCanvas : public Canvas {
 public:
  LiteralCanvas(int width, int height, Color background = colors::windowFace);
  int width() const override { return width_; }
  int height() const override { return height_; }

  void setBrushColor(Color c) override { brush_ = c; }
  void setBrushClear(bool clear) override { brushClear_ = clear; }
  void setPenColor(Color c) override { pen_ = c; }
  // Widths below 1 are raised to 1, so setPenWidth(0) and setPenWidth(-3) both store 1.
  void setPenWidth(int w) override { penWidth_ = w < 1 ? 1 : w; }
  void setPenStyle(PenStyle s) override { penStyle_ = s; }
  void setPenMode(PenMode m) override { penMode_ = m; }

  void fillRect(int x1, int y1, int x2, int y2) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  Color pixel(int x, int y) const override;

  // Hands out the live vector, not a copy: the reference is good only while the canvas exists.
  const std::vector<Color>& pixels() const { return pixels_; }
  uint64_t revision() const { return revision_; }

 private:
  void plot(int x, int y, Color c);
  void plotAll(std::vector<int64_t>& points, Color c);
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

}  // namespace wb
