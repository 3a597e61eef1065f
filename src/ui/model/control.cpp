/*
 * Holds the live state of one control, seeded from its table row, and counts changes so a view can
 * tell what to redraw. Setters of a single value compare first and leave the revision alone when
 * nothing differs, while the range, item and line setters bump it on each call. A second counter,
 * the lines epoch, moves when lines already shown may have become stale. Of the setters, only
 * setText runs a handler.
 */
#include "ui/model/control.h"

namespace wb::ui {

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Menu:
      return "menu";
    case ControlKind::MenuItem:
      return "menu-item";
    case ControlKind::Button:
      return "button";
    case ControlKind::Edit:
      return "edit";
    case ControlKind::Label:
      return "label";
    case ControlKind::ListBox:
      return "list";
    case ControlKind::RichList:
      return "rich-list";
    case ControlKind::Document:
      return "document";
    case ControlKind::RadioGroup:
      return "radio-group";
    case ControlKind::UpDown:
      return "up-down";
    case ControlKind::CheckBox:
      return "check-box";
    case ControlKind::Group:
      return "group";
    case ControlKind::Pages:
      return "pages";
    case ControlKind::StatusBar:
      return "status-bar";
    case ControlKind::Chart:
      return "chart";
    case ControlKind::Canvas:
      return "canvas";
    case ControlKind::Picture:
      return "picture";
    case ControlKind::Timer:
      return "timer";
  }
  // Reached only by a value outside the enumerators: each kind has its case above.
  return "?";
}

Control::Control(const ControlSpec& spec)
    : spec_(spec),
      text_(spec.caption),
      visible_(spec.visible),
      enabled_(spec.enabled),
      checked_(spec.checked),
      min_(spec.min),
      max_(spec.max),
      items_(spec.items) {
  // The one field spec.value is an index, a position or an interval, depending on the kind. Other
  // kinds keep index -1 and interval 0, and canvas() stays null except for the two drawing kinds.
  switch (spec.kind) {
    case ControlKind::RadioGroup:
    case ControlKind::Pages:
      index_ = spec.value;
      break;
    case ControlKind::UpDown:
      index_ = spec.value;
      break;
    case ControlKind::Timer:
      interval_ = spec.value;
      break;
    case ControlKind::Canvas:
    case ControlKind::Picture:
      canvas_ = std::make_unique<RasterCanvas>(spec.geo.w, spec.geo.h);
      break;
    default:
      break;
  }
}

void Control::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  revision_++;
  // Runs last, so the handler reads the new text. A handler that sets the same text again stops at
  // the comparison above, which ends the recursion.
  if (onChange) onChange();
}

void Control::setCaption(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  revision_++;
}

void Control::setVisible(bool v) {
  if (v != visible_) visible_ = v, revision_++;
}
void Control::setEnabled(bool v) {
  if (v != enabled_) enabled_ = v, revision_++;
}
void Control::setChecked(bool v) {
  if (v != checked_) checked_ = v, revision_++;
}
void Control::setIndex(int i) {
  // Only an up-down is clamped: with a range of 0 to 100, 130 becomes 100 and -5 becomes 0. Other
  // kinds store the index as given.
  if (kind() == ControlKind::UpDown) i = i < min_ ? min_ : (i > max_ ? max_ : i);
  if (i != index_) index_ = i, revision_++;
}
void Control::setRange(int min, int max) {
  min_ = min, max_ = max;
  revision_++;
}
void Control::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  revision_++;
}
void Control::setTimer(bool on) {
  if (on != timerOn_) timerOn_ = on, revision_++;
}
void Control::setInterval(int ms) {
  if (ms != interval_) interval_ = ms, revision_++;
}

void Control::clearLines() {
  lines_.clear();
  ranges_.clear();
  revision_++;
  linesEpoch_++;
}
void Control::setLine(size_t i, const std::string& line) {
  // Any index past the end appends a single line: with three lines, i = 7 writes the fourth. The
  // epoch then stays, as nothing already shown has changed.
  if (i < lines_.size()) {
    lines_[i] = line;
    linesEpoch_++;
  } else {
    lines_.push_back(line);
  }
  revision_++;
}
void Control::addLine(const std::string& line) {
  lines_.push_back(line);
  revision_++;
}
void Control::setLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // Ranges refer to lines by index, so the old ones would colour the wrong text. Add new ranges
  // after this call.
  ranges_.clear();
  revision_++;
  linesEpoch_++;
}
void Control::addRange(const RichRange& range) {
  ranges_.push_back(range);
  revision_++;
  // A range can restyle a line that is already shown, so appending alone would not bring a view up
  // to date.
  linesEpoch_++;
}

}  // namespace wb::ui
