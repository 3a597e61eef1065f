// Window placement tests on an offscreen screen of the size WB_TEST_SCREEN gives
// ("1366x768" when unset), one QApplication for all of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* size = std::getenv("WB_TEST_SCREEN");
  const std::string text = size ? size : "1366x768";
  // "1366x768" splits at index 4 into "1366" and "768". Without an "x", `npos + 1` wraps to 0 and
  // both parts are the whole text, so "800" gives 800 by 800.
  const size_t x = text.find('x');
  const std::string width = text.substr(0, x), height = text.substr(x + 1);
  // The process id keeps test runs going on at the same time from sharing a file.
  const QString config = QDir::temp().filePath(
      QString("workbench-screen-%1-%2.json").arg(QString::fromStdString(text)).arg(getpid()));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  file.write(("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " + width +
              ", \"height\": " + height +
              ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                 .c_str());
  file.close();
  // QApplication picks its platform while it is constructed, so the variable and the closed file
  // must be ready before that.
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.toStdString()).c_str(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  QFile::remove(config);
  return rc;
}
