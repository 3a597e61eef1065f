#pragma once
#include <functional>
#include <map>
#include <string>

#include "ui/model/window.h"

namespace wb::ui {

class Application;

class TreeWindow : public Window {
 public:
  explicit TreeWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

 private:
  Application& app_;
};

}  // namespace wb::ui
