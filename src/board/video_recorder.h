#pragma once
#include <string>

#include "core/canvas.h"

namespace wb {

constexpr int kFrameSide = 400;        // frames hold the top-left 400 x 400 pixels
constexpr int kFrameHeaderBytes = 54;  // header copied from the template
constexpr int kMaxVideoFrames = 2000;  // frame files deleted at most
constexpr const char* kFrameTemplate = "data/f_400_400.bmp";

// "video\file" + four-digit number + ".bmp", with the local folder separator.
std::string videoFramePath(int frameNumber);

// Writes the canvas's top-left 400 x 400 pixels as frame `frameNumber`: the first 54
// bytes of the template, then 24-bit blue-green-red pixels with the bottom row first.
// Nothing is written when the template is missing or shorter than its header, or the
// frame cannot be written; the fault is returned.
FileStatus writeVideoFrame(const Canvas& canvas, int frameNumber);

// Deletes video\file0000.bmp, video\file0001.bmp, ... up to the first missing name,
// at most 2000 files. Returns how many were deleted.
int deleteVideoFrames();

}  // namespace wb
