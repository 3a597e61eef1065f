/*
 * Turns the influence field into one colour per board point and paints those colours as squares.
 * Drawing asks the colour computation first and paints only if it accepts the view. The grey view
 * needs two passes, since every shade is scaled against extremes taken from the whole board, and
 * it leaves those extremes in the field object.
 */
#include "field/field_views.h"

#include <cmath>

#include "core/stones.h"

namespace wb {

namespace {

// Rounds a field value up to an integer, saturated to the 32-bit range.
int32_t roundUp(double v) {
  const double c = std::ceil(v);
  if (std::isnan(c)) return 0;
  // Saturating before the cast matters because converting an out-of-range double to int32_t is
  // undefined behaviour.
  if (c >= 2147483647.0) return INT32_MAX;
  if (c <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(c);
}

int channel(double t) {
  const double c = std::trunc(1.0 + 253.0 * t);
  if (!(c > 0.0)) return 0;  // also NaN
  if (c > 255.0) return 255;
  return static_cast<int>(c);
}

}  // namespace

bool fieldPictureColors(InfluenceField& field, const uint8_t (&board)[19][19], int view,
                        Color (&out)[19][19]) {
  if (view != kViewGPole && view != kViewGPolePlus) return false;
  field.refreshFieldInt();
  if (view == kViewGPolePlus) {
    for (int a = 0; a < kBoardSize; a++)
      for (int b = 0; b < kBoardSize; b++)
        out[a][b] = field.field[a][b] >= 0 ? colors::green : colors::red;
    return true;
  }
  double largest = -100000.0, smallest = 100000.0;
  for (int b = 0; b < kBoardSize; b++) {
    for (int a = 0; a < kBoardSize; a++) {
      const double v = field.field[a][b];
      if (v > largest) largest = v;
      if (v < smallest) smallest = v;
    }
  }
  field.top = roundUp(largest);
  field.bottom = roundUp(smallest);
  // Subtracting as doubles keeps saturated extremes from overflowing 32 bits.
  const double range = static_cast<double>(field.top) - static_cast<double>(field.bottom);
  for (int a = 0; a < kBoardSize; a++) {
    for (int b = 0; b < kBoardSize; b++) {
      if (board[a][b] == WHITE) {
        out[a][b] = colors::green;
      } else if (board[a][b] == BLACK) {
        out[a][b] = colors::red;
      } else {
        // Values from 0.2 to 0.9 both round up to 1; the fixed 0.5 avoids dividing by zero and
        // gives channel 127.
        const double t = field.top == field.bottom
                             ? 0.5
                             : (field.field[a][b] - static_cast<double>(field.bottom)) / range;
        // With extremes 3.2 and -2.5, top is 4 and bottom -2: 3.2 gives 220, while -2.5 gives a
        // negative t and clamps to 0.
        const int c = channel(t);
        out[a][b] = rgb(c, c, c);
      }
    }
  }
  return true;
}

void drawFieldPicture(Canvas& canvas, InfluenceField& field, const uint8_t (&board)[19][19],
                      int view) {
  Color colorsOf[19][19];
  if (!fieldPictureColors(field, board, view, colorsOf)) return;
  canvas.setPenMode(PenMode::Copy);
  canvas.setBrushClear(false);
  for (int a = 0; a < kBoardSize; a++) {
    for (int b = 0; b < kBoardSize; b++) {
      const int x = 22 * a + 11, y = 22 * b + 11;
      canvas.setBrushColor(colorsOf[a][b]);
      canvas.fillRect(x - 10, y - 10, x + 10, y + 10);
    }
  }
}

}  // namespace wb
