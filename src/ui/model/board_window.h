#pragma once
#include <functional>
#include <map>
#include <string>

#include "ui/model/window.h"

namespace wb::ui {

class Application;

class BoardWindow : public Window {
 public:
  explicit BoardWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);
  void FormShow() override;
  void FormClose() override;

 private:
  Application& app_;
  bool firstShow_ = true;
};

}  // namespace wb::ui
