#pragma once
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// The tree window's help table.
const std::vector<Tip>& treeTips();

}  // namespace wb::ui
