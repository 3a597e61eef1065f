#pragma once
#include <QString>

class QWidget;

namespace wb::ui {

// Pixels a widget has for its caption: its width less the style's padding, the
// check or radio indicator, or the group frame.
int textRoom(const QWidget* w);

// The caption a widget shows: the whole text when it fits its room, else the text
// elided at the right end.
QString fittedText(const QWidget* w, const QString& text);

// Shows a caption in a label, button, check box, radio button or group box, elided
// to its room. The tooltip holds the whole text (when elided) above the help text.
void showFitted(QWidget* w, const QString& text, const QString& help);

}  // namespace wb::ui
