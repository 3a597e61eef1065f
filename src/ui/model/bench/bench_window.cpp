#include "ui/model/bench/bench_window.h"

#include "ui/model/application.h"
#include "ui/model/bench/bench_tips.h"

namespace wb::ui {

namespace {

std::vector<ControlSpec> benchControls() {
  std::vector<ControlSpec> rows;
  DiagramPanel::layout(rows);
  SeriesPanel::layout(rows);
  DiagramPanel::menuRows(rows);
  ExportPanel::menuRows(rows, true, true);
  SeriesPanel::menuRows(rows);
  DiagramPanel::helpRows(rows);
  rows.push_back(
      {.name = "Guide1", .kind = ControlKind::MenuItem, .caption = "Guide", .parent = "Help1"});
  rows.push_back({.name = "Window1", .kind = ControlKind::Menu, .caption = "Window"});
  rows.push_back({.name = "GoBoard1",
                  .kind = ControlKind::MenuItem,
                  .caption = "Go board",
                  .parent = "Window1"});
  rows.push_back({.name = "StatusBar1", .kind = ControlKind::StatusBar});
  return rows;
}

}  // namespace

BenchWindow::BenchWindow(Application& app)
    : Window("bench", "OBBD", 1192, 696, benchControls()),
      app_(app),
      env_{app.wb.dt, app.wb.trees, app.wb.gen, app.wb.rng, canvas(), {}, {}},
      bench_(app.wb.diagram, app.wb.flipSeries, view_, env_),
      diagramPanel_(*this, view_, bench_),
      seriesPanel_(*this, view_, bench_),
      exportPanel_(*this, view_.status, [this](const auto& path) { bench_.exportDot(path); }),
      links_(*this, {{"About1", [&app] { app.showAbout(); }},
                     {"Guide1", [&app] { app.showGuideOverBench(); }},
                     {"GoBoard1", [&app] { app.showBoardFromBench(); }}}) {
  // The bench runs the tree window's generator commands, tails and displays included.
  env_.runGenerator = [this](Generator g) { app_.runTreeGenerator(g); };
  env_.layoutsBuilt = [this] { app_.treeLayoutsBuilt(); };
  // The diagram is drawn when the window is looked at, not at every step of a series.
  env_.deferPictures = true;
  setTips(benchTips());
}

void BenchWindow::paintPending() {
  if (bench_.picturePending()) bench_.paint(*canvas());
}

void BenchWindow::show() {
  bench_.finishCommand();
  diagramPanel_.show();
  seriesPanel_.show();
}

void BenchWindow::FormShow() { bench_.open(); }

void BenchWindow::FormPaint() { bench_.redrawCompleteTree(); }

// Closing the test bench that opened at start closes the board window too, which
// ends the program.
void BenchWindow::FormClose() { app_.benchClosed(); }

void BenchWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  const Diagram& d = app_.wb.diagram;
  const FlipSeries& s = app_.wb.flipSeries;
  // While a function imported beside the drawing is the bench's function, the
  // numbers are its own: its levels 1..n+1 and their sum, its orders.
  data["levelCount"] = [&d] {
    std::string out;
    if (d.imported.bits) {
      for (size_t k = 0; k < d.importedLevels.size(); k++)
        out += (k ? " " : "") + std::to_string(d.importedLevels[k]);
      return out + "\n";
    }
    for (int k = 0; k < 12; k++) out += (k ? " " : "") + std::to_string(d.levelCount[k]);
    return out + "\n";
  };
  data["totalNodes"] = [&d] {
    if (!d.imported.bits) return std::to_string(d.totalNodes);
    int32_t total = 0;
    for (int32_t c : d.importedLevels) total += c;
    return std::to_string(total);
  };
  // The order of the function's bits with the fewest inner nodes, and the order sifting
  // finds: the columns from the top level down, then the number of inner nodes.
  auto orderData = [this, &d](bool exact) {
    VariableOrder o;
    if (const TruthTable& t = d.imported; t.bits) {
      o = exact && t.bits <= kMaxExactBits ? truthTableExactOrder(t) : truthTableSiftedOrder(t);
    } else {
      const int bits = 6 + view_.bitsItem;
      const std::vector<uint8_t> f = functionClasses(app_.wb.dt, bits);
      o = exact ? exactBestOrder(f, bits) : siftedOrder(f, bits);
    }
    return orderText(o.columns) + "\n" + std::to_string(o.innerNodes) + "\n";
  };
  data["bestOrder"] = [orderData] { return orderData(true); };
  data["siftOrder"] = [orderData] { return orderData(false); };
  data["flipRow"] = [&s] { return std::to_string(s.flipRow); };
  data["nCheck"] = [&s] { return std::to_string(s.nCheck); };
  data["nodeA"] = [&d] { return std::to_string(d.nodeA); };
  data["nodeB"] = [&d] { return std::to_string(d.nodeB); };
  data["parentNode"] = [&d] { return std::to_string(d.parentNode); };
  data["alive"] = [&d] {
    std::string out;
    for (int32_t i = 1; i < d.nodeSlots; i++)
      if (d.alive[i]) out += std::to_string(i) + "\n";
    return out;
  };
}

}  // namespace wb::ui
