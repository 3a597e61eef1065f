#include "ui/model/layout.h"

namespace wb::ui {

namespace {

bool takesRoom(ControlKind k) {
  return k != ControlKind::Menu && k != ControlKind::MenuItem && k != ControlKind::Timer &&
         k != ControlKind::StatusBar;
}

bool intersects(const Geometry& a, const Geometry& b) {
  // Strict comparisons let neighbours touch: with x 0 and width 10 beside x 10, 10 < 10 fails and
  // there is no overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const Geometry& inner, int w, int h) {
  return inner.x >= 0 && inner.y >= 0 && inner.x + inner.w <= w && inner.y + inner.h <= h;
}

// Whether `outer` is `inner`'s group or holds its group.
bool holds(Window& w, const Control& outer, const Control& inner) {
  for (std::string p = inner.spec().parent; !p.empty();) {
    if (p == outer.name()) return true;
    Control* parent = w.find(p);
    if (!parent || parent->name() != p) return false;
    p = parent->spec().parent;
  }
  return false;
}

// The page `c` stands on: the group nearest above it (or itself) held by a pages control.
const Control* pageHolding(Window& w, const Control& c) {
  for (const Control* at = &c; at && !at->spec().parent.empty();) {
    Control* parent = w.find(at->spec().parent);
    if (!parent || parent->name() != at->spec().parent) return nullptr;
    if (parent->kind() == ControlKind::Pages) return at;
    at = parent;
  }
  return nullptr;
}

}  // namespace

std::vector<Control*> pagesOf(Window& w, const Control& pages) {
  std::vector<Control*> out;
  for (const auto& owned : w.controls())
    if (owned->kind() == ControlKind::Group && owned->spec().parent == pages.name())
      out.push_back(owned.get());
  return out;
}

int pageIndexOf(Window& w, const std::string& name) {
  Control* c = w.find(name);
  const Control* page = c ? pageHolding(w, *c) : nullptr;
  if (!page) return -1;
  const std::vector<Control*> pages = pagesOf(w, *w.find(page->spec().parent));
  for (size_t k = 0; k < pages.size(); k++)
    if (pages[k] == page) return static_cast<int>(k);
  return -1;
}

std::vector<Placed> placedControls(Window& w) {
  std::vector<Placed> out;
  for (const auto& owned : w.controls()) {
    const Control& c = *owned;
    if (!takesRoom(c.kind()) || !c.visible()) continue;
    Geometry r = c.spec().geo;
    bool shown = true;
    for (std::string p = c.spec().parent; shown && !p.empty();) {
      Control* parent = w.find(p);
      if (!parent || parent->name() != p) break;
      shown = parent->visible();
      r.x += parent->spec().geo.x;
      r.y += parent->spec().geo.y;
      p = parent->spec().parent;
    }
    if (shown) out.push_back({&c, r, pageHolding(w, c)});
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> overlappingControls(Window& w) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::vector<Placed> placed = placedControls(w);
  for (size_t i = 0; i < placed.size(); i++) {
    for (size_t j = i + 1; j < placed.size(); j++) {
      const Control& a = *placed[i].control;
      const Control& b = *placed[j].control;
      if (a.kind() == ControlKind::Canvas || b.kind() == ControlKind::Canvas) continue;
      if (holds(w, a, b) || holds(w, b, a)) continue;
      if (placed[i].page && placed[j].page && placed[i].page != placed[j].page) continue;
      if (intersects(placed[i].rect, placed[j].rect)) out.emplace_back(a.name(), b.name());
    }
  }
  return out;
}

std::vector<std::string> controlsOutside(Window& w) {
  std::vector<std::string> out;
  for (const Placed& p : placedControls(w)) {
    const ControlSpec& s = p.control->spec();
    bool fits = inside(p.rect, w.clientWidth(), w.clientHeight());
    // The group test uses the control's own place, not the client one: x 90 with width 20 reaches
    // 110 and sticks out of a group 100 wide.
    if (Control* parent = s.parent.empty() ? nullptr : w.find(s.parent))
      fits = fits && inside(s.geo, parent->spec().geo.w, parent->spec().geo.h);
    if (!fits) out.push_back(p.control->name());
  }
  return out;
}

}  // namespace wb::ui
