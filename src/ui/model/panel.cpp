#include "ui/model/panel.h"

#include "core/text.h"

namespace wb::ui {

void showNumber(Control& field, int64_t value) {
  if (atol32(field.text()) == value) return;
  field.setCaption(std::to_string(value));
}

void showLines(Control& list, const std::vector<std::string>& lines) {
  const std::vector<std::string>& shown = list.lines();
  if (shown.size() > lines.size()) return list.setLines(lines);
  // A list that only grew gets its new lines added, not the whole list copied again.
  const size_t n = shown.size();
  for (size_t i = 0; i < n; i++)
    if (shown[i] != lines[i]) list.setLine(i, lines[i]);
  for (size_t i = n; i < lines.size(); i++) list.addLine(lines[i]);
}

void showListing(Control& list, const TableListing& listing, ListingShown& shown, bool aligned) {
  const std::vector<std::string>& lines = listing.lines;
  const size_t width = aligned ? std::to_string(lines.empty() ? 0 : lines.size() - 1).size() : 0;
  auto line = [&](size_t i) {
    return width == 0 ? lines[i] : alignedListingLine(lines[i], width, listing.format.wideClass);
  };
  const size_t n = list.lines().size();
  if (listing.stamps.size() != lines.size() || n > lines.size() || listing.stamp < shown.stamp ||
      list.linesEpoch() != shown.epoch || width != shown.alignedWidth) {
    if (width == 0) {
      showLines(list, lines);
    } else {
      std::vector<std::string> all(lines.size());
      for (size_t i = 0; i < lines.size(); i++) all[i] = line(i);
      showLines(list, all);
    }
  } else {
    for (size_t i = 0; i < n; i++)
      if (listing.stamps[i] > shown.stamp)
        if (std::string now = line(i); list.lines()[i] != now) list.setLine(i, now);
    for (size_t i = n; i < lines.size(); i++) list.addLine(line(i));
  }
  shown = {listing.stamp, list.linesEpoch(), width};
}

void showLog(Control& list, const std::vector<std::string>& log) {
  const std::vector<std::string>& shown = list.lines();
  const size_t n = shown.size();
  // Only the last shown line is compared: with 3 lines shown and 5 in the log, it must equal
  // log[2], and then log[3] and log[4] are added.
  if (log.size() >= n && (n == 0 || shown.back() == log[n - 1]) && list.ranges().empty()) {
    for (size_t i = n; i < log.size(); i++) list.addLine(log[i]);
    return;
  }
  list.setLines(log);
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
