#pragma once
#include <string>
#include <vector>

#include "trees/tree_window_state.h"
#include "ui/model/control.h"

namespace wb::ui {

// Small helpers for the tree window's long control tables.

// The window's client area: every control within 1366 x 768 with its frame.
inline constexpr int kTreeClientWidth = 1358;
inline constexpr int kTreeClientHeight = 680;

// The pages of tabs that make the window's surface, and where a page stands in them
// (below the row of tabs). Each page's controls are placed in the page's pixels.
inline constexpr const char* kTreePages = "TreePages";
inline constexpr const char* kTreePage = "TreePage";    // the tree view and its settings
inline constexpr const char* kTablePage = "TablePage";  // the table and the View groups
inline constexpr const char* kRunsPage = "RunsPage";    // matrix runs and series
inline constexpr int kPageLeft = 2, kPageTop = 28;
inline constexpr int kPageWidth = kTreeClientWidth - 2 * kPageLeft;
inline constexpr int kPageHeight = kTreeClientHeight - kPageTop - 2;

// The left edge of the column of settings beside the tree view.
inline constexpr int kRightColumnX = 1004;

// A caption label with the control that shows its value.
inline void captioned(std::vector<ControlSpec>& v, const std::string& capName,
                      const std::string& cap, const std::string& valueName, ControlKind valueKind,
                      const std::string& init, const std::string& parent, int x, int y, int capW,
                      int valueW) {
  v.push_back({.name = capName,
               .kind = ControlKind::Label,
               .caption = cap,
               .parent = parent,
               .geo = {x, y + 3, capW, 18},
               .buddy = valueName});
  v.push_back({.name = valueName,
               .kind = valueKind,
               .caption = init,
               .parent = parent,
               .geo = {x + capW + 2, y, valueW, 22}});
}

inline void button(std::vector<ControlSpec>& v, const std::string& name, const std::string& caption,
                   const std::string& parent, Geometry geo, bool visible = true) {
  v.push_back({.name = name,
               .kind = ControlKind::Button,
               .caption = caption,
               .parent = parent,
               .geo = geo,
               .visible = visible});
}

inline void menuItem(std::vector<ControlSpec>& v, const std::string& name,
                     const std::string& caption, const std::string& menu, bool autoCheck = false,
                     bool checked = false) {
  v.push_back({.name = name,
               .kind = ControlKind::MenuItem,
               .caption = caption,
               .parent = menu,
               .checked = checked,
               .autoCheck = autoCheck});
}

inline std::string num(int64_t v) { return std::to_string(v); }

// A number, or "X" for none.
inline std::string numOrX(const std::optional<int32_t>& v) { return v ? num(*v) : "X"; }

// A number, or "" for none.
inline std::string numOrEmpty(const std::optional<int32_t>& v) { return v ? num(*v) : ""; }

// A field that shows the number a command put there: anew each time a command shows
// one, while what a person typed stays in between.
class NumberField {
 public:
  NumberField(Control& field, const ShownNumber& number) : field_(&field), number_(&number) {}
  void show() {
    if (number_->shownSince(seen_)) field_->setCaption(numOrX(number_->value));
  }

 private:
  Control* field_;
  const ShownNumber* number_;
  uint32_t seen_ = 0;
};

}  // namespace wb::ui
