#pragma once
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// The board window's help table.
const std::vector<Tip>& boardTips();

}  // namespace wb::ui
