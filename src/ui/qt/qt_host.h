#pragma once
#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "ui/model/application.h"

class QWidget;
class QAction;
class QPushButton;

namespace wb::ui {

class QtHost;
class LinesModel;
class ScriptHost;

// A real window built from a headless window's control table. It forwards what
// the user does to the model and refreshes its widgets from the model afterwards.
class QtWindow : public QMainWindow {
 public:
  QtWindow(QtHost& host, Window& model);
  Window& model() { return model_; }
  // Brings every widget up to the model's state (only controls that changed). A hidden
  // window brings only its timers, unless `hidden` asks for all: its other widgets
  // catch up when it is shown, so work it does while nobody sees it costs no relayout.
  void sync(bool hidden = false);
  // Closes without running the model's close handler (the model already closed).
  void hideFromModel();
  // While long work runs inside a command: menus and controls take no input, and the
  // status bar of the window that runs it shows a "Stop" button that calls onStop.
  void beginLongWork(const std::function<void()>& onStop);
  void endLongWork();
  // Sizes the window to its controls, no larger than the screen (the client scrolls).
  void fitToScreen();
  // Sizes and places a window just shown so that its frame, title bar included, lies on
  // the screen, `step` steps down and right of the screen's corner.
  void placeOnScreen(int step);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    Control* control = nullptr;
    QWidget* widget = nullptr;
    QAction* action = nullptr;
    QTimer* timer = nullptr;
    uint64_t seen = 0;
    uint64_t canvasSeen = 0;
    uint64_t linesEpochSeen = 0;           // lines epoch the list shows
    LinesModel* lines = nullptr;           // a list's rows
    std::vector<ChartSeries> seriesShown;  // what a chart shows
    bool chartBuilt = false;
    std::optional<QString> textShown;  // the model's text last shown (before any eliding)
    QString statusShown;               // a status bar's message as last shown (elided)
    int statusRoom = -1;               // the width it was elided to
  };
  void build();
  // The window's size for its controls, with scroll bars where `room` is smaller.
  QSize wantedSize(QSize room);
  // The frame around the window as the platform reports it now, and as it is once the
  // window manager has told it (a guess when it does not).
  QMargins frameNow() const;
  QMargins awaitFrame();
  QWidget* parentFor(const ControlSpec& spec);
  void apply(Entry& e);
  // Elides the status text again to the room its bar has now.
  void refitStatus();
  QtHost& host_;
  Window& model_;
  QWidget* client_ = nullptr;
  std::map<std::string, QWidget*> containers_;  // groups by name
  std::map<std::string, class QMenu*> menus_;
  std::vector<Entry> entries_;
  bool closingFromModel_ = false;
  QPushButton* stop_ = nullptr;  // "Stop" of long work, in the status bar
  bool longWork_ = false;        // between beginLongWork and endLongWork
};

// The Qt platform under the model: real windows, dialogs and message boxes.
class QtHost : public Host {
 public:
  void attach(Application& app);
  // Runs a user action on the model, then refreshes every window.
  void run(const std::function<void()>& action);
  void syncAll();
  bool busy() const { return inAction_; }
  // While a script drives the windows its dialogs and message boxes go to `script`
  // (answers queued by `answer`, messages printed), and the timers tick only by its
  // steps; nullptr gives them back to the person at the screen.
  void setScript(ScriptHost* script) { script_ = script; }
  bool scripted() const { return script_ != nullptr; }
  // The Qt window of the model window `id`, built now if it was not yet; nullptr for an
  // unknown id. `builtWindow` gives it only if it was built already.
  QtWindow* window(const std::string& id);
  QtWindow* builtWindow(const std::string& id);

  void windowShown(Window& w, bool modal) override;
  void windowClosed(Window& w) override;
  void quit() override;
  std::optional<std::string> openFileName(const std::string& filter) override;
  std::optional<std::string> saveFileName(const std::string& filter,
                                          const std::string& proposed) override;
  std::optional<std::string> folderName() override;
  std::optional<std::string> askText(const std::string& prompt,
                                     const std::string& proposed) override;
  void message(const std::string& caption, const std::string& text) override;
  // Status-bar text and a repaint of every window; input is held off except the
  // window's "Stop" button, until the command that runs the work ends.
  bool showProgress(Window& w, const std::string& text) override;
  bool longWorkRunning() const { return longWork_; }

 private:
  void endLongWork();
  bool longWork_ = false;  // a command runs long work: input is held off
  bool stopAsked_ = false;
  // The Qt window of a model window, or nullptr while it has not been needed yet.
  QtWindow* find(Window& w);
  // The Qt window of a model window, built now if it was not yet.
  QtWindow& built(size_t k);
  // The slot of a model window, or of the one named `id` (windows_.size() for none).
  size_t slotOf(const Window& w) const;
  size_t slotOf(const std::string& id) const;
  // A window's widgets are built when it is first shown or first runs a timer: the
  // windows a session never opens cost no start-up and no teardown.
  struct Slot {
    Window* model = nullptr;
    std::vector<const Control*> timers;  // the model's timers, to see one start
    std::unique_ptr<QtWindow> window;
  };
  std::vector<Slot> windows_;
  bool inAction_ = false;
  ScriptHost* script_ = nullptr;
};

}  // namespace wb::ui
