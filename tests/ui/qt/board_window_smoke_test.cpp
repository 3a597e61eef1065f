#include <QAbstractAxis>
#include <QAction>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest/QTest>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

TEST_F(QtAppTest, StartsWithTheBenchOverTheBoard) {
  EXPECT_TRUE(host->window("board")->isVisible());
  EXPECT_TRUE(host->window("bench")->isVisible());
  EXPECT_EQ(host->window("bench")->windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(host->window("table")->isVisible());
  EXPECT_EQ(host->window("bench")->windowTitle(), "OBBD");
}

TEST_F(QtAppTest, ClickingTheBoardDrawsAStoneInTheWindow) {
  // The board is drawn once "Not paint" is cleared and the Normal view chosen.
  host->run([this] { app->board.press(app->board["Notpaint1"]); });
  QRadioButton* normal = nullptr;
  for (QRadioButton* rb : widget<QWidget>("board", "RadioGroup1")->findChildren<QRadioButton*>())
    if (rb->text() == "Normal") normal = rb;
  ASSERT_NE(normal, nullptr);
  host->run([this] { app->board.choose(app->board["RadioGroup1"], 0); });
  EXPECT_TRUE(normal->isChecked());

  QImage before = grab("board", "Canvas");
  // Point (10, 10) of the 19 x 19 board, centred at (231, 231).
  host->run([this] { app->board.mouseDown(231, 231, MouseButton::Left); });
  QImage after = grab("board", "Canvas");
  ASSERT_FALSE(after.isNull());
  EXPECT_EQ(QColor(before.pixel(236, 234)), QColor(223, 162, 63));  // beside the grid lines
  EXPECT_EQ(QColor(after.pixel(236, 234)), QColor(Qt::black));
  // The record list shows the entry, and the turn indicator turned white.
  EXPECT_EQ(app->board["RichEdit1"].lines().back(), "B[kk]");
  EXPECT_EQ(QColor(after.pixel(473, 19)), QColor(Qt::white));
}

// Real mouse events over the board: the outline follows the mouse, a click on its point
// takes it away (the point is taken), and leaving the canvas erases it.
TEST_F(QtAppTest, HoverOutlineFollowsTheMouseAndLeavesWithIt) {
  host->window("bench")->hide();  // the modal bench would take the mouse
  host->run([this] { app->board.press(app->board["Notpaint1"]); });
  host->run([this] { app->board.press(app->board["N9x9Board1"]); });  // the 19 x 19 board only
  host->run([this] { app->board.choose(app->board["RadioGroup1"], 0); });
  auto* canvas = widget<QWidget>("board", "Canvas");
  ASSERT_NE(canvas, nullptr);
  const QImage plain = grab("board", "Canvas");
  QTest::mouseMove(canvas, QPoint(231, 231));
  QApplication::processEvents();
  const QImage over = grab("board", "Canvas");
  EXPECT_NE(over, plain) << "an outline at (10, 10)";
  QTest::mouseMove(canvas, QPoint(100, 100));
  QApplication::processEvents();
  QTest::mouseMove(canvas, QPoint(-20, -20));  // off the canvas
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);
  QApplication::processEvents();
  EXPECT_EQ(grab("board", "Canvas"), plain) << "no ring left after the mouse left";

  QTest::mouseMove(canvas, QPoint(231, 231));
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(231, 231));
  QApplication::processEvents();
  EXPECT_EQ(app->wb.board.p[10][10], BLACK);
  const QImage stone = grab("board", "Canvas");
  EXPECT_EQ(QColor(stone.pixel(231, 221)), QColor(Qt::black)) << "the stone, no ring over it";
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(231, 231));
  EXPECT_EQ(app->board["StatusBar1"].text(), "Move refused: White at (10, 10) is occupied");
}

TEST_F(QtAppTest, EditFieldsShowWhatTheModelHolds) {
  auto* edit6 = widget<QLineEdit>("board", "Edit6");
  ASSERT_NE(edit6, nullptr);
  EXPECT_EQ(edit6->text(), "-1");
  host->run([this] { app->board["Edit6"].setText("7"); });
  EXPECT_EQ(edit6->text(), "7");
  EXPECT_EQ(app->wb.record.entryIndex, 7);
}

TEST_F(QtAppTest, MenuChecksFollowTheirCommands) {
  QAction* notPaint = host->window("board")->findChild<QAction*>("Notpaint1");
  ASSERT_NE(notPaint, nullptr);
  EXPECT_TRUE(notPaint->isChecked());
  notPaint->trigger();
  EXPECT_FALSE(notPaint->isChecked());
  EXPECT_FALSE(app->board.view().notPaint);
}

// Every refresh of a chart replaces its axes; the ones it replaces are deleted, not
// left behind (about 3.6 KB a refresh).
TEST_F(QtAppTest, ChartRefreshesDeleteTheAxesTheyReplace) {
  auto* view = widget<QChartView>("board", "Chart1");
  ASSERT_NE(view, nullptr);
  auto refresh = [this](double v) {
    host->run([this, v] {
      Control& chart = app->board["Chart1"];
      ChartSeries bars;
      bars.add(v, 0x00FF00);
      bars.add(v + 1, 0x00FF00);
      chart.series().assign(1, bars);
      chart.seriesChanged();
    });
  };
  refresh(1);
  std::vector<QPointer<QAbstractAxis>> first;
  for (QAbstractAxis* axis : view->chart()->axes()) first.emplace_back(axis);
  ASSERT_EQ(first.size(), 2u);
  for (int k = 0; k < 5; k++) refresh(k + 2);
  for (const auto& axis : first) EXPECT_TRUE(axis.isNull());
  EXPECT_EQ(view->chart()->axes().size(), 2);
}

// The stock panels on screen: the fields show and take the numbers, the note shows its
// lines, the folder items sit in "MT WORK" with Stop offered only during a run, and
// the stock groups and the note lie inside the window, clear of each other and of the
// charts above them.
TEST_F(QtAppTest, StockPanelsShowAndTakeTheirNumbers) {
  auto* edit4 = widget<QLineEdit>("board", "Edit4");
  ASSERT_NE(edit4, nullptr);
  EXPECT_EQ(edit4->text(), "0");
  host->run([this] { app->board["Edit4"].setText("42"); });
  EXPECT_EQ(app->wb.stock.Ntek, 42);
  host->run([this] { app->board.press(app->board["Button42"]); });  // "+1 R W 42"
  EXPECT_EQ(edit4->text(), "43");
  auto* note = widget<QListView>("board", "RichEdit2");
  ASSERT_NE(note, nullptr);
  QString text;
  for (int i = 0; i < note->model()->rowCount(); i++)
    text += note->model()->index(i, 0).data().toString() + "\n";
  EXPECT_TRUE(text.contains("iSek hoc iz partii Ntek 0 iz Stoka")) << text.toStdString();

  QWidget* board = host->window("board");
  QAction* folder = board->findChild<QAction*>("StockFromSGFFolder1");
  QAction* stop = board->findChild<QAction*>("StopStockFolder1");
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(folder->text(), "Stock from SGF folder...");
  EXPECT_FALSE(stop->isEnabled());

  // "Ntek = 92 Zap stockX" normalises the position it replays: the labels show it.
  host->run([this] { app->board.press(app->board["N921"]); });
  ASSERT_NE(widget<QLabel>("board", "Label46"), nullptr);
  EXPECT_EQ(widget<QLabel>("board", "Label46")->text(), "0");
  EXPECT_EQ(widget<QLabel>("board", "Label48")->text(), "0");
  EXPECT_EQ(widget<QLabel>("board", "Label22")->text(), "289");

  QWidget* client = widget<QWidget>("board", "Canvas")->parentWidget();
  std::vector<QWidget*> placed;
  for (const char* name :
       {"GroupVelmaran", "GroupNumDir", "GroupTestPoint", "RichEdit2", "Chart1", "Chart2"}) {
    QWidget* w = widget<QWidget>("board", name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(w->isVisible()) << name;
    EXPECT_TRUE(client->rect().contains(w->geometry())) << name;
    placed.push_back(w);
  }
  for (size_t i = 0; i < placed.size(); i++)
    for (size_t j = i + 1; j < placed.size(); j++)
      EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
          << placed[i]->objectName().toStdString() << " " << placed[j]->objectName().toStdString();
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// The centres of the runs of ink along a label's width (or its height): one per word.
std::vector<double> inkCentres(const QImage& image, bool down) {
  const QColor face = image.pixelColor(image.width() - 1, image.height() - 1);
  std::vector<double> centres;
  int start = -1;
  const int length = down ? image.height() : image.width();
  const int across = down ? image.width() : image.height();
  for (int i = 0; i <= length; i++) {
    bool ink = false;
    for (int j = 0; i < length && j < across && !ink; j++) {
      const QColor c = down ? image.pixelColor(j, i) : image.pixelColor(i, j);
      ink = std::abs(c.lightness() - face.lightness()) > 80;
    }
    if (ink && start < 0) start = i;
    if (!ink && start >= 0) {
      centres.push_back((start + i - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// Each column letter stands under its grid line and each row number beside its line,
// with the Part's letters and with the labels of Go programs.
TEST_F(QtAppTest, BoardLabelsMeetTheGridLines) {
  host->window("bench")->hide();
  host->run([this] { app->board.readyForPlay(); });
  for (bool go : {false, true}) {
    if (go) widget<QAction>("board", "GoLabels1")->trigger();
    QApplication::processEvents();
    auto* letters = widget<QWidget>("board", "Label1");
    auto* rows = widget<QWidget>("board", "LabelRows");
    ASSERT_TRUE(letters && rows && letters->isVisible() && rows->isVisible());
    // The labels' own origins: the letters start at the canvas's x = 0, the rows at y = 0.
    ASSERT_EQ(letters->x(), widget<QWidget>("board", "Canvas")->x());
    ASSERT_EQ(rows->y(), widget<QWidget>("board", "Canvas")->y());
    const std::vector<double> across = inkCentres(letters->grab().toImage(), false);
    const std::vector<double> down = inkCentres(rows->grab().toImage(), true);
    ASSERT_EQ(across.size(), 19u) << (go ? "Go labels" : "the Part's letters");
    ASSERT_EQ(down.size(), 19u) << (go ? "Go labels" : "the Part's numbers");
    for (int k = 0; k < 19; k++) {
      EXPECT_NEAR(across[k], 22 * k + 11, 2.5) << "letter " << k << (go ? " (Go)" : "");
      EXPECT_NEAR(down[k], 22 * k + 11, 2.5) << "row " << k << (go ? " (Go)" : "");
    }
  }
}

}  // namespace
}  // namespace wb::ui
