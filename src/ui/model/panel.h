#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bittable/table_edits.h"
#include "core/chart.h"
#include "core/messages.h"
#include "core/progress.h"
#include "ui/model/window.h"

namespace wb::ui {

// A part of a window: the rows of its controls (a static layout() of the panel class),
// the commands bound to them, and show(), which brings its controls up to the view.
// Control handles are looked up when the panel is made, so a misspelt name stops the
// program at its start rather than at a user's click.
class Panel {
 public:
  explicit Panel(Window& window) : window_(window) {}
  virtual ~Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  virtual void show() = 0;

 protected:
  Control& control(std::string_view name) { return window_[name]; }
  // The command table: a control and the one domain call it makes.
  struct Binding {
    const char* control;
    std::function<void()> call;
  };
  void bind(std::initializer_list<Binding> table) {
    for (const Binding& b : table) window_.bind(b.control, b.call);
  }
  // An edit field that only shows a text: what a person types stays in the view until
  // a command shows something else there.
  void keepTyped(Control& field, std::string& text) {
    window_.bind(field.name(), [&field, &text] { text = field.text(); });
  }
  // Records the message box a command returned, if any: the window shows it when the
  // command ends.
  void post(const std::optional<Message>& m) {
    if (m) window_.post(*m);
  }
  Window& window() { return window_; }
  // Long work of a command of this window: its progress goes to the window's host.
  LongWork longWork(const std::string& what) {
    Window& w = window_;
    return LongWork(
        what, [&w](const std::string& text) { return w.host().showProgress(w, text); },
        [&w] { return w.host().progressMs(); });
  }

 private:
  Window& window_;
};

// Shows a text in a control (an edit field's change handler does not fire).
inline void showText(Control& c, const std::string& text) { c.setCaption(text); }

// Shows a number in an edit field, unless the field's text already reads as that number
// (so what a person is typing, such as "-" or "007", stays as typed).
void showNumber(Control& field, int64_t value);

// Shows a number as a label's caption.
inline void showCaption(Control& label, int64_t value) { label.setCaption(std::to_string(value)); }

// Shows lines in a list: the lines that differ are replaced and, when the list grew, the
// new ones added at its end; only a shorter list is shown anew.
void showLines(Control& list, const std::vector<std::string>& lines);

// What a list last showed of a table listing: the listing's stamp then, and the list's
// lines epoch after showing it (a list changed since by anything else is compared whole).
struct ListingShown {
  uint64_t stamp = 0;
  uint64_t epoch = 0;
  size_t alignedWidth = 0;  // the row-number width of aligned lines; 0: the lines as listed
};

// Shows a table listing in a list as showLines does, comparing only the lines the
// listing wrote since `shown`, so an unchanged listing of thousands of rows costs nothing.
// With `aligned` ("Aligned rows") the list shows alignedListingLine of each line.
void showListing(Control& list, const TableListing& listing, ListingShown& shown,
                 bool aligned = false);

// Shows a log that only grows or is cleared: new lines are appended to what the list
// shows, so a long log costs only its new lines.
void showLog(Control& list, const std::vector<std::string>& log);

// Shows a chart's series when they differ from what it holds.
void showSeries(Control& chart, const std::vector<ChartSeries>& series);

}  // namespace wb::ui
