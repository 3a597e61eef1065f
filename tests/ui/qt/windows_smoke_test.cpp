#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

TEST_F(QtAppTest, TableWindowOpensModallyAndListsTheTable) {
  QAction* show = host->window("board")->findChild<QAction*>("Showparameters1");
  ASSERT_NE(show, nullptr);
  show->trigger();
  QtWindow* table = host->window("table");
  ASSERT_TRUE(table->isVisible());
  EXPECT_EQ(table->windowModality(), Qt::ApplicationModal);
  QTest::mouseClick(widget<QPushButton>("table", "Button3"), Qt::LeftButton);
  auto* list = widget<QListView>("table", "ListBox1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->rowCount(), app->wb.dt.nra);  // the bench's 64-row function
  EXPECT_EQ(list->model()->index(5, 0).data().toString().toStdString(),
            app->table["ListBox1"].lines()[5]);
}

// A hidden window's widgets wait while it is hidden and show the model's state as it
// opens; its timers follow the model at once, as they run while it is hidden.
TEST_F(QtAppTest, AHiddenWindowCatchesUpWhenShownAndItsTimersFollowMeanwhile) {
  QtWindow* tree = host->window("tree");
  ASSERT_FALSE(tree->isVisible());
  auto* label = widget<QLabel>("tree", "Label100");
  ASSERT_NE(label, nullptr);
  auto activeTimers = [tree] {
    int n = 0;
    for (QTimer* t : tree->findChildren<QTimer*>()) n += t->isActive();
    return n;
  };
  const int before = activeTimers();
  host->run([this] {
    app->tree["Label100"].setCaption("4321");
    app->tree["Timer1"].setTimer(true);
  });
  EXPECT_NE(label->text(), "4321");
  EXPECT_EQ(activeTimers(), before + 1);
  host->run([this] { app->tree["Timer1"].setTimer(false); });
  EXPECT_EQ(activeTimers(), before);
  host->run([this] { app->tree.open(false); });
  ASSERT_TRUE(tree->isVisible());
  EXPECT_EQ(label->text().toStdString(), app->tree["Label100"].text());
}

// Only the windows on screen have widgets: the others are built as they first open or
// first run a timer (hidden then, the timer ticking).
TEST_F(QtAppTest, AWindowIsBuiltWhenItFirstOpensOrRunsATimer) {
  for (const char* id : {"board", "bench"}) EXPECT_NE(host->builtWindow(id), nullptr) << id;
  for (const char* id : {"table", "tree", "about", "guide"})
    EXPECT_EQ(host->builtWindow(id), nullptr) << id;
  host->run([this] { app->tree["Timer1"].setTimer(true); });
  QtWindow* tree = host->builtWindow("tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->isVisible());
  int active = 0;
  for (QTimer* t : tree->findChildren<QTimer*>()) active += t->isActive();
  EXPECT_EQ(active, 1);
  host->run([this] { app->board.press(app->board["About1"]); });
  ASSERT_NE(host->builtWindow("about"), nullptr);
  EXPECT_TRUE(host->builtWindow("about")->isVisible());
  EXPECT_EQ(host->builtWindow("table"), nullptr);
}

TEST_F(QtAppTest, AboutWindowOpensAndItsButtonClosesIt) {
  host->run([this] { app->board.press(app->board["About1"]); });
  QtWindow* about = host->window("about");
  ASSERT_TRUE(about->isVisible());
  QTest::mouseClick(widget<QPushButton>("about", "Button1"), Qt::LeftButton);
  EXPECT_FALSE(about->isVisible());
  EXPECT_FALSE(app->quitRequested());
}

TEST_F(QtAppTest, ClosingTheBenchClosesTheBoardAndEndsTheProgram) {
  host->window("bench")->close();
  EXPECT_FALSE(host->window("board")->isVisible());
  EXPECT_TRUE(app->quitRequested());
}

}  // namespace
}  // namespace wb::ui
