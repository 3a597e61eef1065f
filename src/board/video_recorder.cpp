/*
 * Saves the canvas corner as numbered bitmap files and deletes them again. Writing takes the
 * header from a template file and appends the pixels, so the template's header has to describe a
 * 400 x 400 picture of 24-bit pixels. Both directions build names through videoFramePath, which is
 * how deletion finds what was written.
 */
#include "board/video_recorder.h"

#include <cstdint>
#include <vector>

#include "core/binfile.h"
#include "core/text.h"

namespace wb {

std::string videoFramePath(int frameNumber) {
  return files::localPath("video\\file" + pad4(frameNumber) + ".bmp");
}

FileStatus writeVideoFrame(const Canvas& canvas, int frameNumber) {
  std::vector<uint8_t> header;
  if (FileStatus st = files::read(kFrameTemplate, header, kFrameHeaderBytes); !st) return st;
  // A read that ends early still succeeds, so the size needs its own check before the header is
  // used.
  if (header.size() < static_cast<size_t>(kFrameHeaderBytes))
    return FileStatus::readFault(FileFault::tooShort, kFrameTemplate, 0,
                                 "holds " + std::to_string(header.size()) + " of " +
                                     std::to_string(kFrameHeaderBytes) + " header bytes");
  std::vector<uint8_t> bytes;
  bytes.reserve(kFrameHeaderBytes + kFrameSide * kFrameSide * 3);
  bytes.insert(bytes.end(), header.begin(), header.end());
  // 400 pixels of 3 bytes make 1200-byte rows, already a multiple of 4: no padding.
  for (int y = kFrameSide - 1; y >= 0; y--) {
    for (int x = 0; x < kFrameSide; x++) {
      Color c = canvas.pixel(x, y);
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
      bytes.push_back(static_cast<uint8_t>(c >> 16));
    }
  }
  return files::writeCreate(videoFramePath(frameNumber), bytes);
}

int deleteVideoFrames() {
  int deleted = 0;
  for (int n = 0; n < kMaxVideoFrames; n++) {
    std::string path = videoFramePath(n);
    if (!files::exists(path)) break;
    // A file that cannot be removed is not counted, but the loop goes on to the next number.
    if (files::remove(path)) deleted++;
  }
  return deleted;
}

}  // namespace wb
