/*
 * Draws filled boxes, ellipses and lines into one row-by-row array of colours. Boxes and ellipses
 * leave out the larger x and y, and outlines are gathered as packed points that plotAll hands to
 * plot, where the pen mode is applied. lineTo starts where moveTo or the previous lineTo left the
 * pen.
 */
#include "literal_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wb {

LiteralCanvas::LiteralCanvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void LiteralCanvas::plot(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color& px = pixels_[static_cast<size_t>(y) * width_ + x];
  // Invert ignores c and flips the low 24 bits, so plotting a pixel twice restores it: 0x0000FF,
  // 0xFFFF00, 0x0000FF.
  px = penMode_ == PenMode::Invert ? (~px & 0xFFFFFF) : c;
}

void LiteralCanvas::plotAll(std::vector<int64_t>& points, Color c) {
  std::sort(points.begin(), points.end());
  // A point kept twice would cancel itself under Invert; unique finds only neighbouring
  // duplicates, hence the sort.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (int64_t key : points)
    plot(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF), c);
  revision_++;
}

static int64_t key(int x, int y) {
  // The cast to uint32_t keeps the sign bits of a negative y out of the half that holds x.
  return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(y);
}

void LiteralCanvas::fillRect(int x1, int y1, int x2, int y2) {
  if (brushClear_) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, width_), y2 = std::min(y2, height_);
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++) plot(x, y, brush_);
  revision_++;
}

void LiteralCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  bool outline = penStyle_ != PenStyle::None;
  // With w at 0 no pixel is an edge, so the brush covers the whole box.
  int w = outline ? penWidth_ : 0;
  std::vector<int64_t> ring;
  for (int y = y1; y < y2; y++) {
    for (int x = x1; x < x2; x++) {
      bool edge = x < x1 + w || x >= x2 - w || y < y1 + w || y >= y2 - w;
      if (edge) {
        bool dotted = penStyle_ == PenStyle::Dotted && ((x + y) / 2) % 2 == 1;
        // A skipped dot gets neither pen nor brush.
        if (!dotted) ring.push_back(key(x, y));
      } else if (!brushClear_) {
        plot(x, y, brush_);
      }
    }
  }
  plotAll(ring, pen_);
}

void LiteralCanvas::ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // For x1 = 0 and x2 = 5 the pixels are 0 to 4: centre 2, radius 2.5.
  double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
  bool outline = penStyle_ != PenStyle::None;
  double w = outline ? penWidth_ : 0;
  auto inside = [&](int x, int y, double ra, double rb) {
    // A pen at least as wide as a radius leaves no interior: the whole ellipse is ring.
    if (ra <= 0 || rb <= 0) return false;
    double dx = (x - cx) / ra, dy = (y - cy) / rb;
    return dx * dx + dy * dy <= 1.0;
  };
  std::vector<int64_t> ring;
  for (int y = y1; y < y2; y++) {
    for (int x = x1; x < x2; x++) {
      if (!inside(x, y, a, b)) continue;
      if (inside(x, y, a - w, b - w)) {
        if (!brushClear_) plot(x, y, brush_);
      } else if (penStyle_ != PenStyle::Dotted || ((x + y) / 2) % 2 == 0) {
        ring.push_back(key(x, y));
      }
    }
  }
  plotAll(ring, pen_);
}

void LiteralCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void LiteralCanvas::lineTo(int x, int y) {
  int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (penStyle_ == PenStyle::None) return;
  int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  // Width 2 spans offsets 0 to 1, width 3 spans -1 to 1.
  int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
  std::vector<int64_t> points;
  // The end point is left out: (0,0) to (3,1) plots (0,0), (1,0) and (2,1).
  for (int step = 0; !(x0 == x && y0 == y); step++) {
    if (penStyle_ != PenStyle::Dotted || (step / 2) % 2 == 0) {
      for (int oy = lo; oy <= hi; oy++)
        for (int ox = lo; ox <= hi; ox++) points.push_back(key(x0 + ox, y0 + oy));
    }
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  plotAll(points, pen_);
}

Color LiteralCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace wb
