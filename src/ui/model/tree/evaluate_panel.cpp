/*
 * Adds the Evaluate menu and two export items, and turns clicks on them into calls of
 * TreeCommands. The item names link the steps: menuRows() creates the items, the constructor finds
 * and binds them by the same names, and show() sets the check marks from the settings.
 */
#include "ui/model/tree/evaluate_panel.h"

#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {

// Both menuRows() and the constructor build names here, so they cannot drift apart; 10 gives
// "Folds101".
std::string foldItem(int k) { return "Folds" + std::to_string(k) + "1"; }

}  // namespace

void EvaluatePanel::menuRows(std::vector<ControlSpec>& v) {
  menuItem(v, "ExportJSON1", "Export JSON...", "File1");
  menuItem(v, "ExportText1", "Export text...", "File1");
  v.push_back({.name = "Evaluate1", .kind = ControlKind::Menu, .caption = "Evaluate"});
  menuItem(v, "KFold1", "k-fold", "Evaluate1");
  menuItem(v, "LeaveOneOut1", "Leave-one-out", "Evaluate1");
  for (int k : kFoldChoices)
    menuItem(v, foldItem(k), "k = " + std::to_string(k), "Evaluate1", false, k == 10);
  menuItem(v, "NewFolds1", "New folds", "Evaluate1");
}

EvaluatePanel::EvaluatePanel(Window& window, const TreeWindowState& state, TreeCommands& trees)
    : Panel(window), state_(state) {
  TreeCommands& c = trees;
  for (int k : kFoldChoices) {
    folds_.push_back(&control(foldItem(k)));
    window.bind(foldItem(k), [&c, k] { c.chooseFolds(k); });
  }
  Window& w = window;
  bind({
      {"ExportJSON1",
       [&w, &c] { c.exportJson(askSaveName(w.host(), "JSON files|*.json", w.id() + ".json")); }},
      {"ExportText1",
       [&w, &c] { c.exportText(askSaveName(w.host(), "Text files|*.txt", w.id() + ".txt")); }},
      {"KFold1",
       [this, &c] {
         // The work object lives only until this handler returns, so evaluate() must not keep its
         // address.
         LongWork work = longWork("Evaluate");
         c.evaluate(false, &work);
       }},
      {"LeaveOneOut1",
       [this, &c] {
         LongWork work = longWork("Evaluate");
         c.evaluate(true, &work);
       }},
      {"NewFolds1", [&c] { c.newFolds(); }},
  });
}

void EvaluatePanel::show() {
  // folds_ was filled in kFoldChoices order, so one index serves both; an evalFolds outside the
  // choices leaves every item unchecked.
  for (size_t i = 0; i < folds_.size(); i++)
    folds_[i]->setChecked(state_.settings.evalFolds == kFoldChoices[i]);
}

}  // namespace wb::ui
