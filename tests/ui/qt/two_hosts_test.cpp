// The runner's `png` and the real window show the same picture: the same steps run
// headless and through the Qt windows, then the runner's file is compared with a grab
// of the window's drawing surface, pixel for pixel.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <sstream>

#include "qt_fixture.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

constexpr uint32_t kSeed = 5;
constexpr int64_t kClock = 1700000002;

class TwoHosts : public WorkDirTest {
 protected:
  // The runner's picture of `window` after the steps.
  QImage headless(const std::vector<std::string>& steps, const std::string& window) {
    std::ostringstream out, err;
    Runner runner(out, err, kSeed, kClock);
    std::vector<std::string> all = steps;
    all.push_back("png " + window + " headless.png");
    EXPECT_EQ(runner.run(all), 0) << err.str();
    return QImage("headless.png").convertToFormat(QImage::Format_RGB32);
  }
  // The window's surface on screen after the same steps run through the Qt host.
  QImage onScreen(const std::vector<std::string>& steps, const std::string& window) {
    QtHost host;
    Application app(host);
    host.attach(app);
    applyRunSettings(app, kSeed, kClock);
    std::ostringstream out, err;
    ScriptHost answers(out);
    host.setScript(&answers);
    host.run([&app] { app.start(); });
    Runner runner(out, err, app, answers, [&host](const std::function<void()>& step) {
      host.run(step);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    EXPECT_EQ(runner.run(steps), 0) << err.str();
    host.setScript(nullptr);
    QWidget* canvas = host.window(window)->findChild<QWidget*>("Canvas");
    return canvas ? canvas->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
};

int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); y++)
    for (int x = 0; x < a.width(); x++) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Each window's long work, and what comes after it: the two pictures agree.
TEST_F(TwoHosts, TheRunnersPictureIsTheWindowsPicture) {
  struct Case {
    const char* what;
    const char* window;
    std::vector<std::string> steps;
  } cases[] = {
      {"a self-play game, board drawn",
       "board",
       {"press board \"Not paint\"", "choose board View 0", "press board \"Start game\"",
        "run board Timer2 5000"}},
      {"a self-play game, Not paint as at start",
       "board",
       {"press board \"Start game\"", "run board Timer2 5000"}},
      {"a self-play game on the board the bench brings",
       "board",
       {"press bench GoBoard1", "press board \"Start game\"", "run board Timer2 5000"}},
      {"a self-play game, then Redraw",
       "board",
       {"press board \"Not paint\"", "choose board View 0", "press board \"Start game\"",
        "run board Timer2 5000", "press board Redraw"}},
      {"the bench's reduction", "bench", {"press bench \"ALL \""}},
      {"the bench after the tree window's generator",
       "bench",
       {"press tree \"N sqrt 32\"", "press bench \"ALL \""}},
      {"the bench after the tree window's evaluation and pair sweep",
       "bench",
       {"press tree \"N sqrt 32\"", "press tree KFold1", "press tree Button62",
        "press bench \"ALL \""}},
      {"the board after the table window's decoding",
       "board",
       {"press board \"Not paint\"", "choose board View 0", "click board 231 231",
        "press board \"Show parameters\"", "press table \"RASHIFR DEREVO (6)\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage cli = headless(c.steps, c.window);
    const QImage qt = onScreen(c.steps, c.window);
    ASSERT_FALSE(cli.isNull());
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(differingPixels(cli, qt), 0);
  }
}

}  // namespace
}  // namespace wb::ui
