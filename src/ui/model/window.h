#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/control.h"
#include "ui/model/host.h"

namespace wb::ui {

enum class MouseButton { Left, Right };

// A headless window: its control table made live, the handlers connected to the
// controls, and the form events. The Qt layer and the runner drive windows only
// through this interface.
class Window {
 public:
  Window(std::string id, std::string caption, int clientWidth, int clientHeight,
         const std::vector<ControlSpec>& specs);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& id() const { return id_; }
  const std::string& caption() const { return caption_; }
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }

  // Precondition: the window declares a control of that name.
  Control& operator[](std::string_view name);
  // By name, then by caption (exact, spaces included); nullptr when absent.
  Control* find(std::string_view nameOrCaption);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // The drawing surface, when the window has one.
  RasterCanvas* canvas() const { return canvas_; }

  // What a person does. press() returns false for a disabled control; pressing an
  // up-down steps it up once.
  bool press(Control& control);
  void choose(Control& radio, int index);
  void tick(Control& timer);

  // Opening runs the show sequence; closing runs the close handler.
  void open(bool modal);
  void close();
  bool shown() const { return shown_; }
  bool modal() const { return modal_; }

  virtual void FormShow() {}
  virtual void FormPaint() {}
  virtual void FormClose() {}
  virtual void FormMouseDown(int /*x*/, int /*y*/, MouseButton) {}
  virtual void FormMouseMove(int /*x*/, int /*y*/) {}

  void setHost(Host* host) { host_ = host; }
  Host& host() { return *host_; }

 protected:
  // Connects a handler to a control: click for buttons, menu items, radio groups
  // and check boxes, change for edits and up-downs, tick for timers.
  void on(std::string_view name, std::function<void()> handler);
  // Shows a number in an edit field (its change handler sees the same number).
  void showNumber(std::string_view field, int64_t value) {
    (*this)[field].setText(std::to_string(value));
  }
  // Shows a number as a label's caption.
  void showCaption(std::string_view label, int64_t value) {
    (*this)[label].setCaption(std::to_string(value));
  }
  void message(const std::string& caption, const std::string& text) {
    host_->message(caption, text);
  }

 private:
  std::string id_, caption_;
  int clientWidth_, clientHeight_;
  std::vector<std::unique_ptr<Control>> controls_;
  RasterCanvas* canvas_ = nullptr;
  Host* host_;
  bool shown_ = false, modal_ = false;
};

}  // namespace wb::ui
