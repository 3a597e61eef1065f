#pragma once
#include <QSize>
#include <vector>

#include "core/chart.h"

class QChart;

namespace wb::ui {

// Puts axes on a chart holding the series so that every label shows whole in a chart
// of the given size: a value axis on the left with as many ticks as the font's height
// leaves room for and the shortest number format, and below a point axis labelled every
// k-th point (k = 1, 2, 5, 10, 20, ...) so that the widest number fits its room. Bars are
// numbered from 1, line points from 0, as the series list them.
void fitChartAxes(QChart* chart, const std::vector<ChartSeries>& series, QSize size);

// The step of the point labels: the least k of 1, 2, 5, 10, 20, 50, ... for which k
// points are at least `labelWidth` + a small gap wide when `points` points share `room`
// pixels.
int pointLabelStep(int points, int room, int labelWidth);

}  // namespace wb::ui
