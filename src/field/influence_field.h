#pragma once
#include <cstdint>
#include <vector>

namespace wb {

// The influence field of a position: every black stone adds a kernel centred on its
// point, every white stone subtracts one. Points above 0 count as Black's, the others
// as White's. The kernels start as zeros, so the field stays 0 until kernels are set.
//
// A position is a uint8_t[19][19] of colour codes (core/stones.h), [column][row].
struct InfluenceField {
  enum class Kernel { K19, K9 };
  static constexpr int kKernel19Values = 19 * 19 * 19 * 19;
  static constexpr int kKernel9Values = 9 * 9 * 9 * 9;

  double field[19][19] = {};      // field value per point, indexed like p
  int32_t fieldInt[19][19] = {};  // field truncated toward zero (saturated to 32 bits);
                                  // refreshed only by the field pictures
  int32_t blackCount = 0;         // field points > 0 after countTerritory
  int32_t whiteCount = 0;         // the other field points
  int32_t xB = 0;                 // best point column after bestPoint
  int32_t yB = 0;                 // best point row after bestPoint
  int32_t top = 0;     // largest field value rounded up, as the "G pole" picture found it
  int32_t bottom = 0;  // smallest field value rounded up, likewise

  InfluenceField();

  // kernel19[x][y][i][j]: the contribution at field point (i, j) of a stone at (x, y).
  const std::vector<double>& kernel19() const { return kernel19_; }
  const std::vector<double>& kernel9() const { return kernel9_; }
  double kernel19At(int x, int y, int i, int j) const {
    return kernel19_[((x * 19 + y) * 19 + i) * 19 + j];
  }
  double kernel9At(int x, int y, int i, int j) const {
    return kernel9_[((x * 9 + y) * 9 + i) * 9 + j];
  }
  // Replaces both kernels. Precondition: 19^4 and 9^4 values; otherwise nothing changes
  // and the result is false. The field itself is not touched.
  bool setKernels(std::vector<double> k19, std::vector<double> k9);
  // Like setKernels, but hands the kernels it replaces back in k19 and k9, so that a
  // caller loading kernels again and again reuses the same storage.
  bool swapKernels(std::vector<double>& k19, std::vector<double>& k9);
  // Sets one kernel value, kernel[x][y][i][j] = v; indices outside the kernel's board
  // change nothing.
  void setKernelValue(Kernel kernel, int x, int y, int i, int j, double v);

  // field[i][j] += sign * kernel[x][y][i][j] for i, j below n. A stone outside the
  // kernel's board or an n beyond it is clipped, never read outside the table.
  void addStone(Kernel kernel, int x, int y, int sign, int n);
  // field and fieldInt all 0.
  void resetField();
  // "def B W 37": rebuilds the field from the stones of p and counts the points above 0
  // (blackCount) and the others (whiteCount): over the whole board in 19 x 19 mode, then
  // over the 9 x 9 corner with kernel9 in 9 x 9 mode, the second pass overwriting the
  // corner and the counts of the first when both are set.
  void countTerritory(const uint8_t (&p)[19][19], bool mode19, bool mode9);
  // "def xB yB 38": the empty point off the edge lines (1 <= x, y <= n - 2, x outer,
  // y inner) whose stone for the side to move gives the most points of its sign
  // (> 0 for Black, < 0 for White) without changing the field. The first point wins a
  // tie; (0, 0) when no point scores above 0. The 9 x 9 pass runs after the 19 x 19
  // pass when both modes are set and so decides.
  void bestPoint(const uint8_t (&p)[19][19], int32_t blackToMove, bool mode19, bool mode9);
  // fieldInt := field truncated toward zero, saturated to the 32-bit range (NaN gives 0).
  void refreshFieldInt();

 private:
  // The box of field points where a kernel slice is not 0; empty when i0 > i1. Field
  // points outside the box get nothing from the slice, which lets the sums skip them
  // and gives exactly the sums over the whole board.
  struct Support {
    int8_t i0 = 1, i1 = 0, j0 = 1, j1 = 0;
  };
  static Support sliceSupport(const double* slice, int n);
  void countPass(const uint8_t (&p)[19][19], int n);
  void bestPass(const uint8_t (&p)[19][19], int32_t blackToMove, int n);
  double kernelAt(int n, int x, int y, int i, int j) const {
    return n == 19 ? kernel19At(x, y, i, j) : kernel9At(x, y, i, j);
  }
  const Support& supportAt(int n, int x, int y) const {
    return n == 19 ? support19_[x * 19 + y] : support9_[x * 9 + y];
  }

  std::vector<double> kernel19_;    // 19^4 values
  std::vector<double> kernel9_;     // 9^4 values
  std::vector<Support> support19_;  // per stone point of kernel19
  std::vector<Support> support9_;   // per stone point of kernel9
  bool zero19_ = true;              // kernel19 is 0 everywhere
  bool zero9_ = true;               // kernel9 is 0 everywhere
  void noteZeroKernels();
};

}  // namespace wb
