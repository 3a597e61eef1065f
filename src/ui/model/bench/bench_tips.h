#pragma once
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// The test bench's help table.
const std::vector<Tip>& benchTips();

}  // namespace wb::ui
