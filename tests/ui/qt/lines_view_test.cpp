// List and rich-list controls in the real windows: rows from the model's lines.
#include <QListView>

#include "bittable/table_files.h"
#include "qt_fixture.h"
#include "support/work_dir.h"
#include "trees/tree_files.h"

namespace wb::ui {
namespace {

std::vector<std::string> rowsOf(QListView* view) {
  std::vector<std::string> rows;
  for (int i = 0; i < view->model()->rowCount(); i++)
    rows.push_back(view->model()->index(i, 0).data().toString().toStdString());
  return rows;
}

// A list of 60,000 lines is one model with 60,000 rows: not one widget is made for a
// line, and replacing the lines makes none either.
TEST_F(QtAppTest, LongListMakesNoWidgetPerLine) {
  host->run([this] { app->table.open(false); });
  QtWindow* table = host->window("table");
  auto* view = table->findChild<QListView*>("ListBox1");
  ASSERT_NE(view, nullptr);
  const qsizetype widgets = table->findChildren<QWidget*>().size();
  std::vector<std::string> lines(60000);
  for (size_t i = 0; i < lines.size(); i++) lines[i] = "row " + std::to_string(i);
  Control& list = app->table["ListBox1"];
  host->run([&] { list.setLines(lines); });
  EXPECT_EQ(view->model()->rowCount(), 60000);
  EXPECT_EQ(view->model()->index(59999, 0).data().toString().toStdString(), "row 59999");
  EXPECT_EQ(table->findChildren<QWidget*>().size(), widgets);
  lines.resize(100);
  host->run([&] { list.setLines(lines); });
  EXPECT_EQ(view->model()->rowCount(), 100);
  EXPECT_EQ(table->findChildren<QWidget*>().size(), widgets);
}

// Whatever the model does to the lines, the view shows exactly them after the command:
// a line replaced in place (the same count of lines) included.
TEST_F(QtAppTest, ListRowsFollowEveryChangeOfTheLines) {
  struct Case {
    const char* what;
    std::function<void(Control&)> change;
  } cases[] = {
      {"append", [](Control& c) { c.addLine("d"); }},
      {"replace in place", [](Control& c) { c.setLine(1, "B"); }},
      {"fewer lines",
       [](Control& c) {
         c.setLines({"x", "y"});
       }},
      {"more lines",
       [](Control& c) {
         c.setLines({"1", "2", "3", "4", "5"});
       }},
      {"cleared", [](Control& c) { c.clearLines(); }},
  };
  host->run([this] { app->table.open(false); });
  auto* view = host->window("table")->findChild<QListView*>("ListBox1");
  ASSERT_NE(view, nullptr);
  Control& list = app->table["ListBox1"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->run([&] { list.setLines({"a", "b", "c"}); });
    ASSERT_EQ(rowsOf(view), (std::vector<std::string>{"a", "b", "c"}));
    host->run([&] { c.change(list); });
    EXPECT_EQ(rowsOf(view), list.lines());
  }
}

// A rich list paints its ranges in their colour, and only there. The record list shows
// the game record and its marked ranges, so the test sets those: any command (a pointer
// leaving a window on a real display) shows the record again.
TEST_F(QtAppTest, RichListPaintsItsRanges) {
  host->run([this] { app->board.open(false); });
  QtWindow* board = host->window("board");
  auto* view = board->findChild<QListView*>("RichEdit1");
  ASSERT_NE(view, nullptr);
  GameRecord& record = app->wb.record;
  auto redPixels = [&] {
    QApplication::processEvents();
    const QImage img = view->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); y++)
      for (int x = 0; x < img.width(); x++) {
        const QColor c = img.pixelColor(x, y);
        n += c.red() > 180 && c.green() < 80 && c.blue() < 80;
      }
    return n;
  };
  host->run([&] { app->board.command([&] { record.lines = {"plain WWWW plain"}; }); });
  EXPECT_EQ(redPixels(), 0);
  host->run([&] { app->board.command([&] { record.marks = {{.start = 6, .length = 4}}; }); });
  EXPECT_GT(redPixels(), 10);
}

class TreeListAfterSweep : public WorkDirTest {};

// The tree window's list shows the table the pair sweep left, not the start-up table
// it showed before (the sweep reads a wider table from XXX/data).
TEST_F(TreeListAfterSweep, ShowsTheNewTable) {
  makeDirs({"XXX/data", "XXX/PR", "TRR"});
  BitTable t;
  t.nra = 300;
  t.RAZz = 40;
  t.reserve(t.nra, t.RAZz);
  for (int32_t r = 0; r < t.nra; r++)
    for (int32_t c = 0; c < t.RAZz; c++) t.at(r, c) = ((r * 7 + c * 3) % 5) == 0;
  ASSERT_TRUE(writeTableFiles(t, kXxxTable).ok());
  QtHost host;
  Application app(host);
  host.attach(app);
  host.run([&app] { app.start(); });
  host.run([&app] { app.tree.open(false); });
  auto* view = host.window("tree")->findChild<QListView*>("ListBox1");
  ASSERT_NE(view, nullptr);
  const std::vector<std::string> before = rowsOf(view);
  host.run([&app] { app.tree.press(app.tree["Button62"]); });
  const std::vector<std::string> after = rowsOf(view);
  EXPECT_EQ(after, app.tree["ListBox1"].lines());
  EXPECT_NE(after, before);
  EXPECT_EQ(app.wb.dt.RAZz, 40);
}

}  // namespace
}  // namespace wb::ui
