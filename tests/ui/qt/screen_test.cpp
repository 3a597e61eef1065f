#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <string>

#include "qt_fixture.h"
#include "ui/qt/window_place.h"

namespace wb::ui {
namespace {

// Every window the program has, opened as a person would reach it.
void openEveryWindow(QtHost& host, Application& app) {
  host.run([&app] { app.showTable(); });
  host.run([&app] { app.showTree(); });
  host.run([&app] { app.showBench(); });
  host.run([&app] { app.showAbout(); });
  host.run([&app] { app.showGuide(); });
}

void expectEveryFrameOnTheScreen(QtHost& host, const char* start) {
  for (const char* id : {"board", "table", "tree", "bench", "about", "guide"}) {
    QtWindow* w = host.builtWindow(id);
    ASSERT_NE(w, nullptr) << id;
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->frameGeometry()))
        << start << " start, " << id << ": frame " << w->frameGeometry().x() << ","
        << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
        << w->frameGeometry().height() << " on " << area.width() << "x" << area.height();
  }
}

TEST_F(QtAppTest, InTheBenchStartEveryWindowFrameLiesOnTheScreen) {
  openEveryWindow(*host, *app);
  expectEveryFrameOnTheScreen(*host, "bench");
}

TEST(WindowFrames, InTheBoardStartEveryWindowFrameLiesOnTheScreen) {
  QtHost host;
  Application app(host);
  host.attach(app);
  host.run([&app] { app.start(StartMode::Board); });
  openEveryWindow(host, app);
  expectEveryFrameOnTheScreen(host, "board");
}

// On a screen of 1366 x 768 and up no window scrolls sideways, and the board window
// and the tree window show every control without scrolling at all.
TEST(WindowFrames, NoWindowScrollsSideways) {
  QtHost host;
  Application app(host);
  host.attach(app);
  host.run([&app] { app.start(StartMode::Bench); });
  openEveryWindow(host, app);
  for (const char* id : {"board", "table", "tree", "bench", "about", "guide"}) {
    QtWindow* w = host.builtWindow(id);
    ASSERT_NE(w, nullptr) << id;
    auto* scroll = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(scroll, nullptr) << id;
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
        << id << ": client " << scroll->widget()->width() << " wide in " << w->width();
    if (std::string(id) == "board" || std::string(id) == "tree") {
      EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
          << id << ": client " << scroll->widget()->height() << " high in " << w->height();
    }
  }
}

// The placement itself on screens from 1366 x 768 up, with frames of several window
// managers and the windows' own sizes: the frame always lies inside the free area.
TEST(WindowPlace, TheFrameStaysInsideTheFreeAreaOfEveryScreen) {
  const QRect areas[] = {{0, 0, 1366, 768},  {0, 0, 1366, 740},     {0, 24, 1366, 744},
                         {0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {0, 0, 2560, 1440}};
  const QMargins frames[] = {{0, 0, 0, 0}, {1, 20, 1, 5}, {4, 32, 4, 6}, {8, 40, 8, 8}};
  const QSize wants[] = {{1140, 960}, {1206, 736}, {1730, 900}, {350, 200}, {1366, 768}};
  for (const QRect& area : areas)
    for (const QMargins& frame : frames)
      for (const QSize& want : wants)
        for (int step = 0; step < 6; step++) {
          const QRect g = placeWindow(area, frame, want, step);
          const QRect f = g.marginsAdded(frame);
          EXPECT_TRUE(area.contains(f)) << area.x() << "," << area.y() << " " << area.width() << "x"
                                        << area.height() << " frame top " << frame.top() << " want "
                                        << want.width() << "x" << want.height() << " step " << step;
          // A window that fits keeps its size, and one that does not fills the area.
          EXPECT_EQ(g.width(), std::min(want.width(), area.width() - frame.left() - frame.right()));
          EXPECT_EQ(g.height(),
                    std::min(want.height(), area.height() - frame.top() - frame.bottom()));
        }
}

TEST(WindowPlace, WindowsOpenAStepApartWhereThereIsRoom) {
  const QRect area(0, 0, 1920, 1080);
  const QMargins frame(1, 20, 1, 5);
  EXPECT_EQ(placeWindow(area, frame, {350, 164}, 0).topLeft(), QPoint(1, 20));
  EXPECT_EQ(placeWindow(area, frame, {350, 164}, 4).topLeft(), QPoint(1 + 192, 20 + 144));
  // Pushed back from the bottom right, title bar still on the screen.
  EXPECT_EQ(placeWindow(area, frame, {1900, 1000}, 3).topLeft(), QPoint(1 + 18, 20 + 55));
}

}  // namespace
}  // namespace wb::ui
