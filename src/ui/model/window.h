#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "ui/model/control.h"
#include "ui/model/host.h"

namespace wb::ui {

enum class MouseButton { Left, Right };

// One row of a window's help table: a control and the tooltip that says, in plain
// English, what it does and which data it changes.
struct Tip {
  const char* control;
  const char* text;
};

class Window;

// The one command scope of a program, shared by its windows. Commands nest (a handler
// may open a window or set a field whose handler runs inside it); when the outermost
// command ends, the message boxes its commands recorded are shown in order, then every
// window shows its view once.
struct CommandScope {
  CommandScope() = default;
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;
  Messages& queue() { return messages ? *messages : ownMessages; }

  int depth = 0;
  Messages* messages = nullptr;  // where commands record message boxes; null: ownMessages
  Messages ownMessages;
  std::function<void()>
      ended;  // runs when the outermost command ends; empty: the window shows itself
};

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
  // The help table. Precondition of setTips: every row names a control of the window.
  void setTips(const std::vector<Tip>& tips);
  // The control's tooltip; "" when the table has none for it. A radio item named in its
  // group's itemNames has the tip row "GROUP/NAME".
  const std::string& tip(std::string_view name) const;
  // Radio item i's name and tooltip: its itemName and "GROUP/NAME" row, or "" and the
  // group's tooltip.
  std::string itemName(const Control& radio, int i) const;
  const std::string& itemTip(const Control& radio, int i) const;
  // The drawing surface, when the window has one.
  RasterCanvas* canvas() const { return canvas_; }
  // The drawing surface with any picture still waiting drawn onto it: what a person
  // looking at the window sees.
  RasterCanvas* surface() {
    paintPending();
    return canvas_;
  }
  // A window may leave its picture to be drawn when it is looked at.
  virtual bool picturePending() const { return false; }
  virtual void paintPending() {}

  // What a person does. press() returns false for a disabled control; pressing an
  // up-down steps it up once.
  bool press(Control& control);
  void choose(Control& radio, int index);
  // Typing into an edit field: a text that differs fires its change handler.
  void type(Control& field, const std::string& text);
  // Setting an up-down (its arrows, its field, a script): the position, kept within the
  // range, then its change handler.
  void setPosition(Control& upDown, int position);
  void tick(Control& timer);
  void mouseDown(int x, int y, MouseButton button);
  void mouseMove(int x, int y);

  // Opening runs the show sequence; closing runs the close handler.
  void open(bool modal);
  // Turns a shown window modal or modeless without running its show sequence again.
  void setModal(bool modal);
  void close();
  bool shown() const { return shown_; }
  bool modal() const { return modal_; }

  // Runs one command. Whatever it sets off inside (a window it opens, a handler of a
  // field it sets) runs within it; when the outermost command ends, the message boxes
  // recorded are shown and every window of the program shows its view once.
  void command(const std::function<void()>& fn);
  // Brings the controls up to the window's view, then counts the showing.
  void present();
  // How many times the window showed its view.
  long shows() const { return shows_; }

  void setHost(Host* host) { host_ = host; }
  Host& host() { return *host_; }
  // The program's command scope, shared by its windows; a window alone has its own.
  void setScope(CommandScope* scope) { scope_ = scope; }
  // Records a message box; it shows when the outermost command ends.
  void post(const Message& m) { scope_->queue().push_back(m); }

  // Connects a control to a command: click for buttons, menu items, radio groups and
  // check boxes, change for edits and up-downs, tick for timers.
  void bind(std::string_view name, std::function<void()> fn);

 protected:
  virtual void FormShow() {}
  virtual void FormPaint() {}
  virtual void FormClose() {}
  virtual void FormMouseDown(int /*x*/, int /*y*/, MouseButton) {}
  virtual void FormMouseMove(int /*x*/, int /*y*/) {}
  // Shows the view in the controls; no change handler fires.
  virtual void show() {}

 private:
  std::string id_, caption_;
  int clientWidth_, clientHeight_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, std::string, std::less<>> tips_;
  RasterCanvas* canvas_ = nullptr;
  Host* host_;
  CommandScope ownScope_;
  CommandScope* scope_ = &ownScope_;
  long shows_ = 0;
  bool shown_ = false, modal_ = false;
};

}  // namespace wb::ui
