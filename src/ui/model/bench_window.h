#pragma once
#include <functional>
#include <map>
#include <string>

#include "ui/model/window.h"

namespace wb::ui {

class Application;

class BenchWindow : public Window {
 public:
  explicit BenchWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);
  void FormClose() override;

 private:
  Application& app_;
};

}  // namespace wb::ui
