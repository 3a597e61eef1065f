#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

namespace wb::ui {

// Where a top-level window goes: its size `want` (without the frame) shrunk so that the
// window with its frame fits the screen's free area, and its frame placed `step` steps
// down and right of the area's top-left corner, pushed back so it never leaves the area.
// The result is the window's geometry without the frame.
QRect placeWindow(const QRect& area, const QMargins& frame, QSize want, int step);

// The room a window has inside the screen's free area once its frame is around it.
inline QSize roomInside(const QRect& area, const QMargins& frame) {
  return {area.width() - frame.left() - frame.right(),
          area.height() - frame.top() - frame.bottom()};
}

// The frame a window manager adds, for windows whose frame is not known yet: a title
// bar and thin borders, generous so that a guessed frame is never too small.
inline constexpr QMargins kGuessedFrame{4, 32, 4, 6};

}  // namespace wb::ui
