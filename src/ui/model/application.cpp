/*
 * Owns the workbench data and every window, and carries the effects that cross from one window to
 * another. Windows call back into it to open each other or to run a command that belongs
 * elsewhere. A shared command scope ties them together: when a command ends, the listings are
 * brought up to date and each window presents its view. It also answers requests for data by name,
 * as text.
 */
#include "ui/model/application.h"

#include <sstream>

namespace wb::ui {

// The windows are members declared before host_, so they are built while host_ is still unset.
// That is why their host and scope are handed over in the body and not in their constructors.
Application::Application(Host& host)
    : board(*this), table(*this), tree(*this), bench(*this), host_(host) {
  for (Window* w : windows()) {
    w->setHost(&host_);
    w->setScope(&scope_);
  }
  // Commands record their message boxes in wb.messages. When a command of any window
  // ends, every window shows its view: what one window changed is current in all of them.
  scope_.messages = &wb.messages;
  // The listings are followed before the windows are presented; the other way round, a window
  // would show its list as it was before the command.
  scope_.ended = [this] {
    followListings();
    for (Window* w : windows()) w->present();
  };
  registerData();
  // The tree window's "ZANESTI" and rule group act on the bit-table window's.
  tree.links().fillRandomTable = [this] { table.registers().fillRandomTable(); };
  tree.links().chooseTableRule = [this](int item) { table.registers().chooseRule(item); };
}

void Application::start(StartMode mode) {
  // Stored before the board opens, so whatever open() sets off already reads the new mode through
  // startMode().
  mode_ = mode;
  board.open(false);
  if (mode == StartMode::Board) board.readyForPlay();
}

void Application::benchClosed() {
  if (mode_ == StartMode::Bench) board.close();
}

Window* Application::window(const std::string& id) {
  for (Window* w : windows())
    if (w->id() == id) return w;
  return nullptr;
}

std::vector<Window*> Application::windows() {
  return {&board, &table, &tree, &bench, &about, &guide};
}

void Application::runTreeGenerator(Generator g) { tree.series().runGenerator(g); }

void Application::proposeOnTable() {
  // A copy, because the proposal can write a new text into the same string.
  const std::string before = wb.tableWindow.shown.status;
  table.proposal().proposeMoves();
  // The board's status bar says why nothing could be proposed.
  std::string& status = board.view().statusText;
  // Tested first, so a stock without candidates gets the fixed text whatever the table window
  // reported.
  if (wb.stock.candidateCount <= 0)
    status = kNoProposalPositionText;
  else if (wb.tableWindow.shown.status != before && wb.proposal.scored <= 0)
    status = "Pok +F2 43: " + wb.tableWindow.shown.status;
  else
    status = "Pok +F2 43: " + std::to_string(wb.stock.candidateCount) +
             " candidates scored; the three best are red, green and blue";
}

// Every list of a table shows it as the command left it, whichever window changed it.
void Application::followListings() {
  followTable(wb.dt, wb.tableWindow.shown.listing, bitTableFormat(wb.tableWindow.settings.NNac));
  followTreeListing(wb.dt, wb.trees.dt2, wb.treeWindow.shown);
}

void Application::treeLayoutsBuilt() { wb.treeWindow.settings.nodeTexts = false; }

void Application::showAbout() { about.open(true); }

void Application::showGuide() { guide.open(false); }

void Application::showGuideOverBench() {
  bench.setModal(false);
  guide.open(false);
}

void Application::showBench() {
  if (bench.shown())
    bench.setModal(false);
  else
    bench.open(false);
}

void Application::showBoardFromBench() {
  bench.setModal(false);
  board.setModal(false);  // brings the board in front of the bench
  board.readyForPlay();
  // Both texts are set last, so nothing the steps above write to a status bar replaces them.
  bench.status() = kBoardReadyText;
  board.view().statusText = kBoardReadyText;
}

void Application::showTable() { table.open(true); }

void Application::showTree() { tree.open(true); }

void Application::showFullTemplate() {
  // Loaded before the tree window opens, so the window comes up with the template already in
  // treein.
  table.registers().loadFullTemplate();
  tree.open(true);
}

void Application::showBenchModal() { bench.open(true); }

void Application::requestQuit() {
  // Set before the host is told, so quitRequested() is already true if the host asks during
  // quit().
  quit_ = true;
  host_.quit();
}

bool Application::data(const std::string& name, std::string& out) {
  auto it = data_.find(name);
  if (it == data_.end()) return false;
  // The text is made at the moment of the request. For an unknown name, out keeps what it held.
  out = it->second();
  return true;
}

std::vector<std::string> Application::dataNames() const {
  std::vector<std::string> names;
  for (const auto& [name, fn] : data_) names.push_back(name);
  return names;
}

namespace {

template <typename T>
std::string scalar(T v) {
  return std::to_string(v);
}

// Writes 16 entries a line from index 0, so entry h stands in line h / 16 at place h % 16: entry
// 20 is the fifth of the second line.
std::string heapTree(const HeapTree& t) {
  std::ostringstream out;
  for (size_t h = 0; h < t.size(); h++) out << t[h] << (h % 16 == 15 ? '\n' : ' ');
  return out.str();
}

}  // namespace

// Each entry is a function and not a stored text, so a request sees the current data. The windows
// add theirs to the same map last, where a name used twice would replace the earlier entry.
void Application::registerData() {
  data_["nra"] = [this] { return scalar(wb.dt.nra); };
  data_["RAZz"] = [this] { return scalar(wb.dt.RAZz); };
  data_["dt"] = [this] {
    std::string out;
    for (int32_t r = 0; r < wb.dt.usedRows(); r++) {
      // One character a cell with no separator, which suits cell values 0 to 9 only.
      for (int32_t c = 0; c < wb.dt.usedCols(); c++) out += static_cast<char>('0' + wb.dt.at(r, c));
      out += '\n';
    }
    return out;
  };
  data_["tree"] = [this] { return heapTree(wb.trees.tree); };
  data_["treein"] = [this] { return heapTree(wb.trees.treein); };
  board.registerData(data_);
  table.registerData(data_);
  tree.registerData(data_);
  bench.registerData(data_);
}

}  // namespace wb::ui
