/*
 * Builds live controls from a table of specs and carries input to their handlers. Handlers
 * connected through bind, mouse input and the open and close sequences run inside command, which
 * counts nesting in a scope that several windows may share. When the outermost command ends, the
 * recorded messages go to the host and the view is refreshed. Until setHost is called, host_
 * points to one default Host shared by such windows.
 */
#include "ui/model/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wb::ui {

namespace {
Host& nullHost() {
  static Host host;
  return host;
}
}  // namespace

Window::Window(std::string id, std::string caption, int clientWidth, int clientHeight,
               const std::vector<ControlSpec>& specs)
    : id_(std::move(id)),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      host_(&nullHost()) {
  for (const ControlSpec& spec : specs) {
    controls_.push_back(std::make_unique<Control>(spec));
    // The first Canvas control supplies the window's drawing surface; later ones stay in
    // controls_, but canvas() does not return them.
    if (spec.kind == ControlKind::Canvas && !canvas_) canvas_ = controls_.back()->canvas();
  }
}

Control& Window::operator[](std::string_view name) {
  for (auto& c : controls_)
    if (c->name() == name) return *c;
  std::fprintf(stderr, "window %s has no control %.*s\n", id_.c_str(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

Control* Window::find(std::string_view nameOrCaption) {
  for (auto& c : controls_)
    if (c->name() == nameOrCaption) return c.get();
  // A caption label naming a value comes before a group or button of the same caption.
  for (auto& c : controls_)
    if (c->spec().caption == nameOrCaption && !c->spec().buddy.empty()) return c.get();
  // This last pass skips edits, so a plain edit is reached by its name and not by its caption.
  for (auto& c : controls_)
    if (c->spec().caption == nameOrCaption && c->kind() != ControlKind::Edit) return c.get();
  return nullptr;
}

bool Window::press(Control& control) {
  if (!control.enabled()) return false;
  if (control.spec().autoCheck) control.setChecked(!control.checked());
  if (control.kind() == ControlKind::CheckBox) control.setChecked(!control.checked());
  // An up-down returns here without reaching onClick, because bind puts its handler in onChange,
  // which setPosition runs.
  if (control.kind() == ControlKind::UpDown) {
    // A press on an up-down is a click on its up arrow.
    setPosition(control, control.index() + 1);
    return true;
  }
  if (control.onClick) control.onClick();
  return true;
}

void Window::choose(Control& radio, int index) {
  // The index is set before the handler runs, so the handler reads the new choice. It runs even
  // when the same item is chosen again.
  radio.setIndex(index);
  if (radio.onClick) radio.onClick();
}

void Window::type(Control& field, const std::string& text) { field.setText(text); }

void Window::setPosition(Control& upDown, int position) {
  upDown.setIndex(position);
  if (upDown.onChange) upDown.onChange();
}

void Window::tick(Control& timer) {
  if (timer.timerOn() && timer.onTimer) timer.onTimer();
}

void Window::mouseDown(int x, int y, MouseButton button) {
  command([&] { FormMouseDown(x, y, button); });
}

void Window::mouseMove(int x, int y) {
  command([&] { FormMouseMove(x, y); });
}

void Window::open(bool modal) {
  shown_ = true;
  modal_ = modal;
  host_->windowShown(*this, modal);
  command([this] {
    FormShow();
    FormPaint();
  });
}

void Window::setModal(bool modal) {
  modal_ = modal;
  if (shown_) host_->windowShown(*this, modal);
}

void Window::setTips(const std::vector<Tip>& tips) {
  for (const Tip& t : tips) {
    // A misspelt name stops the program at its start; so does an item the group lacks.
    const std::string_view name = t.control;
    // For "GROUP/NAME" slash is 5, so the control looked up is "GROUP" and the item is "NAME".
    // Without a slash the position is npos and substr takes the whole name.
    const size_t slash = name.find('/');
    const Control& c = (*this)[name.substr(0, slash)];
    if (slash != std::string_view::npos) {
      const std::vector<std::string>& names = c.spec().itemNames;
      if (std::find(names.begin(), names.end(), name.substr(slash + 1)) == names.end()) {
        std::fprintf(stderr, "window %s has no radio item %s\n", id_.c_str(), t.control);
        std::abort();
      }
    }
    tips_[t.control] = t.text;
  }
}

std::string Window::itemName(const Control& radio, int i) const {
  const std::vector<std::string>& names = radio.spec().itemNames;
  return i >= 0 && static_cast<size_t>(i) < names.size() ? names[i] : std::string();
}

const std::string& Window::itemTip(const Control& radio, int i) const {
  const std::string name = itemName(radio, i);
  if (!name.empty())
    if (auto it = tips_.find(radio.name() + "/" + name); it != tips_.end()) return it->second;
  return tip(radio.name());
}

const std::string& Window::tip(std::string_view name) const {
  // The result is a reference, so the empty answer needs an object that outlives the call.
  static const std::string none;
  auto it = tips_.find(name);
  return it == tips_.end() ? none : it->second;
}

void Window::close() {
  if (!shown_) return;
  // The flag is cleared before the host is told, so a close() that comes back from the host
  // returns at once and FormClose runs once.
  shown_ = false;
  host_->windowClosed(*this);
  command([this] { FormClose(); });
}

void Window::command(const std::function<void()>& fn) {
  scope_->depth++;
  fn();
  // A handler at depth 1 that opens a window raises the depth to 2. The inner command returns here
  // at 1, and only the outer one, reaching 0, goes on to the messages.
  if (--scope_->depth > 0) return;
  Messages pending;
  // Taking the messages out first leaves the queue empty while they are shown, so one posted
  // meanwhile does not change the list being walked.
  pending.swap(scope_->queue());
  for (const Message& m : pending) host_->message(m.caption, m.text);
  if (scope_->ended)
    scope_->ended();
  else
    present();
}

void Window::present() {
  show();
  shows_++;
}

void Window::bind(std::string_view name, std::function<void()> fn) {
  Control& c = (*this)[name];
  // The wrapper makes each handler a command of this window. Binding the same control again
  // replaces its earlier handler.
  auto handler = [this, fn = std::move(fn)] { command(fn); };
  switch (c.kind()) {
    case ControlKind::Edit:
    case ControlKind::UpDown:
      c.onChange = std::move(handler);
      break;
    case ControlKind::Timer:
      c.onTimer = std::move(handler);
      break;
    default:
      c.onClick = std::move(handler);
      break;
  }
}

}  // namespace wb::ui
