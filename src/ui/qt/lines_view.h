#pragma once
#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "ui/model/control.h"

namespace wb::ui {

// The rows of a list or rich-list control as a Qt list model. It reads the lines the
// control holds and answers only for the rows a view asks for (the visible ones), so a
// list of 60,000 lines costs no more to show than one of 100.
class LinesModel : public QAbstractListModel {
 public:
  LinesModel(const Control& control, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Brings the rows up to the control's lines: appended lines are inserted, any other
  // change resets the model. Returns whether anything changed.
  bool refresh();

  // The rich ranges of line i, in the order the control holds them.
  std::vector<RichRange> rangesOf(int line) const;
  const Control& control() const { return control_; }
  // The width in characters of the longest line (every row is sized to it).
  int widestChars() const { return widest_; }

 private:
  void indexRanges();
  const Control& control_;
  int rows_ = 0;
  uint64_t epoch_ = 0;
  int widest_ = 0;
  std::vector<RichRange> byLine_;  // the ranges sorted by line, stable
  QFont font_;
};

// Paints one row of a rich list: its red and bold ranges as the control holds them.
class RichLineDelegate : public QStyledItemDelegate {
 public:
  RichLineDelegate(const LinesModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  const LinesModel& model_;
};

// The view of a list control: fixed-pitch rows of one height, only visible rows laid out.
QListView* makeLinesView(QWidget* parent, LinesModel*& model, const Control& control);

}  // namespace wb::ui
