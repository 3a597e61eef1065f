#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/chart.h"

namespace wb::ui {

enum class ControlKind {
  Menu,      // a top-level menu or a submenu holding menu items
  MenuItem,  // a menu command, optionally with a check mark
  Button,
  Edit,  // one-line text field; a changed text fires its change handler
  Label,
  ListBox,     // lines
  RichList,    // lines with coloured or bold character ranges
  Document,    // read-only formatted text: its lines are Markdown
  RadioGroup,  // items and the selected index
  UpDown,      // position within a range, tied to an edit field
  CheckBox,
  Group,  // group box or panel: shows or hides what it holds
  Pages,  // tab pages: the groups it holds, in table order, one shown at a time
  StatusBar,
  Chart,    // bar and line series
  Canvas,   // the window's drawing surface
  Picture,  // a small fixed picture
  Timer,
};

const char* kindName(ControlKind kind);

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

// One row of a window's control table: everything the window shows of a control
// before any command has run.
struct ControlSpec {
  std::string name{};  // the control's name (Button2, Edit6, New1, ...)
  ControlKind kind = ControlKind::Label;
  std::string caption{};  // caption, or initial text of an edit field
  std::string parent{};   // group or menu holding the control; "" = the window
  Geometry geo{};         // position in the parent's client area (not for menus)
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool autoCheck = false;            // a press toggles the check mark before the handler runs
  std::string buddy{};               // for a caption label: the control that shows its value
  std::vector<std::string> items{};  // radio group items, tab captions of pages
  // Radio items: the name an item goes by where its caption does not say it (an empty
  // caption): screen readers read it, and a tip row "GROUP/NAME" is the item's tooltip.
  std::vector<std::string> itemNames{};
  int min = 0, max = 100;       // up-down range
  int value = 0;                // radio index or page, up-down position, timer interval (ms)
  Color color = colors::black;  // label text colour
  bool bold = false;            // label text in bold
  // Label: > 0 puts the caption's words one per wordPitch pixels, each centred on its
  // place (pitch / 2 + k * pitch), along the label's width, or its height when the label
  // is taller than wide: board coordinates that meet the grid lines in any font.
  int wordPitch = 0;
  std::string shortcut{};  // menu item: its key ("Left", "Home", "Ctrl+Z"), "" for none
};

struct RichRange {
  int line = 0, start = 0, length = 0;  // character range within a line
  Color color = colors::black;
  bool bold = false;
};

// A control's live state. Every change bumps `revision`, so a view refreshes only
// what changed.
class Control {
 public:
  explicit Control(const ControlSpec& spec);

  const ControlSpec& spec() const { return spec_; }
  const std::string& name() const { return spec_.name; }
  ControlKind kind() const { return spec_.kind; }
  uint64_t revision() const { return revision_; }
  // Bumped by every change of the lines other than adding one at the end, so a view
  // that saw the same epoch only appends the lines it has not shown yet.
  uint64_t linesEpoch() const { return linesEpoch_; }

  const std::string& text() const { return text_; }
  bool visible() const { return visible_; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }
  int index() const { return index_; }  // radio item, page shown, up-down position
  int min() const { return min_; }
  int max() const { return max_; }
  const std::vector<std::string>& items() const { return items_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<RichRange>& ranges() const { return ranges_; }
  std::vector<ChartSeries>& series() { return series_; }
  const std::vector<ChartSeries>& series() const { return series_; }
  bool timerOn() const { return timerOn_; }
  int interval() const { return interval_; }
  RasterCanvas* canvas() const { return canvas_.get(); }

  // Setting a field's text from code fires its change handler when the text
  // differs, exactly as typing does.
  void setText(const std::string& text);
  // Sets the text without firing the change handler (labels, captions).
  void setCaption(const std::string& text);
  void setVisible(bool v);
  void setEnabled(bool v);
  void setChecked(bool v);
  void setIndex(int i);  // no handler runs
  void setRange(int min, int max);
  void setItems(std::vector<std::string> items);
  void setTimer(bool on);
  void setInterval(int ms);

  void clearLines();
  void setLine(size_t i, const std::string& line);  // replaces line i or appends
  void addLine(const std::string& line);
  void setLines(std::vector<std::string> lines);
  void addRange(const RichRange& range);
  void seriesChanged() { revision_++; }

  // Handlers, connected by the window that owns the control.
  std::function<void()> onClick;   // button, menu item, radio group, check box
  std::function<void()> onChange;  // edit field, up-down
  std::function<void()> onTimer;   // timer

  void touch() { revision_++; }

 private:
  ControlSpec spec_;
  std::string text_;
  bool visible_, enabled_, checked_;
  int index_ = -1, min_ = 0, max_ = 100;
  std::vector<std::string> items_, lines_;
  std::vector<RichRange> ranges_;
  std::vector<ChartSeries> series_;
  bool timerOn_ = false;
  int interval_ = 0;
  std::unique_ptr<RasterCanvas> canvas_;
  uint64_t revision_ = 1;
  uint64_t linesEpoch_ = 1;
};

}  // namespace wb::ui
