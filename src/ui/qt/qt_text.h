#pragma once
#include <QColor>
#include <QString>
#include <string>

#include "core/canvas.h"

namespace wb::ui {

// The model's UTF-8 text as Qt's.
inline QString q(const std::string& s) { return QString::fromStdString(s); }

// The model's 0xRRGGBB colour as Qt's.
inline QColor qcolor(Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

}  // namespace wb::ui
