#include "core/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/binfile.h"

namespace wb {

RasterCanvas::RasterCanvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void RasterCanvas::clear(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  revision_++;
}

void RasterCanvas::plot(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color& px = pixels_[static_cast<size_t>(y) * width_ + x];
  px = penMode_ == PenMode::Invert ? (~px & 0xFFFFFF) : c;
}

void RasterCanvas::plotAll(std::vector<int64_t>& points, Color c) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (int64_t key : points) plot(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF), c);
  revision_++;
}

static int64_t key(int x, int y) {
  return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(y);
}

void RasterCanvas::fillRect(int x1, int y1, int x2, int y2) {
  if (brushClear_) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, width_), y2 = std::min(y2, height_);
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++) plot(x, y, brush_);
  revision_++;
}

void RasterCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  bool outline = penStyle_ != PenStyle::None;
  int w = outline ? penWidth_ : 0;
  std::vector<int64_t> ring;
  for (int y = y1; y < y2; y++) {
    for (int x = x1; x < x2; x++) {
      bool edge = x < x1 + w || x >= x2 - w || y < y1 + w || y >= y2 - w;
      if (edge) {
        bool dotted = penStyle_ == PenStyle::Dotted && ((x + y) / 2) % 2 == 1;
        if (!dotted) ring.push_back(key(x, y));
      } else if (!brushClear_) {
        plot(x, y, brush_);
      }
    }
  }
  plotAll(ring, pen_);
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  double cx = (x1 + x2 - 1) / 2.0, cy = (y1 + y2 - 1) / 2.0;
  double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
  bool outline = penStyle_ != PenStyle::None;
  double w = outline ? penWidth_ : 0;
  auto inside = [&](int x, int y, double ra, double rb) {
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

void RasterCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void RasterCanvas::lineTo(int x, int y) {
  int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (penStyle_ == PenStyle::None) return;
  int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  int lo = -(penWidth_ - 1) / 2, hi = penWidth_ / 2;
  std::vector<int64_t> points;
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

Color RasterCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

FileStatus RasterCanvas::savePng(const std::string& path) const {
  return files::writeCreate(path, encodePng(pixels_, width_, height_));
}

namespace {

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
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBe32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> encodePng(const std::vector<Color>& pixels, int width, int height) {
  std::vector<uint8_t> raw;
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
  // zlib stream of stored (uncompressed) deflate blocks.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t b : raw) {
    s1 = (s1 + b) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  putBe32(z, (s2 << 16) | s1);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBe32(header, width);
  putBe32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace wb
