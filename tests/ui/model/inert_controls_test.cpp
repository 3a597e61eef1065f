#include "ui/model/inert_controls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/model/application.h"

namespace wb::ui {
namespace {

bool pressable(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::MenuItem;
}

// A click on a button or menu item either runs a command or is on the list of inert
// controls; the list names only controls that exist, are pressable and stay unbound.
TEST(InertControls, EveryButtonAndMenuItemIsBoundOrListed) {
  Host host;
  Application app(host);
  std::set<std::string> seen;
  for (Window* w : app.windows()) {
    for (const auto& c : w->controls()) {
      if (!pressable(c->kind())) continue;
      const bool bound = static_cast<bool>(c->onClick);
      const bool inert = isInert(w->id(), c->name());
      EXPECT_TRUE(bound || inert) << w->id() << " " << c->name() << " \"" << c->spec().caption
                                  << "\" has no command and is not listed as inert";
      EXPECT_FALSE(bound && inert)
          << w->id() << " " << c->name() << " is bound but listed as inert";
    }
  }
  for (const InertControl& c : inertControls()) {
    Window* w = app.window(c.window);
    ASSERT_NE(w, nullptr) << c.window;
    Control* control = nullptr;
    for (const auto& owned : w->controls())
      if (owned->name() == c.control) control = owned.get();
    ASSERT_NE(control, nullptr) << c.window << " " << c.control << " is listed but absent";
    EXPECT_TRUE(pressable(control->kind())) << c.window << " " << c.control;
    EXPECT_TRUE(seen.insert(std::string(c.window) + " " + c.control).second)
        << c.window << " " << c.control << " is listed twice";
    EXPECT_NE(std::string(c.why), "") << c.window << " " << c.control;
  }
}

}  // namespace
}  // namespace wb::ui
