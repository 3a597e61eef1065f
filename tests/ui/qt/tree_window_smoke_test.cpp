#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

// The tree window over the model: clicking its buttons builds, walks and navigates
// a tree, and the node fields show it.
TEST_F(QtAppTest, TreeWindowNavigatesATreeInItsNodeFields) {
  host->run([this] { app->tree.open(true); });
  QtWindow* window = host->window("tree");
  ASSERT_TRUE(window->isVisible());
  auto click = [this](const char* name) {
    QPushButton* b = widget<QPushButton>("tree", name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto field = [this](const char* name) { return widget<QLineEdit>("tree", name); };

  click("Button12");  // the example tree "4"
  click("Button65");  // node numbers in place of texts
  EXPECT_EQ(field("Edit1")->text(), "1");
  EXPECT_EQ(field("Edit2")->text(), "2");
  EXPECT_EQ(field("Edit4")->text(), "4");
  EXPECT_EQ(field("Edit8")->text(), "Y");
  EXPECT_FALSE(field("Edit10")->isVisible());

  click("Button52");  // trin -> tRR 52
  click("Button66");  // pos DEREV 66
  EXPECT_EQ(widget<QLabel>("tree", "NtotValue")->text(), "9");
  click("Button30");  // down to node 2
  EXPECT_EQ(field("Edit76")->text(), "2");
  EXPECT_EQ(field("Edit1")->text(), "2");
  EXPECT_EQ(field("Edit2")->text(), "4");
  EXPECT_EQ(field("Edit3")->text(), "Y");
  EXPECT_EQ(field("Edit5")->text(), "N");
  EXPECT_FALSE(field("Edit6")->isVisible());
  EXPECT_EQ(widget<QLabel>("tree", "Label5")->text(), "0");  // the count beside Edit2

  click("Button48");  // "-" back to the root
  EXPECT_EQ(field("Edit1")->text(), "1");
  EXPECT_EQ(field("Edit3")->text(), "3");
}

TEST_F(QtAppTest, TreeWindowViewMenuShowsItsGroups) {
  host->run([this] { app->tree.open(true); });
  QWidget* group = widget<QWidget>("tree", "GroupBox10");
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->isVisible());
  QAction* item = host->window("tree")->findChild<QAction*>("tRR1");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(group->isVisible());
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(widget<QWidget>("tree", "GroupBox12")->isVisible());
}

// The first "GL" item has no caption; its radio button carries the name "cteporst" for
// screen readers and a tooltip of its own, and clicking it names it in the status bar.
TEST_F(QtAppTest, TheEmptyGlItemIsNamedCteporst) {
  host->run([this] { app->tree.open(true); });
  QWidget* gl = widget<QWidget>("tree", "RadioGroupGL");
  ASSERT_NE(gl, nullptr);
  const auto items = gl->findChildren<QRadioButton*>();
  ASSERT_EQ(items.size(), 9);
  EXPECT_EQ(items[0]->text(), "");
  EXPECT_EQ(items[0]->accessibleName(), "cteporst");
  EXPECT_TRUE(items[0]->toolTip().startsWith("cteporst: ")) << items[0]->toolTip().toStdString();
  EXPECT_EQ(items[1]->toolTip(), "");  // the group's tooltip shows over it
  items[3]->click();
  items[0]->click();
  EXPECT_TRUE(host->window("tree")->statusBar()->currentMessage().contains("\"cteporst\""));
}

// The window's surface is three pages of tabs: a click on a tab shows its page (and the
// model follows), and every control of a page lies inside the page as Qt lays it out.
TEST_F(QtAppTest, TreeWindowPagesShowTheirControlsWhole) {
  host->run([this] { app->tree.open(true); });
  auto* tabs = widget<QTabWidget>("tree", "TreePages");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Tree");
  EXPECT_EQ(tabs->tabText(1), "Table and records");
  EXPECT_EQ(tabs->tabText(2), "Runs and series");
  const char* onPage[3] = {"Button12", "Button8", "Button82"};  // "4", "Pok dt", "0 82"
  for (int k : {2, 1, 0}) {
    SCOPED_TRACE(k);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(k).center());
    EXPECT_EQ(tabs->currentIndex(), k);
    EXPECT_EQ(app->tree["TreePages"].index(), k);
    QWidget* page = tabs->widget(k);
    EXPECT_TRUE(widget<QWidget>("tree", onPage[k])->isVisible());
    for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(page->rect().contains(c->geometry()))
          << c->objectName().toStdString() << " outside the page's " << page->width() << "x"
          << page->height();
    for (int other = 0; other < 3; other++)
      if (other != k) {
        EXPECT_FALSE(widget<QWidget>("tree", onPage[other])->isVisible());
      }
  }
}

}  // namespace
}  // namespace wb::ui
