/*
 * Drives the bench window through its real widgets and through model commands, then reads the
 * result back from both sides.
 */
#include <QLabel>
#include <QPushButton>

#include "qt_fixture.h"

namespace wb::ui {
namespace {

TEST_F(QtAppTest, BenchAllReducesTheDiagramAndRedrawsIt) {
  auto* all = widget<QPushButton>("bench", "Button42");
  auto* total = widget<QLabel>("bench", "LabelResult9");
  ASSERT_NE(all, nullptr);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "0");
  // Grabbed before the click, as the redraw is proved only by the two pictures differing.
  QImage before = grab("bench", "Canvas");
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_EQ(total->text(), "23");
  EXPECT_EQ(widget<QLabel>("bench", "LabelResult0")->text(), "4");
  EXPECT_NE(grab("bench", "Canvas"), before);
}

TEST_F(QtAppTest, BenchRowsOfNextButtonsFollowTheNumberOfBits) {
  EXPECT_FALSE(widget<QPushButton>("bench", "Button12")->isEnabled());  // "Next8" at 6 bits
  host->run([this] { app->bench.choose(app->bench["RadioGroup1"], 3); });
  EXPECT_TRUE(widget<QPushButton>("bench", "Button35")->isEnabled());  // "Next10" at 9 bits
  // The list follows the choice too: 2^9 = 512 lines at 9 bits.
  EXPECT_EQ(app->bench["ListBox1"].lines().size(), 512u);
}

}  // namespace
}  // namespace wb::ui
