#pragma once
#include <vector>

#include "core/canvas.h"

namespace wb {

// One series of a chart: bars or a line, each point a value with its colour.
struct ChartSeries {
  enum class Kind { Bar, Line };
  Kind kind = Kind::Bar;
  std::vector<double> values;
  std::vector<Color> colors;
  void clear() {
    values.clear();
    colors.clear();
  }
  void add(double value, Color color) {
    values.push_back(value);
    colors.push_back(color);
  }
};

}  // namespace wb
