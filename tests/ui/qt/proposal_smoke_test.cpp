#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

// The stock group and the proposal's controls are real widgets: typing sets the
// settings, "СУММИРУЕМ 9" (no stock here) leaves an empty 723-column table, and
// "Pok 41" shows the start highlights.
TEST_F(QtAppTest, StockGroupAndPokControlsWork) {
  host->window("board")->findChild<QAction*>("Showparameters1")->trigger();
  ASSERT_TRUE(host->window("table")->isVisible());
  auto* ntpCon = widget<QLineEdit>("table", "Edit9");
  ASSERT_NE(ntpCon, nullptr);
  EXPECT_EQ(ntpCon->text().toStdString(), "1");
  ntpCon->selectAll();
  QTest::keyClicks(ntpCon, "3");
  EXPECT_EQ(app->wb.stockTable.NtpCON, 3);
  QTest::mouseClick(widget<QPushButton>("table", "Button9"), Qt::LeftButton);
  EXPECT_EQ(app->wb.dt.nra, 0);
  EXPECT_EQ(widget<QLineEdit>("table", "Edit1")->text().toStdString(), "722");
  ASSERT_NE(widget<QLabel>("table", "Label22"), nullptr);
  EXPECT_FALSE(widget<QPushButton>("table", "Button5")->isVisible());
  ASSERT_NE(host->window("table")->findChild<QAction*>("Readgo0001"), nullptr);

  host->run([this] { app->board.press(app->board["Button41"]); });
  EXPECT_EQ(widget<QLabel>("board", "Label29")->text().toStdString(), "2");
  EXPECT_EQ(widget<QLabel>("board", "Label35")->text().toStdString(), "5");
}

}  // namespace
}  // namespace wb::ui
