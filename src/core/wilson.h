#pragma once
#include <algorithm>
#include <cmath>

namespace wb {

struct WilsonBounds {
  double low = 0;
  double high = 1;
};

// The 95% Wilson score interval of a proportion: `successes` (a draw may count a half) of
// n > 0 trials. At no or all successes one end is exactly 0 or 1, where rounding would
// leave 3e-17.
inline WilsonBounds wilson95(double successes, double n) {
  constexpr double z = 1.959963984540054;  // the 97.5% point of the normal distribution
  const double p = successes / n;
  const double denom = 1 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denom;
  return {successes <= 0 ? 0.0 : std::max(0.0, centre - half),
          successes >= n ? 1.0 : std::min(1.0, centre + half)};
}

}  // namespace wb
