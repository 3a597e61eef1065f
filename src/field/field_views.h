#pragma once
#include <cstdint>

#include "core/canvas.h"
#include "field/influence_field.h"

namespace wb {

// The field pictures of the view selector: view 1 "G pole" and view 2 "G pole +".
constexpr int kViewGPole = 1;
constexpr int kViewGPolePlus = 2;

// The colour of every point in the picture of `view` for a board of colour codes,
// [column][row]. Refreshes fieldInt first; "G pole" also sets top and bottom.
//   "G pole": a white stone green, a black stone red, any other point grey with each
//   channel truncate(1 + 253 t), t = (field - bottom) / (top - bottom) (0.5 when
//   top = bottom), where top and bottom are the largest and smallest field values
//   rounded up. A channel outside 0..255 (a point below the rounded-up minimum, or a
//   field beyond the starting bounds of the scan) is clamped to 0..255.
//   "G pole +": green where the field is >= 0, red elsewhere, whatever the stone.
// Returns false, with nothing computed, for any other view.
bool fieldPictureColors(InfluenceField& field, const uint8_t (&board)[19][19], int view,
                        Color (&out)[19][19]);

// Paints the picture of `view` on any 19 x 19 board (the play board or a stored one):
// one filled square (x - 10, y - 10)-(x + 10, y + 10) per point, x = 22a + 11,
// y = 22b + 11, column outer and row inner; no grid, stones or star points. Draws
// nothing for a view other than 1 or 2.
void drawFieldPicture(Canvas& canvas, InfluenceField& field, const uint8_t (&board)[19][19],
                      int view);

}  // namespace wb
