#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/model/about_window.h"
#include "ui/model/bench/bench_window.h"
#include "ui/model/board/board_window.h"
#include "ui/model/table/table_window.h"
#include "ui/model/tree/tree_window.h"
#include "ui/model/workbench.h"

namespace wb::ui {

// The whole program without a screen: the workbench data and its five windows,
// made in the start-up order board, bit table, tree, test bench, About.
class Application {
 public:
  explicit Application(Host& host);

  // Shows the board window; its show sequence opens the test bench over it.
  void start();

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
  // "Pok +F2 43" of the board window runs the bit-table window's proposal.
  void proposeOnTable();
  bool quitRequested() const { return quit_; }
  void requestQuit();

  Workbench wb;
  BoardWindow board;
  TableWindow table;
  TreeWindow tree;
  BenchWindow bench;
  AboutWindow about;

 private:
  void registerData();
  Host& host_;
  CommandScope scope_;
  bool quit_ = false;
  std::map<std::string, std::function<std::string()>> data_;
};

}  // namespace wb::ui
