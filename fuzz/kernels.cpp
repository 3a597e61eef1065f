// The kernel files of the influence field ("Load..."): 19^4 and 9^4 raw doubles. The
// files are far longer than an input, so the first byte chooses each file's size: the
// part as it is, or the part followed by zeros up to the exact size, one byte short of
// it or one byte past it (the file is extended, not filled, so a run costs no more than
// the reader's own work). Input = mode byte, 19 x 19 part, separator, 9 x 9 part.
#include "field/kernels.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/binfile.h"
#include "field/influence_field.h"
#include "fuzz_support.h"

namespace {

constexpr const char* k19 = "k19.dat";
constexpr const char* k9 = "k9.dat";

// The file for one part: mode 0 the bytes, 1 extended with zeros to `exact` bytes, 2
// to one byte short, 3 to one byte past (a part longer than that is cut).
void makeFile(const char* path, std::string_view part, int mode, size_t exact, bool present) {
  if (!present || mode == 0) {
    wb::fuzz::putFile(path, part, present);
    return;
  }
  const size_t n = mode == 1 ? exact : mode == 2 ? exact - 1 : exact + 1;
  wb::fuzz::putFile(path, part.substr(0, n));
  if (::truncate(path, static_cast<off_t>(n)) != 0) std::abort();
}

FUZZ_UNCOVERED bool allFinite(const double* v, size_t n) {
  for (size_t k = 0; k < n; k++)
    if (!std::isfinite(v[k])) return false;
  return true;
}

FUZZ_UNCOVERED bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

std::vector<uint8_t> fileBytes(const char* path) {
  std::vector<uint8_t> out;
  if (!wb::files::read(path, out)) out.clear();
  return out;
}

}  // namespace

FUZZ_TARGET {
  using namespace wb;
  if (size < 1) return;
  const int mode19 = data[0] & 3, mode9 = (data[0] >> 2) & 3;
  const auto parts = fuzz::splitInput(data + 1, size - 1, 2);
  makeFile(k19, parts[0], mode19, size_t{19 * 19 * 19 * 19} * 8, true);
  makeFile(k9, parts.size() > 1 ? parts[1] : std::string_view(), mode9, size_t{9 * 9 * 9 * 9} * 8,
           parts.size() > 1);

  // One field for the whole run. It keeps what the last good load gave it, and `held`
  // keeps a copy of the values an input can reach (the 9 x 9 kernel and the start of the
  // 19 x 19 one, as far as the longest input goes) to tell that a refused load changed
  // nothing.
  static InfluenceField field = [] {
    InfluenceField f;
    f.setKernels(distanceDecayKernel(19), distanceDecayKernel(9));
    return f;
  }();
  constexpr size_t kHeld19 = 8192 / 8 + 1;
  static std::vector<double> held19(field.kernel19().begin(), field.kernel19().begin() + kHeld19),
      held9 = field.kernel9();
  const double* const before19 = field.kernel19().data();
  field.resetField();
  const std::string message = loadKernels(field, k19, k9);
  FUZZ_CHECK(field.kernel19().size() == size_t{19 * 19 * 19 * 19});
  FUZZ_CHECK(field.kernel9().size() == size_t{9 * 9 * 9 * 9});
  if (!message.empty()) {
    // Nothing taken from a file that is wrong in any way: the 19 x 19 kernel is the
    // same storage, and where this input's bytes would have gone it holds what it held
    // (most inputs are refused, so the rest of the megabyte is not compared each time).
    const size_t reach = std::min(parts[0].size() / 8 + 1, held19.size());
    FUZZ_CHECK(field.kernel19().data() == before19);
    FUZZ_CHECK(std::memcmp(before19, held19.data(), reach * 8) == 0);
    FUZZ_CHECK(sameValues(field.kernel9(), held9));
    return;
  }
  // The values are the files' bytes: the 19 x 19 file is the input's part followed by
  // zeros. The part is compared whole; of the zeros the first and the last 64 KiB (one
  // read fills the kernel, so a fault there shows at its ends; comparing the whole
  // megabyte each time would halve the speed).
  constexpr size_t kBytes19 = size_t{19 * 19 * 19 * 19} * 8, kEnds = 64 * 1024;
  static const std::vector<uint8_t> zeros(kEnds, 0);
  const size_t given = std::min(parts[0].size(), kBytes19);
  const auto* held = reinterpret_cast<const uint8_t*>(field.kernel19().data());
  FUZZ_CHECK(std::memcmp(held, parts[0].data(), given) == 0);
  FUZZ_CHECK(std::memcmp(held + given, zeros.data(), std::min(kEnds, kBytes19 - given)) == 0);
  if (given + kEnds <= kBytes19)
    FUZZ_CHECK(std::memcmp(held + kBytes19 - kEnds, zeros.data(), kEnds) == 0);
  FUZZ_CHECK(allFinite(field.kernel19().data(), (given + 7) / 8) &&
             allFinite(field.kernel9().data(), field.kernel9().size()));
  FUZZ_CHECK(
      std::memcmp(field.kernel9().data(), fileBytes(k9).data(), field.kernel9().size() * 8) == 0);
  // A loaded kernel is used whatever its values.
  field.addStone(InfluenceField::Kernel::K19, 3, 15, 1, 19);
  field.addStone(InfluenceField::Kernel::K9, 4, 4, -1, 9);
  held19.assign(field.kernel19().begin(), field.kernel19().begin() + kHeld19);
  held9.assign(field.kernel9().begin(), field.kernel9().end());
}
