/*
 * Shrinks the wanted size first, then clamps the stepped frame corner using that final size.
 */
#include "ui/qt/window_place.h"

#include <algorithm>

namespace wb::ui {

QRect placeWindow(const QRect& area, const QMargins& frame, QSize want, int step) {
  want = want.boundedTo(roomInside(area, frame)).expandedTo(QSize(1, 1));
  const int frameW = want.width() + frame.left() + frame.right();
  const int frameH = want.height() + frame.top() + frame.bottom();
  // The max keeps clamp's upper bound from falling below its lower one, which clamp forbids, when
  // the frame alone outgrows the area.
  const int x = std::clamp(area.left() + 48 * step, area.left(),
                           std::max(area.left(), area.left() + area.width() - frameW));
  const int y = std::clamp(area.top() + 36 * step, area.top(),
                           std::max(area.top(), area.top() + area.height() - frameH));
  return QRect(QPoint(x + frame.left(), y + frame.top()), want);
}

}  // namespace wb::ui
