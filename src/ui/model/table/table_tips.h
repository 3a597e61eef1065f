#pragma once
#include <vector>

#include "ui/model/window.h"

namespace wb::ui {

// The bit-table window's help table.
const std::vector<Tip>& tableTips();

}  // namespace wb::ui
