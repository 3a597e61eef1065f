/*
 * Rasterises boxes, ellipses and lines into a row-major array of 0xRRGGBB pixels and encodes that
 * array as PNG. Figures normalise or step their coordinates, then set pixels through plot(),
 * through an Outline, or directly where clipping was settled beforehand. Pen, brush, mode and kept
 * rectangle are shared state read at drawing time, so they must be set before the figure is drawn.
 * Two caches, one of ellipse masks and one of line pixels, hold positions but no colours, so a
 * colour change does not invalidate them. The figures raise revision_ themselves, since plot()
 * does not.
 */
#include "core/canvas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/binfile.h"

namespace wb {

// The cast widens the product to size_t, so large dimensions are not multiplied as int.
RasterCanvas::RasterCanvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

// Overwrites the kept rectangle too, unlike the figures.
void RasterCanvas::clear(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  revision_++;
}

// Drops pixels off the canvas or inside the kept rectangle, so callers may pass any coordinates.
// Inverting masks the complement to 24 bits to stay within 0xRRGGBB: 0xF0F0F0 becomes 0x0F0F0F,
// and a second flip brings it back.
void RasterCanvas::plot(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || kept(x, y)) return;
  Color& px = pixels_[static_cast<size_t>(y) * width_ + x];
  px = penMode_ == PenMode::Invert ? (~px & 0xFFFFFF) : c;
}

// Sorting puts equal keys side by side, which std::unique needs in order to remove them. Without
// that, a pixel gathered twice while inverting would be flipped back. The caller's vector is
// reordered and shortened.
void RasterCanvas::plotAll(std::vector<int64_t>& points, Color c) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (int64_t key : points)
    plot(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF), c);
  revision_++;
}

// Packs x into the high half and y into the low half. The uint32_t cast keeps a negative y from
// spreading its sign bits over x, and plotAll() gets both values back with their signs.
static int64_t key(int x, int y) {
  return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(y);
}

// Outline pixels of a figure: in copy mode a pixel set twice ends the same, so they are
// set at once; inverting must touch each pixel exactly once, so they are gathered,
// sorted and made unique first.
class RasterCanvas::Outline {
 public:
  // The mode is sampled once here, so add() and finish() agree on whether points are gathered or
  // already drawn.
  Outline(RasterCanvas& canvas) : c_(canvas), invert_(canvas.penMode_ == PenMode::Invert) {}
  void add(int x, int y) {
    if (invert_)
      points_.push_back(key(x, y));
    else if (x >= 0 && y >= 0 && x < c_.width_ && y < c_.height_ && !c_.kept(x, y))
      c_.pixels_[static_cast<size_t>(y) * c_.width_ + x] = c_.pen_;
  }
  // Draws what was gathered (inverting) and counts the figure as one change.
  void finish() {
    // While inverting, nothing has reached the pixels before this call, so each figure must end
    // with it. plotAll() raises revision_ itself, hence the increment in the other branch alone.
    if (invert_)
      c_.plotAll(points_, c_.pen_);
    else
      c_.revision_++;
  }

 private:
  RasterCanvas& c_;
  bool invert_;
  std::vector<int64_t> points_;
};

namespace {

// Sets n pixels to c, four at a time.
void fillPixels(Color* p, int n, Color c) {
  // The type lowers the vector's alignment to 4, because a span may start at any pixel, and
  // may_alias permits access to Color storage through it. With n = 10, two vector stores set 8
  // pixels and the scalar loop sets the last 2.
  typedef Color Four __attribute__((vector_size(16), aligned(4), may_alias));
  const Four v = {c, c, c, c};
  int k = 0;
  for (; k + 4 <= n; k += 4) *reinterpret_cast<Four*>(p + k) = v;
  for (; k < n; k++) p[k] = c;
}

}  // namespace

void RasterCanvas::fillRect(int x1, int y1, int x2, int y2) {
  if (brushClear_) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, width_), y2 = std::min(y2, height_);
  // Emptying the row range instead of returning still lets revision_ rise.
  if (keptBox(x1, y1, x2, y2)) y2 = y1;  // nothing outside the kept rectangle
  for (int y = y1; y < y2; y++) {
    Color* row = pixels_.data() + static_cast<size_t>(y) * width_;
    // The row's kept part [k1, k2) is left out.
    int k1 = x2, k2 = x2;
    // Clamping the kept columns to the box splits the row in two. For columns 2 to 10 with 4 to 7
    // kept, the spans are [2, 4) and [7, 10). On a row without a kept part, k1 = k2 = x2, so the
    // first span is the whole row and the second is empty.
    if (keep_ && y >= keepY1_ && y < keepY2_)
      k1 = std::clamp(keepX1_, x1, x2), k2 = std::clamp(keepX2_, k1, x2);
    for (auto [from, to] : {std::pair{x1, k1}, std::pair{k2, x2}}) {
      if (penMode_ == PenMode::Invert)
        for (int x = from; x < to; x++) row[x] = ~row[x] & 0xFFFFFF;
      else if (to > from)
        fillPixels(row + from, to - from, brush_);
    }
  }
  revision_++;
}

void RasterCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  bool outline = penStyle_ != PenStyle::None;
  // Without an outline the width is 0, so no pixel counts as edge and the brush covers the whole
  // box. A box no wider or higher than twice the pen is all edge.
  int w = outline ? penWidth_ : 0;
  Outline ring(*this);
  for (int y = y1; y < y2; y++) {
    for (int x = x1; x < x2; x++) {
      bool edge = x < x1 + w || x >= x2 - w || y < y1 + w || y >= y2 - w;
      if (edge) {
        // Dots follow x + y, two drawn and two left out: sums 0 and 1 are drawn, 2 and 3 skipped.
        // A skipped pixel keeps its old colour; the brush does not fill it.
        bool dotted = penStyle_ == PenStyle::Dotted && ((x + y) / 2) % 2 == 1;
        if (!dotted) ring.add(x, y);
      } else if (!brushClear_) {
        plot(x, y, brush_);
      }
    }
  }
  ring.finish();
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  if (keptBox(x1, y1, x2, y2)) {
    revision_++;
    return;
  }
  // The centre lies midway between the first and last pixel, as the right and bottom edges are
  // excluded: a box from 0 to 4 has its centre at 1.5 and radius 2.
  double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
  bool outline = penStyle_ != PenStyle::None;
  double w = outline ? penWidth_ : 0;
  auto inside = [&](int x, int y, double ra, double rb) {
    // A pen as thick as the radius leaves no interior, so the whole figure is drawn by the pen;
    // this also avoids dividing by zero.
    if (ra <= 0 || rb <= 0) return false;
    double dx = (x - cx) / ra, dy = (y - cy) / rb;
    return dx * dx + dy * dy <= 1.0;
  };
  // A small solid figure in copy mode: its mask from the cache (the centre and radii
  // differ from box to box only by the box's corner, so the tests come out the same).
  constexpr int kMaskBox = 24;
  // Dotted outlines stay out because their gaps depend on x + y, and so on where the box lies,
  // which a mask cannot hold.
  if (penMode_ == PenMode::Copy && penStyle_ != PenStyle::Dotted && x2 - x1 <= kMaskBox &&
      y2 - y1 <= kMaskBox) {
    const int bw = x2 - x1, bh = y2 - y1, pen = outline ? penWidth_ : 0;
    const EllipseMask* mask = nullptr;
    for (const EllipseMask& m : ellipseMasks_)
      if (m.w == bw && m.h == bh && m.pen == pen) mask = &m;
    if (!mask) {
      // Cells outside the ellipse stay 0. In a 4 by 4 box with pen width 1, the corners are 0, the
      // other border cells 1 and the four middle cells 2.
      EllipseMask m{bw, bh, pen, std::vector<uint8_t>(static_cast<size_t>(bw) * bh, 0)};
      for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++)
          if (inside(x, y, a, b))
            m.cells[static_cast<size_t>(y - y1) * bw + (x - x1)] =
                inside(x, y, a - w, b - w) ? 2 : 1;
      ellipseMasks_.push_back(std::move(m));
      // The pointer is taken after push_back, which may move the stored masks.
      mask = &ellipseMasks_.back();
    }
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) {
        const uint8_t cell = mask->cells[static_cast<size_t>(y - y1) * bw + (x - x1)];
        if (cell == 1 || (cell == 2 && !brushClear_)) plot(x, y, cell == 1 ? pen_ : brush_);
      }
    revision_++;
    return;
  }
  Outline ring(*this);
  for (int y = y1; y < y2; y++) {
    for (int x = x1; x < x2; x++) {
      if (!inside(x, y, a, b)) continue;
      if (inside(x, y, a - w, b - w)) {
        if (!brushClear_) plot(x, y, brush_);
      } else if (penStyle_ != PenStyle::Dotted || ((x + y) / 2) % 2 == 0) {
        ring.add(x, y);
      }
    }
  }
  ring.finish();
}

void RasterCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

// The pen position moves before any early return, so a line with no pen style still sets the start
// of the next one.
void RasterCanvas::lineTo(int x, int y) {
  int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (penStyle_ == PenStyle::None) return;
  if (keep_ && penMode_ == PenMode::Copy) return keptLineTo(x0, y0, x, y);
  int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  // Division truncates toward zero, so the offsets lo to hi span exactly penWidth_ pixels: width 3
  // gives -1 to 1, width 4 gives -1 to 2.
  int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
  const bool dotted = penStyle_ == PenStyle::Dotted;
  if (penMode_ == PenMode::Copy && lo == 0 && hi == 0 && !dotted && !keep_) {
    // The common thin solid line: each step sets one pixel, the steps without branches.
    const uint32_t w = static_cast<uint32_t>(width_), h = static_cast<uint32_t>(height_);
    Color* const px = pixels_.data();
    const Color pen = pen_;
    const size_t stride = static_cast<size_t>(width_);
    while (!(x0 == x && y0 == y)) {
      // A negative coordinate turns into a huge unsigned value, so one comparison per axis checks
      // both bounds.
      if (static_cast<uint32_t>(x0) < w && static_cast<uint32_t>(y0) < h)
        px[static_cast<size_t>(y0) * stride + static_cast<size_t>(x0)] = pen;
      const int e2 = 2 * err;
      // Each mask is all ones when its axis advances and 0 otherwise, and both come from the same
      // e2, taken before err changes. From (0,0) to (3,1) this sets (0,0), (1,0) and (2,1), then
      // stops at the end point.
      const int stepX = -static_cast<int>(e2 >= dy), stepY = -static_cast<int>(e2 <= dx);
      err += (dy & stepX) + (dx & stepY);
      x0 += sx & stepX;
      y0 += sy & stepY;
    }
    revision_++;
    return;
  }
  Outline points(*this);
  for (int step = 0; !(x0 == x && y0 == y); step++) {
    // Dots count steps from the line's start, two on and two off, unlike the x + y pattern of
    // boxes and ellipses.
    if (!dotted || (step / 2) % 2 == 0) {
      for (int oy = lo; oy <= hi; oy++)
        for (int ox = lo; ox <= hi; ox++) points.add(x0 + ox, y0 + oy);
    }
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
  points.finish();
}

size_t RasterCanvas::LineKeyHash::operator()(const LineKey& k) const {
  uint64_t h = static_cast<uint32_t>(k.x0);
  // Width and dotting share one number without clashing: solid width 1 gives 2, dotted width 1
  // gives 3, solid width 2 gives 4.
  for (int v : {k.y0, k.x1, k.y1, k.width * 2 + (k.dotted ? 1 : 0)})
    h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

void RasterCanvas::keepRect(int x1, int y1, int x2, int y2) {
  // The remembered pixels are those outside the old rectangle, so they are wrong for any other.
  if (x1 != keepX1_ || y1 != keepY1_ || x2 != keepX2_ || y2 != keepY2_) keptLines_.clear();
  keep_ = true;
  keepX1_ = x1, keepY1_ = y1, keepX2_ = x2, keepY2_ = y2;
}

// The corners and remembered lines stay, so keeping the same rectangle again reuses them.
void RasterCanvas::keepNothing() { keep_ = false; }

// A line in copy mode while a rectangle is kept. A line whose pen stays inside the kept
// rectangle sets nothing; any other sets the pixels outside it that it would set, found
// once by stepping the whole line and then remembered.
void RasterCanvas::keptLineTo(int x0, int y0, int x1, int y1) {
  revision_++;
  if (penStyle_ == PenStyle::None) return;
  const int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
  // The box is widened by the pen's reach, plus 1 because the right and bottom edges are excluded.
  if (keptBox(std::min(x0, x1) + lo, std::min(y0, y1) + lo, std::max(x0, x1) + hi + 1,
              std::max(y0, y1) + hi + 1))
    return;
  // The key must be built before the loop, which moves x0 and y0. The colour is not part of it, as
  // pen_ is applied when the pixels are set.
  const LineKey k{x0, y0, x1, y1, penWidth_, penStyle_ == PenStyle::Dotted};
  auto it = keptLines_.find(k);
  if (it == keptLines_.end()) {
    constexpr size_t kMaxKeptLines = 1 << 14;
    // Dropping everything at 16384 lines bounds the cache; lines still in use are found again when
    // next drawn.
    if (keptLines_.size() >= kMaxKeptLines) keptLines_.clear();
    std::vector<uint32_t> outside;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int step = 0; !(x0 == x1 && y0 == y1); step++) {
      if (!k.dotted || (step / 2) % 2 == 0)
        for (int oy = lo; oy <= hi; oy++)
          for (int ox = lo; ox <= hi; ox++) {
            const int x = x0 + ox, y = y0 + oy;
            if (x >= 0 && y >= 0 && x < width_ && y < height_ && !kept(x, y))
              outside.push_back(static_cast<uint32_t>(y) * static_cast<uint32_t>(width_) + x);
          }
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
    it = keptLines_.emplace(k, std::move(outside)).first;
  }
  // The indices were clipped when gathered, so no check is needed here as long as the canvas size
  // stays the same. A thick pen may list a pixel twice, which does not matter in copy mode.
  for (uint32_t at : it->second) pixels_[at] = pen_;
}

Color RasterCanvas::pixel(int x, int y) const {
  // Outside the canvas the result is 0, the same value as black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

FileStatus RasterCanvas::savePng(const std::string& path) const {
  return files::writeCreate(path, encodePng(pixels_, width_, height_));
}

namespace {

// Passing an earlier result as crc continues the checksum over further bytes, since the inversion
// at the end is undone at the start.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < n; i++) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
  return ~crc;
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 3; k >= 0; k--) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  putBe32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the start is marked after the
  // length is written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBe32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<Color>& pixels, int width, int height) {
  std::vector<uint8_t> raw;
  // A row takes one filter byte plus three bytes per pixel: 2 by 3 pixels need 3 * 7 = 21 bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; y++) {
    raw.push_back(0);
    for (int x = 0; x < width; x++) {
      Color c = pixels[static_cast<size_t>(y) * width + x];
      raw.push_back(static_cast<uint8_t>(c >> 16));
      raw.push_back(static_cast<uint8_t>(c >> 8));
      raw.push_back(static_cast<uint8_t>(c));
    }
  }
  // One zlib stream; the rows keep filter 0, so the stream holds the pixels as they are.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
      Z_OK)
    return {};
  // compress2 has replaced the bound in size with the actual length, so the unused tail is cut
  // off.
  z.resize(size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBe32(header, width);
  putBe32(header, height);
  // Bit depth 8 and colour type 2 (RGB without alpha) match the three bytes written per pixel; the
  // zeros select the standard compression and filter methods and no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace wb
