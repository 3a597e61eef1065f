#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/qt/qt_host.h"

namespace wb::ui {

// The program as it starts: real windows over the model, started like main().
class QtAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<QtHost>();
    app = std::make_unique<Application>(*host);
    host->attach(*app);
    host->run([this] { app->start(); });
    QApplication::processEvents();
  }
  void TearDown() override {
    // WB_GRAB_DIR=folder keeps a picture of every open window, to look at the layout.
    if (const char* dir = std::getenv("WB_GRAB_DIR")) {
      std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      for (const char* id : {"board", "table", "tree", "bench", "about", "guide"}) {
        QtWindow* w = host->builtWindow(id);
        if (w && w->isVisible())
          w->grab().save(QString::fromStdString(std::string(dir) + "/" + test + "_" + id + ".png"));
      }
    }
    app.reset();
    host.reset();
  }
  template <typename T>
  T* widget(const std::string& window, const char* name) {
    return host->window(window)->findChild<T*>(name);
  }
  // The window's picture as it is on screen.
  QImage grab(const std::string& window, const char* name) {
    QWidget* w = widget<QWidget>(window, name);
    return w ? w->grab().toImage() : QImage();
  }
  std::unique_ptr<QtHost> host;
  std::unique_ptr<Application> app;
};

}  // namespace wb::ui
