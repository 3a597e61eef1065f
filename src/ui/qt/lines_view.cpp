/*
 * Presents a control's lines as Qt list rows without keeping a copy of the text. LinesModel reads
 * the lines from the control and holds only the row count, the widest line and the ranges sorted
 * by line. After the control's lines change, refresh compares its epoch and line count with those
 * last seen and either inserts rows or resets the model. For rich lists, RichLineDelegate asks the
 * model for a row's ranges and draws the text piece by piece.
 */
#include "ui/qt/lines_view.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>

#include "ui/qt/qt_text.h"

namespace wb::ui {

namespace {

int charsOf(const std::string& line) {
  // Characters of UTF-8 text: every byte that does not continue a sequence.
  int n = 0;
  // Continuation bytes have the top bits 10. The two bytes C3 A9 form one character: C3 is
  // counted, A9 is not.
  for (unsigned char ch : line) n += (ch & 0xC0) != 0x80;
  return n;
}

}  // namespace

LinesModel::LinesModel(const Control& control, QObject* parent)
    : QAbstractListModel(parent),
      control_(control),
      font_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

// This reports the rows last announced to the views, not the control's present count, so the
// number changes only between the begin and end calls in refresh. A valid parent has no children,
// as the list is flat.
int LinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  const auto& lines = control_.lines();
  const size_t row = static_cast<size_t>(index.row());
  // A command may change the lines while a view repaints during its long work: a row
  // past them reads as empty until the next refresh.
  if (!index.isValid() || row >= lines.size()) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return q(lines[row]);
    case Qt::FontRole:
      return font_;
    case Qt::SizeHintRole: {
      // Every row has the size of the widest: the view lays out no row to find it.
      const QFontMetrics fm(font_);
      // With a widest line of 10 characters the row is eleven M widths plus 8 pixels.
      return QSize(fm.horizontalAdvance(QLatin1Char('M')) * (widest_ + 1) + 8, fm.height() + 2);
    }
    default:
      return QVariant();
  }
}

bool LinesModel::refresh() {
  const auto& lines = control_.lines();
  const int now = static_cast<int>(lines.size());
  if (epoch_ == control_.linesEpoch() && now >= rows_) {
    if (now == rows_) return false;
    // Qt takes the first and last new row, both inclusive: growing from 3 rows to 5 announces rows
    // 3 to 4. Only those lines are measured, as the older ones are already in widest_.
    beginInsertRows(QModelIndex(), rows_, now - 1);
    for (int i = rows_; i < now; i++) widest_ = std::max(widest_, charsOf(lines[i]));
    rows_ = now;
    endInsertRows();
    return true;
  }
  beginResetModel();
  // The line that set the old width may be gone, so the measure starts again from zero over all
  // lines.
  widest_ = 0;
  for (const std::string& line : lines) widest_ = std::max(widest_, charsOf(line));
  rows_ = now;
  epoch_ = control_.linesEpoch();
  indexRanges();
  endResetModel();
  return true;
}

void LinesModel::indexRanges() {
  byLine_ = control_.ranges();
  // The sort must be stable: ranges of one line keep the control's order, on which the choice of
  // style in paint depends.
  std::stable_sort(byLine_.begin(), byLine_.end(),
                   [](const RichRange& a, const RichRange& b) { return a.line < b.line; });
}

std::vector<RichRange> LinesModel::rangesOf(int line) const {
  // The binary search relies on byLine_ being sorted by line. A line without ranges gives an empty
  // vector.
  auto lo = std::lower_bound(byLine_.begin(), byLine_.end(), line,
                             [](const RichRange& r, int l) { return r.line < l; });
  std::vector<RichRange> out;
  for (auto it = lo; it != byLine_.end() && it->line == line; ++it) out.push_back(*it);
  return out;
}

void RichLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const auto& lines = model_.control().lines();
  const size_t row = static_cast<size_t>(index.row());
  // The lines are read live from the control, so a row the view still knows may no longer exist.
  if (row >= lines.size()) return;
  QStyleOptionViewItem base = option;
  initStyleOption(&base, index);
  base.text.clear();
  QStyledItemDelegate::paint(painter, base, index);  // background and selection only

  const std::string& line = lines[row];
  const std::vector<RichRange> ranges = model_.rangesOf(index.row());
  // The style of byte k: the last range that covers it, as the control lists them.
  auto styleAt = [&ranges](int k) -> const RichRange* {
    // Styles do not merge. With a range over bytes 0 to 9 followed by one over 3 and 4, byte 4
    // takes both colour and weight from the second. Null means plain text.
    const RichRange* style = nullptr;
    for (const RichRange& r : ranges)
      if (k >= r.start && k < r.start + r.length) style = &r;
    return style;
  };
  // The view uses the same painter for its other rows, so the font and pen set below must not leak
  // out.
  painter->save();
  QFont font = base.font;
  const QColor plain = option.state & QStyle::State_Selected
                           ? option.palette.color(QPalette::HighlightedText)
                           : option.palette.color(QPalette::Text);
  int x = option.rect.x() + 4;
  const int n = static_cast<int>(line.size());
  for (int k = 0; k < n;) {
    const RichRange* style = styleAt(k);
    // The piece grows while the same range object applies; two neighbouring ranges that look alike
    // are still drawn as two pieces.
    int end = k + 1;
    while (end < n && styleAt(end) == style) end++;
    // Whole UTF-8 sequences only: a range edge inside a character moves past it.
    while (end < n && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) end++;
    font.setBold(style && style->bold);
    painter->setFont(font);
    painter->setPen(style ? qcolor(style->color) : plain);
    const QString piece = q(line.substr(k, end - k));
    const QRect r(x, option.rect.y(), option.rect.right() - x + 1, option.rect.height());
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
    // The width is measured with the font just used, since bold text may be wider and the next
    // piece starts where this one ends.
    x += QFontMetrics(font).horizontalAdvance(piece);
    k = end;
  }
  painter->restore();
}

QListView* makeLinesView(QWidget* parent, LinesModel*& model, const Control& control) {
  auto* view = new QListView(parent);
  // The view is the model's parent and deletes it, so the pointer handed back is valid no longer
  // than the view. The model keeps a reference to the control, which must outlive both.
  model = new LinesModel(control, view);
  view->setModel(model);
  // This holds because the model gives one size hint for all rows, so the view need not measure
  // each.
  view->setUniformItemSizes(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  if (control.kind() == ControlKind::RichList)
    view->setItemDelegate(new RichLineDelegate(*model, view));
  return view;
}

}  // namespace wb::ui
