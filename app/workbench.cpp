// The workbench program: the headless application shown through Qt windows.
#include <QApplication>
#include <QIcon>
#include <csignal>
#include <iostream>

#include "core/version.h"
#include "ui/qt/qt_program.h"

int main(int argc, char** argv) {
  // A write past the file size limit fails and is reported, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // The command line is read before Qt starts, so --help, --version and a wrong option
  // need no display; Qt's own options are left in argv for QApplication.
  wb::ui::RunOptions options;
  if (auto status = wb::ui::parseRunOptions(argc, argv, wb::ui::ExtraArgs::None, options, std::cout,
                                            std::cerr))
    return *status;
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  qapp.setApplicationName("workbench");
  qapp.setApplicationVersion(wb::kVersion);
  qapp.setDesktopFileName("workbench");  // the installed workbench.desktop
  QIcon icon;
  for (int size : {48, 64, 128, 256}) icon.addFile(QString(":/icons/workbench-%1.png").arg(size));
  qapp.setWindowIcon(QIcon::fromTheme("workbench", icon));
  if (!wb::ui::enterRunFolder(options, std::cerr)) return 2;
  return wb::ui::runWorkbench(options, std::cout, std::cerr);
}
