// The charts' axis labels show their numbers whole, in the windows' own sizes.
#include "ui/qt/chart_axes.h"

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QStringList>
#include <cmath>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

// The texts of the visible labels of a chart, after it has been laid out.
QStringList labelTexts(QChartView* view) {
  QApplication::processEvents();
  QStringList texts;
  for (QGraphicsItem* item : view->scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
      if (!text->toPlainText().isEmpty()) texts << text->toPlainText();
  return texts;
}

// Each chart of the board and bit-table windows, once filled, labels its axes in whole
// numbers: no label is cut short, and the value axis shows the largest value's number.
TEST_F(QtAppTest, ChartAxisLabelsShowTheirNumbersWhole) {
  struct Case {
    const char* window;
    const char* chart;
    std::vector<double> values;
    ChartSeries::Kind kind;
  } cases[] = {
      {"table",
       "Chart1",
       {15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       ChartSeries::Kind::Bar},
      {"table", "Chart1", {2048, 17, 0, 512, 3}, ChartSeries::Kind::Bar},
      {"table", "Chart1", {0.37, -0.12, 0.05, std::nan("")}, ChartSeries::Kind::Bar},
      {"board",
       "Chart1",
       {102.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5,
        2.5},
       ChartSeries::Kind::Bar},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.values.size()));
    host->run([&] {
      Window& w = *app->window(c.window);
      w.open(false);
      ChartSeries s;
      s.kind = c.kind;
      for (double v : c.values) s.add(v, colors::green);
      w[c.chart].series().assign(1, s);
      w[c.chart].seriesChanged();
    });
    auto* view = widget<QChartView>(c.window, c.chart);
    ASSERT_NE(view, nullptr);
    const QStringList texts = labelTexts(view);
    ASSERT_GE(texts.size(), 4) << texts.join(" | ").toStdString();
    // Qt Charts cuts a label that lacks room to "..." (or "…").
    for (const QString& t : texts)
      EXPECT_FALSE(t.contains("...") || t.contains(QChar(0x2026))) << t.toStdString();
    const QString largest = QString::number(c.values[0]);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const QString& t) { return t.toDouble() >= c.values[0]; }))
        << largest.toStdString() << ": " << texts.join(" | ").toStdString();
  }
}

// A line of many points in a chart of the tree window's size: its labels show whole too.
TEST_F(QtAppTest, LineChartLabelsShowWhole) {
  QChartView view;
  view.resize(322, 190);
  view.chart()->legend()->hide();
  view.show();
  ChartSeries s;
  s.kind = ChartSeries::Kind::Line;
  for (int i = 0; i < 1500; i++) s.add(0.001 * i, colors::green);
  auto* line = new QLineSeries;
  for (size_t i = 0; i < s.values.size(); i++) line->append(static_cast<qreal>(i), s.values[i]);
  view.chart()->addSeries(line);
  fitChartAxes(view.chart(), {s}, view.size());
  const QStringList texts = labelTexts(&view);
  ASSERT_GE(texts.size(), 5) << texts.join(" | ").toStdString();
  for (const QString& t : texts)
    EXPECT_FALSE(t.contains("...") || t.contains(QChar(0x2026))) << t.toStdString();
  EXPECT_TRUE(texts.contains("0")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("1000")) << texts.join(" | ").toStdString();
}

// Point labels stand every 1, 2, 5, 10, ... points, as many as their width leaves room for.
TEST(ChartAxes, PointLabelStepsLeaveRoomForTheWidestNumber) {
  struct Case {
    int points, room, width, step;
  } cases[] = {
      {19, 200, 12, 2}, {32, 280, 12, 5}, {10, 500, 12, 1}, {2000, 300, 24, 200},
      {1, 300, 10, 1},  {5, 0, 10, 5},    {7, 10, 30, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pointLabelStep(c.points, c.room, c.width), c.step)
        << c.points << " in " << c.room << " at " << c.width;
}

}  // namespace
}  // namespace wb::ui
