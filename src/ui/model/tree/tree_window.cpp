/*
 * Assembles the tree window from its panels. Static row functions of the panels first declare
 * every control; the constructor then builds the command objects and hands them to the panels
 * along with the window. Commands and most panels share state_, which refers to data held by
 * Application, and show() passes the refresh on to the panels. The control rows have to exist
 * before the panels do, because a panel such as TrianglePanel looks up its controls by name while
 * it is being constructed.
 */
#include "ui/model/tree/tree_window.h"

#include <functional>

#include "ui/model/application.h"
#include "ui/model/tree/tree_tips.h"

namespace wb::ui {

namespace {

// The two trees File -> "Export DOT" offers: the grown tree and treein.
std::vector<ExportPanel::DotChoice> dotChoices(TreeCommands* trees) {
  auto choice = [trees](const char* name, const char* caption, const char* file, ShownTree which) {
    ExportPanel::DotChoice c{name, caption, file, nullptr, nullptr};
    // With a null pointer, as treeControls() passes before trees_ exists, a choice carries only
    // its names and captions. The constructor calls again with &trees_ to get choices that can
    // write. The lambdas copy the pointer and `which`, so they stay usable after this function
    // returns.
    if (trees) {
      c.write = [trees, which](const std::optional<std::string>& path) {
        trees->exportDot(which, path);
      };
      c.shownCaption = [trees, which] { return trees->dotCaption(which); };
    }
    return c;
  };
  return {choice("ExportDOTTree1", "tree...", "tree.dot", ShownTree::Tree),
          choice("ExportDOTTreein1", "treein...", "treein.dot", ShownTree::Treein)};
}

// Puts the rows `declare` adds that stand on the window itself onto `page`.
void onPage(std::vector<ControlSpec>& rows, const char* page,
            const std::function<void()>& declare) {
  // Rows from index `first` on are the ones `declare` appended, so it has to append to this same
  // vector. An index survives a reallocation by push_back, where an iterator would not.
  const size_t first = rows.size();
  declare();
  for (size_t k = first; k < rows.size(); k++) {
    ControlSpec& s = rows[k];
    const bool takesRoom = s.kind != ControlKind::Menu && s.kind != ControlKind::MenuItem &&
                           s.kind != ControlKind::Timer && s.kind != ControlKind::StatusBar;
    // A row that already names a parent, such as a group box, keeps it.
    if (takesRoom && s.parent.empty()) s.parent = page;
  }
}

// The window's surface is three pages of tabs, so that it fits a 1366 x 768 screen:
// the tree view with its settings, the table with the groups of the View menu, and the
// matrix runs with the series.
void pageRows(std::vector<ControlSpec>& rows) {
  rows.push_back({.name = kTreePages,
                  .kind = ControlKind::Pages,
                  .geo = {0, 0, kTreeClientWidth, kTreeClientHeight},
                  .items = {"Tree", "Table and records", "Runs and series"}});
  for (const char* page : {kTreePage, kTablePage, kRunsPage})
    rows.push_back({.name = page,
                    .kind = ControlKind::Group,
                    .parent = kTreePages,
                    .geo = {kPageLeft, kPageTop, kPageWidth, kPageHeight}});
}

// Menu rows go in directly and the others page by page. One panel can be split over pages: the
// checkRows of GroupsPanel stand on the tree page, its recordRows on the table page.
std::vector<ControlSpec> treeControls() {
  std::vector<ControlSpec> rows;
  ExportPanel::dotChoiceRows(rows, dotChoices(nullptr));
  EvaluatePanel::menuRows(rows);
  FormsPanel::menuRows(rows);
  TreeTablePanel::menuRows(rows);
  RunPanel::menuRows(rows);
  GeneratorPanel::menuRows(rows);
  pageRows(rows);
  onPage(rows, kRunsPage, [&] { RunPanel::verdictRows(rows); });
  onPage(rows, kTreePage, [&] { FormsPanel::layout(rows); });
  onPage(rows, kTablePage, [&] {
    GroupsPanel::testTreeRows(rows);
    GroupsPanel::recordRows(rows);
  });
  onPage(rows, kTreePage, [&] { TrianglePanel::layout(rows); });
  onPage(rows, kTablePage, [&] { TreeTablePanel::statsButtonRow(rows); });
  onPage(rows, kTreePage, [&] {
    TrianglePanel::navigationRows(rows);
    GroupsPanel::checkRows(rows);
  });
  onPage(rows, kTablePage, [&] {
    TreeTablePanel::layout(rows);
    GroupsPanel::resultRows(rows);
    TreeTablePanel::columnRows(rows);
    GroupsPanel::pathRows(rows);
    GroupsPanel::graphRows(rows);
  });
  onPage(rows, kRunsPage, [&] {
    RunPanel::layout(rows);
    GeneratorPanel::layout(rows);
  });
  rows.push_back({.name = "StatusBar1", .kind = ControlKind::StatusBar});
  return rows;
}

}  // namespace

// The base class receives the control rows before any member is built. Members are then
// initialised in the order the header declares them, whatever the order here: links_ before env_,
// which takes it, env_ before the commands, and the commands before the panels that refer to them.
// Moving a declaration in the header can therefore break this list.
TreeWindow::TreeWindow(Application& app)
    : Window("tree", "Tree", kTreeClientWidth, kTreeClientHeight, treeControls()),
      app_(app),
      state_(app.wb.treeWindow),
      env_{app.wb.dt,       app.wb.trees,    app.wb.settings,  app.wb.stats,    app.wb.correlation,
           app.wb.decoding, app.wb.rng,      app.wb.treeStats, app.wb.walk,     app.wb.ops,
           app.wb.run,      app.wb.runLists, app.wb.registers, app.wb.messages, links_},
      trees_(env_, state_),
      table_(env_, state_, trees_),
      runs_(env_, state_, trees_, table_, app.wb.gen.nBits, app.wb.gen.bitOrder,
            app.wb.looSeries.seriesOn),
      series_(env_, state_, app.wb.gen, app.wb.looSeries, table_, runs_),
      forms_(*this, app.wb.dt, state_, view_, trees_, table_),
      groups_(*this, state_, view_, trees_),
      triangle_(*this, app.wb.trees, app.wb.settings, state_, trees_),
      tablePanel_(*this, app.wb.dt, app.wb.trees, state_, trees_, table_),
      runPanel_(*this, state_, app.wb.runLists, trees_, runs_),
      seriesPanel_(*this, state_, trees_, series_),
      exportPanel_(*this, dotChoices(&trees_)),
      evaluatePanel_(*this, state_, trees_),
      openers_(*this, {{"Button87", [this] { app_.showBenchModal(); }},
                       {"HaveForms1", [this] { app_.showBenchModal(); }}}),
      status_((*this)["StatusBar1"]) {
  setTips(treeTips());
}

void TreeWindow::FormShow() {
  // Check marks and visible groups can differ after this: the "i0^i1" group starts visible, yet
  // its mark is cleared here.
  view_.opened();
  trees_.open();
}

// Refreshes the panels and then the status text; openers_ only binds buttons and is not refreshed.
void TreeWindow::show() {
  forms_.show();
  groups_.show();
  triangle_.show();
  tablePanel_.show();
  runPanel_.show();
  seriesPanel_.show();
  evaluatePanel_.show();
  exportPanel_.show();
  showText(status_, state_.shown.status);
}

}  // namespace wb::ui
