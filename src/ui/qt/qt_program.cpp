#include "ui/qt/qt_program.h"

#include <QApplication>
#include <ostream>

#include "ui/model/runner.h"
#include "ui/qt/qt_host.h"

namespace wb::ui {

int runWorkbench(const RunOptions& options, std::ostream& out, std::ostream& err) {
  QtHost host;
  Application app(host);
  host.attach(app);
  applyRunSettings(app, options.seed, options.clock);
  // A script answers the dialogs and prints the message boxes from the start, as the
  // headless runner does.
  ScriptHost answers(out);
  if (options.script) host.setScript(&answers);
  host.run([&app, &options] { app.start(options.mode); });
  int status = 0;
  if (options.script) {
    Runner runner(out, err, app, answers, [&host](const std::function<void()>& step) {
      host.run(step);
      // The windows repaint between steps; the person's input waits for the script.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    status = runner.run(options.steps);
    out.flush();
    host.setScript(nullptr);
    if (options.exitAfter) return status;
  }
  if (app.quitRequested()) return status;
  return QApplication::exec();
}

}  // namespace wb::ui
