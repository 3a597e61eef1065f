#include "field/influence_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/stones.h"
#include "core/uncovered.h"

namespace wb {

namespace {

// True when each of the n values at v is 0 or -0 (a NaN is not). Eight at a time: the sum
// of magnitudes is 0 only when every one is, and a loaded kernel is mostly zeros.
WB_UNCOVERED bool allZero(const double* v, int n) {
  double mass = 0.0;
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    double w[8];
    std::memcpy(w, v + k, sizeof w);
    mass += (std::fabs(w[0]) + std::fabs(w[1])) + (std::fabs(w[2]) + std::fabs(w[3])) +
            (std::fabs(w[4]) + std::fabs(w[5])) + (std::fabs(w[6]) + std::fabs(w[7]));
  }
  for (; k < n; k++) mass += std::fabs(v[k]);
  return mass == 0.0;
}

}  // namespace

InfluenceField::Support InfluenceField::sliceSupport(const double* slice, int n) {
  Support s;
  if (allZero(slice, n * n)) return s;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      if (slice[i * n + j] == 0.0) continue;  // -0.0 adds nothing either
      if (s.i0 > s.i1) {
        s.i0 = s.i1 = static_cast<int8_t>(i);
        s.j0 = s.j1 = static_cast<int8_t>(j);
      } else {
        s.i0 = static_cast<int8_t>(std::min<int>(s.i0, i));
        s.i1 = static_cast<int8_t>(std::max<int>(s.i1, i));
        s.j0 = static_cast<int8_t>(std::min<int>(s.j0, j));
        s.j1 = static_cast<int8_t>(std::max<int>(s.j1, j));
      }
    }
  }
  return s;
}

InfluenceField::InfluenceField()
    : kernel19_(kKernel19Values, 0.0),
      kernel9_(kKernel9Values, 0.0),
      support19_(19 * 19),
      support9_(9 * 9) {}

bool InfluenceField::setKernels(std::vector<double> k19, std::vector<double> k9) {
  return swapKernels(k19, k9);
}

bool InfluenceField::swapKernels(std::vector<double>& k19, std::vector<double>& k9) {
  if (k19.size() != static_cast<size_t>(kKernel19Values) ||
      k9.size() != static_cast<size_t>(kKernel9Values))
    return false;
  kernel19_.swap(k19);
  kernel9_.swap(k9);
  for (int x = 0; x < 19; x++)
    for (int y = 0; y < 19; y++)
      support19_[x * 19 + y] = sliceSupport(kernel19_.data() + (x * 19 + y) * 361, 19);
  for (int x = 0; x < 9; x++)
    for (int y = 0; y < 9; y++)
      support9_[x * 9 + y] = sliceSupport(kernel9_.data() + (x * 9 + y) * 81, 9);
  noteZeroKernels();
  return true;
}

void InfluenceField::noteZeroKernels() {
  auto empty = [](const std::vector<Support>& supports) {
    for (const Support& s : supports)
      if (s.i0 <= s.i1) return false;
    return true;
  };
  zero19_ = empty(support19_);
  zero9_ = empty(support9_);
}

void InfluenceField::setKernelValue(Kernel kernel, int x, int y, int i, int j, double v) {
  const int n = kernel == Kernel::K19 ? 19 : 9;
  if (!onBoard(x, y, n) || !onBoard(i, j, n)) return;
  std::vector<double>& values = n == 19 ? kernel19_ : kernel9_;
  double* slice = values.data() + (x * n + y) * n * n;
  slice[i * n + j] = v;
  (n == 19 ? support19_[x * 19 + y] : support9_[x * 9 + y]) = sliceSupport(slice, n);
  noteZeroKernels();
}

void InfluenceField::addStone(Kernel kernel, int x, int y, int sign, int n) {
  const int size = kernel == Kernel::K19 ? 19 : 9;
  if (!onBoard(x, y, size)) return;
  if (n > size) n = size;
  const Support& s = supportAt(size, x, y);
  const int i1 = std::min<int>(s.i1, n - 1), j1 = std::min<int>(s.j1, n - 1);
  for (int i = s.i0; i <= i1; i++)
    for (int j = s.j0; j <= j1; j++) field[i][j] += sign * kernelAt(size, x, y, i, j);
}

void InfluenceField::resetField() {
  std::memset(field, 0, sizeof field);
  std::memset(fieldInt, 0, sizeof fieldInt);
}

// For every field point the stones are added in the order a outer, b inner, exactly as
// a sum over all board points per field point would add them, so the values are the same
// to the last bit.
void InfluenceField::countPass(const uint8_t (&p)[19][19], int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) field[i][j] = 0.0;
  if (n == 19 ? zero19_ : zero9_) {  // every sum is 0: no point above 0
    blackCount = 0;
    whiteCount = n * n;
    return;
  }
  const std::vector<double>& kernel = n == 19 ? kernel19_ : kernel9_;
  for (int a = 0; a < n; a++) {
    for (int b = 0; b < n; b++) {
      const uint8_t stone = p[a][b];
      if (stone != BLACK && stone != WHITE) continue;
      const Support& s = supportAt(n, a, b);
      const double* slice = kernel.data() + static_cast<size_t>(a * n + b) * n * n;
      for (int i = s.i0; i <= s.i1; i++) {
        const double* k = slice + i * n;
        double* row = field[i];
        if (stone == BLACK)
          for (int j = s.j0; j <= s.j1; j++) row[j] += k[j];
        else
          for (int j = s.j0; j <= s.j1; j++) row[j] -= k[j];
      }
    }
  }
  blackCount = whiteCount = 0;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      if (field[i][j] > 0)
        blackCount++;
      else
        whiteCount++;
    }
  }
}

void InfluenceField::countTerritory(const uint8_t (&p)[19][19], bool mode19, bool mode9) {
  if (mode19) countPass(p, 19);
  if (mode9) countPass(p, 9);
}

// The trial field differs from the field only inside the kernel's support, so a trial's
// score is the field's own count with the support's points counted again.
void InfluenceField::bestPass(const uint8_t (&p)[19][19], int32_t blackToMove, int n) {
  const bool black = blackToMove != 0;
  // Points of the mover's sign in the field as it is; a trial changes them only where
  // its kernel is not 0.
  uint8_t counted[19][19];
  int base = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) base += counted[i][j] = black ? field[i][j] > 0 : field[i][j] < 0;
  const std::vector<double>& kernel = n == 19 ? kernel19_ : kernel9_;
  const bool zero = n == 19 ? zero19_ : zero9_;  // every trial scores the field's own count
  xB = yB = 0;
  if (zero && base == 0) return;
  int best = 0;
  for (int x = 1; x <= n - 2; x++) {
    for (int y = 1; y <= n - 2; y++) {
      if (p[x][y] != EMPTY) continue;
      const Support& s = supportAt(n, x, y);
      const double* slice = kernel.data() + static_cast<size_t>(x * n + y) * n * n;
      int score = base;
      for (int i = s.i0; i <= s.i1; i++) {
        const double* k = slice + i * n;
        const double* row = field[i];
        if (black)
          for (int j = s.j0; j <= s.j1; j++) score += (row[j] + k[j] > 0) - counted[i][j];
        else
          for (int j = s.j0; j <= s.j1; j++) score += (row[j] - k[j] < 0) - counted[i][j];
      }
      if (score > best) {
        best = score;
        xB = x;
        yB = y;
      }
    }
  }
}

void InfluenceField::bestPoint(const uint8_t (&p)[19][19], int32_t blackToMove, bool mode19,
                               bool mode9) {
  if (mode19) bestPass(p, blackToMove, 19);
  if (mode9) bestPass(p, blackToMove, 9);
}

void InfluenceField::refreshFieldInt() {
  for (int i = 0; i < 19; i++) {
    for (int j = 0; j < 19; j++) {
      const double v = std::trunc(field[i][j]);
      if (std::isnan(v))
        fieldInt[i][j] = 0;
      else if (v >= 2147483647.0)
        fieldInt[i][j] = INT32_MAX;
      else if (v <= -2147483648.0)
        fieldInt[i][j] = INT32_MIN;
      else
        fieldInt[i][j] = static_cast<int32_t>(v);
    }
  }
}

}  // namespace wb
