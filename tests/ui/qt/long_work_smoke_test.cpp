#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

// The File menus carry the picture items of their window.
TEST_F(QtAppTest, FileMenusOfferExportAndSavePicture) {
  struct Case {
    const char* window;
    std::vector<std::string> items;  // picture items the File menu must hold
  } cases[] = {{"bench", {"Export DOT...", "Save picture..."}},
               {"board", {"Save picture..."}},
               {"tree", {"Export DOT"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QMenu* file = nullptr;
    for (QAction* a : host->window(c.window)->menuBar()->actions())
      if (a->text() == "File") file = a->menu();
    ASSERT_NE(file, nullptr);
    std::vector<std::string> texts;
    for (QAction* a : file->actions()) texts.push_back(a->text().toStdString());
    for (const std::string& item : c.items)
      EXPECT_NE(std::find(texts.begin(), texts.end(), item), texts.end()) << item;
    // The tree window offers both of its trees, each with its node count.
    for (QAction* a : file->actions())
      if (a->text() == "Export DOT") {
        std::vector<std::string> trees;
        for (QAction* t : a->menu()->actions()) trees.push_back(t->text().toStdString());
        ASSERT_EQ(trees.size(), 2u);
        EXPECT_EQ(trees[0].rfind("tree (", 0), 0u) << trees[0];
        EXPECT_EQ(trees[1].rfind("treein (", 0), 0u) << trees[1];
        EXPECT_TRUE(trees[0].ends_with(" nodes)...") && trees[1].ends_with(" nodes)..."));
      }
    // WB_GRAB_DIR=folder keeps a picture of the open menu.
    if (const char* dir = std::getenv("WB_GRAB_DIR")) {
      file->popup(host->window(c.window)->mapToGlobal(QPoint(0, 0)));
      QApplication::processEvents();
      file->grab().save(
          QString::fromStdString(std::string(dir) + "/menu_file_" + c.window + ".png"));
      file->hide();
    }
  }
}

// Long work inside a command: its text in the status bar, the window's controls and
// menus held off, a "Stop" that makes the work's next step answer stop, and all of it
// undone when the command ends.
TEST_F(QtAppTest, LongWorkShowsProgressAndStopsWhenStopIsPressed) {
  host->run([this] { app->tree.open(false); });
  QtWindow* tree = host->window("tree");
  ASSERT_TRUE(tree->isVisible());
  bool first = false, afterStop = true;
  QPushButton* stop = nullptr;
  host->run([&] {
    first = host->showProgress(app->tree, "3 v od 62: 10 of 66");
    EXPECT_EQ(tree->statusBar()->currentMessage().toStdString(), "3 v od 62: 10 of 66");
    EXPECT_FALSE(tree->menuBar()->isEnabled());
    EXPECT_FALSE(tree->centralWidget()->isEnabled());
    EXPECT_FALSE(host->window("bench")->menuBar()->isEnabled());
    stop = tree->findChild<QPushButton*>("LongWorkStop");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    afterStop = host->showProgress(app->tree, "3 v od 62: 20 of 66");
  });
  EXPECT_TRUE(first);
  EXPECT_FALSE(afterStop);
  EXPECT_TRUE(tree->menuBar()->isEnabled());
  EXPECT_TRUE(tree->centralWidget()->isEnabled());
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->isVisible());
  EXPECT_EQ(tree->statusBar()->currentMessage().toStdString(), app->tree["StatusBar1"].text());
  // The next long work starts afresh.
  bool again = false;
  host->run([&] { again = host->showProgress(app->tree, "3 v od 62: 1 of 66"); });
  EXPECT_TRUE(again);
}

}  // namespace
}  // namespace wb::ui
