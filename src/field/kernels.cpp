#include "field/kernels.h"

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/binfile.h"
#include "core/uncovered.h"

namespace wb {

void useZeroKernels(InfluenceField& field) {
  field.setKernels(std::vector<double>(InfluenceField::kKernel19Values, 0.0),
                   std::vector<double>(InfluenceField::kKernel9Values, 0.0));
}

std::vector<double> distanceDecayKernel(int n) {
  constexpr int kReach = 4;
  std::vector<double> k(static_cast<size_t>(n) * n * n * n, 0.0);
  for (int x = 0; x < n; x++)
    for (int y = 0; y < n; y++)
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
          const int d = std::abs(x - i) + std::abs(y - j);
          if (d <= kReach) k[((x * n + y) * n + i) * n + j] = std::ldexp(1.0, -d);
        }
  return k;
}

void useDistanceDecayKernels(InfluenceField& field) {
  field.setKernels(distanceDecayKernel(19), distanceDecayKernel(9));
}

namespace {

// Whether every one of the n values at v is a finite number. x * 0 is 0 for a finite x
// and NaN otherwise, so sums tell (eight of them, which the processor adds side by side).
WB_UNCOVERED bool allFinite(const double* v, size_t n) {
  double p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0, p7 = 0;
  const size_t blocks = n / 8;
  for (size_t b = 0; b < blocks; b++, v += 8) {
    double w[8];
    std::memcpy(w, v, sizeof w);
    p0 += w[0] * 0.0, p1 += w[1] * 0.0, p2 += w[2] * 0.0, p3 += w[3] * 0.0;
    p4 += w[4] * 0.0, p5 += w[5] * 0.0, p6 += w[6] * 0.0, p7 += w[7] * 0.0;
  }
  for (size_t k = 0; k < n % 8; k++) p0 += v[k] * 0.0;  // the values after the blocks
  return p0 + p1 + p2 + p3 + p4 + p5 + p6 + p7 == 0.0;
}

// Reads one kernel file into `out`; returns "" or what was wrong with it.
std::string readKernelFile(const std::string& path, int side, size_t values,
                           std::vector<double>& out) {
  const size_t expected = values * 8;
  const std::string board = std::to_string(side) + " x " + std::to_string(side);
  auto wrongSize = [&](uint64_t held) {
    return "The kernel file \"" + path + "\" is not a " + board + " kernel: it must hold " +
           std::to_string(values) + " doubles (" + std::to_string(expected) + " bytes), it holds " +
           (held > expected ? "more" : std::to_string(held) + " bytes") + ". Kernels unchanged.";
  };
  const std::string cannotOpen = "Cannot open the kernel file \"" + path + "\". Kernels unchanged.";
  FileStatus st;
  std::FILE* f = files::openStream(path, st);
  if (!f) return cannotOpen;
  // A file of another size is refused before its megabyte is read.
  struct stat info {};
  if (::fstat(::fileno(f), &info) != 0) {
    std::fclose(f);
    return cannotOpen;
  }
  if (static_cast<uint64_t>(info.st_size) != expected) {
    std::fclose(f);
    return wrongSize(static_cast<uint64_t>(info.st_size));
  }
  // Straight into the values; one byte more tells a file that grew meanwhile.
  out.resize(values);
  const size_t got = std::fread(out.data(), 1, expected, f);
  const bool failed = std::ferror(f) != 0;
  const bool longer = got == expected && std::fgetc(f) != EOF;
  std::fclose(f);
  if (failed) return cannotOpen;
  if (got != expected || longer) return wrongSize(longer ? expected + 1 : got);
  if constexpr (std::endian::native != std::endian::little) {
    for (double& v : out) {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, 8);
      uint64_t swapped = 0;
      for (int k = 0; k < 8; k++) swapped |= ((bits >> (8 * k)) & 0xFF) << (8 * (7 - k));
      std::memcpy(&v, &swapped, 8);
    }
  }
  if (!allFinite(out.data(), values)) {
    size_t k = 0;
    while (k < values && std::isfinite(out[k])) k++;
    return "The kernel file \"" + path + "\" holds a value that is not a finite number (value " +
           std::to_string(k) + "). Kernels unchanged.";
  }
  return "";
}

bool writeKernelFile(const std::string& path, const std::vector<double>& values) {
  ByteWriter writer;
  for (double v : values) writer.f64(v);
  return files::writeCreate(path, writer.bytes()).ok();
}

}  // namespace

std::string loadKernels(InfluenceField& field, const std::string& path19,
                        const std::string& path9) {
  // The values are read into buffers kept between loads (a load swaps them with the
  // field's kernels), so a load allocates and clears no megabyte of its own.
  thread_local std::vector<double> k19, k9;
  // When the 19 x 19 file has its size, a 9 x 9 file that cannot be opened or has
  // another size is refused before the 19 x 19 megabyte is read. (Should the 9 x 9 file
  // be read whole after all, having changed since its size was taken, the load goes on
  // and reads both.)
  uint64_t size19 = 0, size9 = 0;
  if (files::size(path19, size19).ok() && size19 == InfluenceField::kKernel19Values * 8 &&
      (!files::size(path9, size9).ok() || size9 != InfluenceField::kKernel9Values * 8))
    if (std::string why = readKernelFile(path9, 9, InfluenceField::kKernel9Values, k9);
        !why.empty())
      return why;
  std::string why = readKernelFile(path19, 19, InfluenceField::kKernel19Values, k19);
  if (why.empty()) why = readKernelFile(path9, 9, InfluenceField::kKernel9Values, k9);
  if (!why.empty()) return why;
  field.swapKernels(k19, k9);
  return "";
}

bool saveKernels(const InfluenceField& field, const std::string& path19, const std::string& path9) {
  return writeKernelFile(path19, field.kernel19()) && writeKernelFile(path9, field.kernel9());
}

}  // namespace wb
