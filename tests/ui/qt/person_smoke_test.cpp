// The windows as a person sees them on a screen: sizes, captions that fit, tooltips,
// the board start and the bench's Window menu.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <set>

#include "core/stones.h"
#include "qt_fixture.h"
#include "ui/model/layout.h"
#include "ui/qt/text_fit.h"

namespace wb::ui {
namespace {

// The caption a widget shows, and whether it shows one at all.
bool shownText(QWidget* w, QString& text) {
  // The comma operator assigns the caption first and then yields true. When no cast matches,
  // `text` stays as the caller left it and the result is false. QAbstractButton takes in push
  // buttons, check boxes and radio buttons alike.
  if (auto* l = qobject_cast<QLabel*>(w)) return text = l->text(), true;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return text = b->text(), true;
  if (auto* g = qobject_cast<QGroupBox*>(w)) return text = g->title(), true;
  return false;
}

// A caption fits its room with the real font, or it is elided and the tooltip holds
// the whole text.
void expectFits(QWidget* w, const QString& whole) {
  QString shown;
  // Widgets without a caption of these kinds, such as line edits and lists, pass unchecked.
  if (!shownText(w, shown)) return;
  const std::string name = w->objectName().toStdString() + " \"" + whole.toStdString() + "\"";
  // The width is measured on the text shown, so an elided caption must fit its room as well.
  EXPECT_LE(w->fontMetrics().horizontalAdvance(shown), textRoom(w)) << name;
  if (shown != whole) {
    EXPECT_TRUE(w->toolTip().contains(whole)) << name << " shows " << shown.toStdString();
  }
}

TEST_F(QtAppTest, EveryWindowFitsTheScreenAndScrollsWhereItsControlsNeedMore) {
  for (Window* model : app->windows()) {
    QtWindow* w = host->window(model->id());
    SCOPED_TRACE(model->id());
    const QSize screen = w->screen()->availableGeometry().size();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    auto* scroll = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(scroll, nullptr);
    // The scrolled widget keeps the model's full client size even where the window had to be made
    // smaller, so controls scroll into view and are not squeezed.
    EXPECT_EQ(scroll->widget()->size(), QSize(model->clientWidth(), model->clientHeight()));
  }
}

TEST_F(QtAppTest, EveryVisibleCaptionFitsOrIsElidedWithItsWholeTextInTheTooltip) {
  host->run([this] {
    app->bench.press(app->bench["Beginning1"]);
    app->board["Label13"].setCaption("1st January 2026, Tokyo");
    app->table["Edit4"].setCaption("0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.1 0.2 0.3 0.4 0.5");
  });
  // Hidden windows as they will show when opened.
  for (Window* model : app->windows()) host->window(model->id())->sync(true);
  // The checks run in a second loop, once every window has been synced.
  for (Window* model : app->windows()) {
    SCOPED_TRACE(model->id());
    for (const Placed& p : placedControls(*model)) {
      const Control& c = *p.control;
      QWidget* w = widget<QWidget>(model->id(), c.name().c_str());
      // A placed control with no widget of its name in the window is skipped.
      if (!w) continue;
      // Button i is compared with item i, so the buttons must be found in the order of the model's
      // items. The group box itself is then checked below by its title.
      if (c.kind() == ControlKind::RadioGroup) {
        const auto buttons = w->findChildren<QRadioButton*>();
        for (int i = 0; i < buttons.size(); i++)
          expectFits(buttons[i], QString::fromStdString(c.items()[i]));
      }
      // Labels and buttons are held to their current text, which a command may have changed; the
      // other kinds to the caption in their spec.
      expectFits(w, QString::fromStdString(c.kind() == ControlKind::Label ||
                                                   c.kind() == ControlKind::Button
                                               ? c.text()
                                               : c.spec().caption));
    }
  }
  // The long comment was elided; an edit field too narrow for its value shows it whole
  // in the tooltip.
  EXPECT_NE(widget<QLabel>("board", "Label13")->text(), "1st January 2026, Tokyo");
  // An edit field is no caption to `shownText`, so the loop above does not cover it and its
  // tooltip is checked here.
  EXPECT_TRUE(widget<QWidget>("table", "Edit4")->toolTip().startsWith("0.1 0.2 0.3"));
}

TEST_F(QtAppTest, ALongStatusTextIsElidedToTheWindowWithTheWholeTextInTheTooltip) {
  // The 300 letters push the text past the window's width, and the " END" behind them shows that
  // the tooltip keeps the tail.
  const std::string whole = "Stock from SGF folder: 12 games written (Ntek 0 to 11), 3 skipped: " +
                            std::string(300, 'x') + " END";
  host->run([&] { app->board["StatusBar1"].setCaption(whole); });
  QtWindow* board = host->window("board");
  const QString shown = board->statusBar()->currentMessage();
  EXPECT_LT(board->statusBar()->fontMetrics().horizontalAdvance(shown), board->width());
  EXPECT_TRUE(shown.startsWith("Stock from SGF folder: 12 games"));
  EXPECT_EQ(board->statusBar()->toolTip().toStdString(), whole);
}

TEST_F(QtAppTest, ControlsAndMenuItemsCarryTheirHelpText) {
  EXPECT_EQ(widget<QWidget>("board", "Button2")->toolTip().toStdString(),
            app->board.tip("Button2"));
  EXPECT_EQ(widget<QAction>("board", "Notpaint1")->toolTip().toStdString(),
            app->board.tip("Notpaint1"));
  EXPECT_EQ(widget<QWidget>("table", "RadioGroup3")->toolTip().toStdString(),
            app->table.tip("RadioGroup3"));
  // Two empty strings would also pass the first comparison above, so the model must really have a
  // tip for this button.
  EXPECT_FALSE(app->board.tip("Button2").empty());
}

TEST_F(QtAppTest, GoBoardMakesTheBenchModelessAndClosingItStillEndsTheProgram) {
  QtWindow* bench = host->window("bench");
  EXPECT_EQ(bench->windowModality(), Qt::ApplicationModal);
  // `trigger()` runs the action directly, with no menu opened and no mouse event sent.
  widget<QAction>("bench", "GoBoard1")->trigger();
  EXPECT_TRUE(bench->isVisible());
  EXPECT_EQ(bench->windowModality(), Qt::NonModal);
  bench->close();
  EXPECT_TRUE(app->quitRequested());
}

TEST_F(QtAppTest, HelpGuideOpensTheGuidesInAReadOnlyWindowBesideTheOthers) {
  // The bench is application-modal here and would block a real click in the board window;
  // triggering the action does not depend on input reaching it.
  widget<QAction>("board", "Guide1")->trigger();
  QtWindow* guide = host->window("guide");
  ASSERT_TRUE(guide->isVisible());
  EXPECT_EQ(guide->windowModality(), Qt::NonModal);
  auto* text = widget<QTextBrowser>("guide", "GuideText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  // Formatted text: the headings are headings (no "## " left), the emphasis bold, the
  // code in a fixed font, and the list of contents links to the sections' anchors.
  const QTextDocument* doc = text->document();
  EXPECT_FALSE(doc->toPlainText().contains("## ")) << doc->toPlainText().left(200).toStdString();
  EXPECT_FALSE(doc->toPlainText().contains("**"));
  int headings = 0, bold = 0, code = 0, links = 0;
  std::set<QString> anchors;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    headings += b.blockFormat().headingLevel() == 2;
    // Each fragment is a run of text in one character format, so the counts are of runs and not of
    // words: "a **b c** d" makes three fragments and adds one to `bold`.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // Headings are left out because their own bold type would raise the count without any
      // emphasis in the text.
      bold += f.fontWeight() >= QFont::Bold && b.blockFormat().headingLevel() == 0;
      // A font can be marked as fixed by its pitch flag or by its family name; either one counts.
      code += f.fontFixedPitch() || f.fontFamilies().toStringList().contains("monospace");
      if (f.isAnchor() && f.anchorHref().startsWith('#')) links++;
      for (const QString& n : f.anchorNames()) anchors.insert(n);
    }
  }
  EXPECT_EQ(headings, 2);
  EXPECT_GT(bold, 10);
  EXPECT_GT(code, 10);
  EXPECT_EQ(links, 2);
  EXPECT_TRUE(anchors.count("guide-at-the-windows"));
  EXPECT_TRUE(anchors.count("guide-from-games-to-proposed-moves-and-recovering-a-tree"));
  // A link between sections scrolls to its heading.
  text->verticalScrollBar()->setValue(0);
  // Emitting the signal stands in for a click on the link. The bar was set to 0 just before, so a
  // value above 0 can only come from this jump.
  emit text->anchorClicked(QUrl("#guide-from-games-to-proposed-moves-and-recovering-a-tree"));
  EXPECT_GT(text->verticalScrollBar()->value(), 0);
  // The bench, still modal over the board, keeps its place: the guide did not end anything.
  EXPECT_TRUE(host->window("bench")->isVisible());
}

// The program started with --board.
class QtBoardStartTest : public QtAppTest {
 protected:
  // This replaces the base set-up and does not call it, since that would start the program in its
  // default mode. The host is made first because the application is built on it; the inherited
  // TearDown releases them in the reverse order.
  void SetUp() override {
    host = std::make_unique<QtHost>();
    app = std::make_unique<Application>(*host);
    host->attach(*app);
    host->run([this] { app->start(StartMode::Board); });
    QApplication::processEvents();
  }
};

TEST_F(QtBoardStartTest, TheBoardTakesAClickAndTheBenchOpensFromTheWindowMenu) {
  EXPECT_TRUE(host->window("board")->isVisible());
  EXPECT_FALSE(host->window("bench")->isVisible());
  // The point is (99, 55): with cells of 22 pixels, the middle of column 4 and row 2. The first
  // index of `p` therefore follows x, and swapped axes would put the stone at p[2][4].
  QTest::mouseClick(widget<QWidget>("board", "Canvas"), Qt::LeftButton, {},
                    QPoint(22 * 4 + 11, 22 * 2 + 11));
  EXPECT_EQ(app->wb.board.p[4][2], BLACK);
  EXPECT_EQ(app->wb.board.blackToMove, 0);

  widget<QAction>("board", "TestBench1")->trigger();
  QtWindow* bench = host->window("bench");
  EXPECT_TRUE(bench->isVisible());
  EXPECT_EQ(bench->windowModality(), Qt::NonModal);
  bench->close();
  // In the default start closing the bench ends the program; here the board is the window that
  // carries on.
  EXPECT_FALSE(app->quitRequested());
  EXPECT_TRUE(host->window("board")->isVisible());
}

}  // namespace
}  // namespace wb::ui
