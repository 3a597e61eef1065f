#pragma once
#include <cstdint>
#include <vector>

namespace wb {

// The influence field as the board sees it: every stone adds (Black) or subtracts
// (White) a kernel centred on its point. Nothing fills the kernels yet, so they hold
// zeros and the field stays 0; the field views and the best-point search build on
// this struct.
struct InfluenceField {
  enum class Kernel { K19, K9 };

  double field[19][19] = {};      // field value per point, indexed like p
  int32_t fieldInt[19][19] = {};  // field truncated toward zero, refreshed by the views
  std::vector<double> kernel19;   // 19^4 values, kernel19At(x, y, i, j)
  std::vector<double> kernel9;    // 9^4 values, kernel9At(x, y, i, j)
  int32_t blackCount = 0;         // field points > 0 after countTerritory
  int32_t whiteCount = 0;         // the other field points
  int32_t xB = 0;                 // best point column
  int32_t yB = 0;                 // best point row

  InfluenceField();

  // Contribution at field point (i, j) of a stone at (x, y).
  double& kernel19At(int x, int y, int i, int j) {
    return kernel19[((x * 19 + y) * 19 + i) * 19 + j];
  }
  double& kernel9At(int x, int y, int i, int j) { return kernel9[((x * 9 + y) * 9 + i) * 9 + j]; }

  // field[i][j] += sign * kernel[x][y][i][j] for i, j below n. A stone outside the
  // kernel's board or an n beyond it is clipped, never read outside the table.
  void addStone(Kernel kernel, int x, int y, int sign, int n);
  // field and fieldInt all 0.
  void resetField();
  // Rebuilds the field from the stones of p and counts the points above 0 (black) and
  // the others (white): over the whole board in 19 x 19 mode, then over the 9 x 9
  // corner in 9 x 9 mode, the second pass overwriting the first when both are set.
  void countTerritory(const uint8_t (&p)[19][19], bool mode19, bool mode9);
};

}  // namespace wb
