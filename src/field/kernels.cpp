#include "field/kernels.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/binfile.h"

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
  // A file of another size is refused before its megabyte is read.
  uint64_t size = 0;
  if (!files::size(path, size))
    return "Cannot open the kernel file \"" + path + "\". Kernels unchanged.";
  if (size != expected) return wrongSize(size);
  std::vector<uint8_t> bytes;
  // One byte more than needed is enough to tell a file that grew meanwhile.
  if (!files::read(path, bytes, expected + 1))
    return "Cannot open the kernel file \"" + path + "\". Kernels unchanged.";
  if (bytes.size() != expected) return wrongSize(bytes.size());
  out.resize(values);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out.data(), bytes.data(), expected);
  } else {
    ByteReader reader(bytes);
    for (double& v : out) reader.f64(v);
  }
  for (size_t k = 0; k < values; k++) {
    if (!std::isfinite(out[k]))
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
  std::vector<double> k19, k9;
  std::string why = readKernelFile(path19, 19, InfluenceField::kKernel19Values, k19);
  if (why.empty()) why = readKernelFile(path9, 9, InfluenceField::kKernel9Values, k9);
  if (!why.empty()) return why;
  field.setKernels(std::move(k19), std::move(k9));
  return "";
}

bool saveKernels(const InfluenceField& field, const std::string& path19, const std::string& path9) {
  return writeKernelFile(path19, field.kernel19()) && writeKernelFile(path9, field.kernel9());
}

}  // namespace wb
