/*
 * Builds a grid of influence values by summing kernel weights, either adding one stone's share to
 * what is there or recomputing the cells from a whole board, which overwrites earlier additions.
 */
#include "board/field_port.h"

#include <cstring>

#include "board/board.h"

namespace wb {

InfluenceField::InfluenceField() : kernel19(19 * 19 * 19 * 19, 0.0), kernel9(9 * 9 * 9 * 9, 0.0) {}

void InfluenceField::addStone(Kernel kernel, int x, int y, int sign, int n) {
  int size = kernel == Kernel::K19 ? 19 : 9;
  if (!onBoard(x, y, size)) return;
  if (n > size) n = size;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      field[i][j] +=
          sign * (kernel == Kernel::K19 ? kernel19At(x, y, i, j) : kernel9At(x, y, i, j));
}

void InfluenceField::resetField() {
  std::memset(field, 0, sizeof field);
  std::memset(fieldInt, 0, sizeof fieldInt);
}

// With both modes set, the 9 x 9 pass runs last: it overwrites the top-left 81 cells and its
// counts replace those of the 19 x 19 pass.
void InfluenceField::countTerritory(const uint8_t (&p)[19][19], bool mode19, bool mode9) {
  auto pass = [&](int n, bool big) {
    blackCount = whiteCount = 0;
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < n; j++) {
        double v = 0;
        for (int a = 0; a < n; a++) {
          for (int b = 0; b < n; b++) {
            double k = big ? kernel19At(a, b, i, j) : kernel9At(a, b, i, j);
            if (p[a][b] == BLACK)
              v += k;
            else if (p[a][b] == WHITE)
              v -= k;
          }
        }
        field[i][j] = v;
        // A value of exactly 0 counts for white, so an empty board gives 0 and 361, or 0 and 81.
        if (v > 0)
          blackCount++;
        else
          whiteCount++;
      }
    }
  };
  if (mode19) pass(19, true);
  if (mode9) pass(9, false);
}

}  // namespace wb
