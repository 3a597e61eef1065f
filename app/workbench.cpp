// The workbench program: the headless application shown through Qt windows.
#include <QApplication>

#include "ui/qt/qt_host.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  wb::ui::QtHost host;
  wb::ui::Application app(host);
  host.attach(app);
  host.run([&app] { app.start(); });
  if (app.quitRequested()) return 0;
  return qapp.exec();
}
