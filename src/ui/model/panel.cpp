#include "ui/model/panel.h"

#include "core/text.h"

namespace wb::ui {

void showNumber(Control& field, int64_t value) {
  if (atol32(field.text()) == value) return;
  field.setCaption(std::to_string(value));
}

void showSeries(Control& chart, const std::vector<ChartSeries>& series) {
  auto same = [](const ChartSeries& x, const ChartSeries& y) {
    return x.kind == y.kind && x.values == y.values && x.colors == y.colors;
  };
  std::vector<ChartSeries>& held = chart.series();
  bool equal = held.size() == series.size();
  for (size_t i = 0; equal && i < series.size(); i++) equal = same(held[i], series[i]);
  if (equal) return;
  held = series;
  chart.seriesChanged();
}

}  // namespace wb::ui
