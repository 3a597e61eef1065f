// The workbench program: the headless application shown through Qt windows.
#include <QApplication>
#include <string>

#include "ui/qt/qt_host.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  wb::ui::QtHost host;
  wb::ui::Application app(host);
  host.attach(app);
  // --board: the board window ready for play, the test bench on demand (Window menu).
  bool board = false;
  for (int i = 1; i < argc; i++) board = board || std::string(argv[i]) == "--board";
  host.run(
      [&app, board] { app.start(board ? wb::ui::StartMode::Board : wb::ui::StartMode::Bench); });
  if (app.quitRequested()) return 0;
  return qapp.exec();
}
