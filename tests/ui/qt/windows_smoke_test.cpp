#include <QAction>
#include <QListView>
#include <QPushButton>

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
  EXPECT_EQ(list->model()->index(5, 0).data().toString().toStdString(), app->table["ListBox1"].lines()[5]);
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
