#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/model/about_window.h"
#include "ui/model/bench/bench_window.h"
#include "ui/model/board/board_window.h"
#include "ui/model/guide_window.h"
#include "ui/model/table/table_window.h"
#include "ui/model/tree/tree_window.h"
#include "ui/model/workbench.h"

namespace wb::ui {

// How the program starts: the test bench modal over the board window, or the board
// window ready for play with the test bench closed.
enum class StartMode { Bench, Board };

// The board's status after "Pok +F2 43" with no position prepared.
inline constexpr const char* kNoProposalPositionText =
    "Pok +F2 43: no position is prepared for the proposal (no candidate points): show a "
    "stock record (\"Sh Ntek iSek 0\") and press \"Prepare proposal\", or run \"Ntek = 92 "
    "Zap stockX\"";

// The status text after the test bench's Window -> "Go board".
inline constexpr const char* kBoardReadyText =
    "Board ready for play: a left click puts a stone; the test bench stays open behind.";

// The whole program without a screen: the workbench data and its windows, made in
// the start-up order board, bit table, tree, test bench, About, then the guide.
class Application {
 public:
  explicit Application(Host& host);

  // Shows the board window. Bench: its show sequence opens the test bench over it.
  // Board: the bench stays closed (the board's Window -> "Test bench" opens it
  // modeless, and closing it then only hides it), "Not paint", the 9 x 9 mode and
  // "Mouse deleting" are cleared and the Normal view is chosen.
  void start(StartMode mode = StartMode::Bench);
  StartMode startMode() const { return mode_; }
  // Closing the bench ends the program only when the bench opened at start.
  void benchClosed();

  // "board", "table", "tree", "bench" or "about"; nullptr for another name.
  Window* window(const std::string& id);
  std::vector<Window*> windows();

  // A data table or scalar by its name, as text (one row a line); false when the
  // name is unknown.
  bool data(const std::string& name, std::string& out);
  std::vector<std::string> dataNames() const;

  Host& host() { return host_; }

  // Cross-window effects. The test bench runs the tree window's generator commands
  // (fill, tail and the tree window's displays), and its layouts turn the tree
  // window's node texts off.
  void runTreeGenerator(Generator g);
  void treeLayoutsBuilt();
  // After every command: the lists of the bit-table and tree windows follow the table.
  void followListings();
  // "Pok +F2 43" of the board window runs the bit-table window's proposal.
  void proposeOnTable();
  // Links between the windows, bound in the windows' LinksPanels.
  void showAbout();
  void showGuide();
  // The modal test bench lets go first, so the guide takes input.
  void showGuideOverBench();
  // Board window -> "Test bench": an open bench is only brought to the front (opening
  // it again would start it over).
  void showBench();
  // Bench -> "Go board": the bench lets go of the program, and the board comes in front
  // of it ready for play as the board start leaves it, both status bars saying so.
  void showBoardFromBench();
  // Board window -> "Show parameters" and "Show Form": the bit-table window, modal.
  void showTable();
  // The bit-table window's openers of the tree window, modal.
  void showTree();
  // The bit-table window's "test": the full template into treein, shown in the tree window.
  void showFullTemplate();
  // The tree window's openers of the test bench, modal.
  void showBenchModal();
  bool quitRequested() const { return quit_; }
  void requestQuit();

  Workbench wb;
  BoardWindow board;
  TableWindow table;
  TreeWindow tree;
  BenchWindow bench;
  AboutWindow about;
  GuideWindow guide;

 private:
  void registerData();
  Host& host_;
  CommandScope scope_;
  bool quit_ = false;
  StartMode mode_ = StartMode::Bench;
  std::map<std::string, std::function<std::string()>> data_;
};

}  // namespace wb::ui
