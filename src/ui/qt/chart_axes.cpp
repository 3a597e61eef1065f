#include "ui/qt/chart_axes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace wb::ui {

namespace {
constexpr int kLabelGap = 6;  // pixels between two labels
}  // namespace

int pointLabelStep(int points, int room, int labelWidth) {
  if (points <= 1 || room <= 0) return std::max(points, 1);
  const double pitch = static_cast<double>(room) / points;
  for (int decade = 1;; decade *= 10)
    for (int k : {decade, 2 * decade, 5 * decade})
      if (k >= points || k * pitch >= labelWidth + kLabelGap) return std::min(k, points);
}

void fitChartAxes(QChart* chart, const std::vector<ChartSeries>& series, QSize size) {
  size_t points = 0;
  bool bars = false;
  double low = 0, high = 0;
  for (const ChartSeries& s : series) {
    points = std::max(points, s.values.size());
    bars = bars || s.kind == ChartSeries::Kind::Bar;
    for (double v : s.values) {
      if (!std::isfinite(v)) continue;  // a value without a place does not stretch the axis
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  if (high <= low) high = low + 1;

  auto* y = new QValueAxis;
  const QFontMetrics yMetrics(y->labelsFont());
  // The plot's height is the chart's less its margins, the point labels and some air.
  const int plotHeight = size.height() - 2 * yMetrics.height() - 16;
  const int ticks = std::clamp(plotHeight / (yMetrics.height() + 4) + 1, 2, 6);
  // Ticks a round step apart (1, 2 or 5 times a power of ten), no more than fit.
  const double raw = (high - low) / (ticks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * power;
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * (1 - 1e-9)) {
      step = m * power;
      break;
    }
  const double bottom = std::floor(low / step + 1e-9) * step;
  int intervals = std::max(1, static_cast<int>(std::ceil((high - bottom) / step - 1e-9)));
  if (intervals > ticks - 1) {  // the floor cost a step: take the next round one
    step *= step == 2 * power ? 2.5 : 2;
    intervals = std::max(1, static_cast<int>(std::ceil((high - bottom) / step - 1e-9)));
  }
  y->setRange(bottom, bottom + intervals * step);
  y->setTickCount(intervals + 1);
  y->setLabelFormat("%.4g");

  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const int n = static_cast<int>(std::max<size_t>(points, 1));
  const int first = bars ? 1 : 0;
  const QFontMetrics xMetrics(x->labelsFont());
  const int widest = xMetrics.horizontalAdvance(QString::number(first + n - 1));
  const int yWidth = std::max(xMetrics.horizontalAdvance(QString::number(low, 'g', 4)),
                              xMetrics.horizontalAdvance(QString::number(high, 'g', 4)));
  const int plotWidth = size.width() - yWidth - 24;
  const int every = pointLabelStep(n, plotWidth, widest);
  x->setStartValue(-0.5);  // the first label stands on point 0
  for (int i = 0; i < n; i += every) x->append(QString::number(first + i), i);
  x->setRange(bars ? -0.5 : 0, bars ? n - 0.5 : std::max(n - 1, 1));

  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

}  // namespace wb::ui
