#pragma once
#include "ui/model/window.h"

namespace wb::ui {

// A small fixed window naming the author, a contact address and a date.
class AboutWindow : public Window {
 public:
  AboutWindow();
};

}  // namespace wb::ui
