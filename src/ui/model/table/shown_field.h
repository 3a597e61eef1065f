#pragma once
#include <cstdint>

#include "bittable/table_window_state.h"
#include "ui/model/control.h"

namespace wb::ui {

// Shows in an edit field what a command last put there, when a command did so since the
// field last showed it (`shownAt` remembers the count); what a person typed in between
// stays.
template <typename T, typename Text>
void showWhenShown(Control& field, const Shown<T>& value, uint32_t& shownAt, Text text) {
  if (value.shows == shownAt) return;
  shownAt = value.shows;
  field.setCaption(text(value.value));
}

}  // namespace wb::ui
