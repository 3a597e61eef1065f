/*
 * Measures a caption against the widget's current width and font, shortens it if needed and sets
 * it with its tooltip, so a later resize or font change needs another showFitted call with the
 * full text.
 */
#include "ui/qt/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace wb::ui {

namespace {

// Width the style adds around an empty caption of a button-like control.
int buttonChrome(const QAbstractButton* b, QStyle::ContentsType type) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  // With zero-width contents, the width returned is the style's own share: 24 on a button 100 wide
  // leaves textRoom 76.
  QSize s = b->style()->sizeFromContents(type, &opt, QSize(0, b->fontMetrics().height()), b);
  return s.width();
}

}  // namespace

int textRoom(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->contentsRect().width() - 2 * l->margin();
  if (auto* b = qobject_cast<const QPushButton*>(w))
    return b->width() - buttonChrome(b, QStyle::CT_PushButton);
  if (auto* b = qobject_cast<const QCheckBox*>(w))
    return b->width() - buttonChrome(b, QStyle::CT_CheckBox);
  if (auto* b = qobject_cast<const QRadioButton*>(w))
    return b->width() - buttonChrome(b, QStyle::CT_RadioButton);
  // A fixed allowance, not asked of the style: a box 200 wide leaves 184.
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->width() - 16;
  return w->width();
}

QString fittedText(const QWidget* w, const QString& text) {
  const int room = textRoom(w);
  if (w->fontMetrics().horizontalAdvance(text) <= room) return text;
  return w->fontMetrics().elidedText(text, Qt::ElideRight, room);
}

void showFitted(QWidget* w, const QString& text, const QString& help) {
  const QString shown = fittedText(w, text);
  QString tip = help;
  // Text that fits comes back unchanged, so a difference means it was elided.
  if (shown != text) tip = help.isEmpty() ? text : text + "\n" + help;
  // Set even when empty, which clears an earlier caption's tooltip.
  w->setToolTip(tip);
  if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(shown);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(shown);
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(shown);
}

}  // namespace wb::ui
