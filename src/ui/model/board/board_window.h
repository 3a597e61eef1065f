#pragma once
#include <functional>
#include <map>
#include <string>

#include "board/board_view.h"
#include "engine/game_commands.h"
#include "engine/self_play.h"
#include "records/record_commands.h"
#include "ui/model/board/board_panel.h"
#include "ui/model/board/game_panel.h"
#include "ui/model/board/proposal_panel.h"
#include "ui/model/board/readers_panel.h"
#include "ui/model/board/record_panel.h"
#include "ui/model/board/stock_browse_panel.h"
#include "ui/model/board/stock_build_panel.h"
#include "ui/model/export_panel.h"
#include "ui/model/links_panel.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The board window's client area: every control within 1366 x 768 with its frame.
inline constexpr int kBoardClientWidth = 1358;
inline constexpr int kBoardClientHeight = 680;

// The main window: the play board, its record list and the board commands.
class BoardWindow : public Window {
 public:
  explicit BoardWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  BoardWindowView& view() { return view_; }
  // Clears "Not paint", the 9 x 9 mode and "Mouse deleting" as a person would, chooses
  // the Normal view and shows the Window menu.
  void readyForPlay();

 protected:
  void FormShow() override;
  void FormPaint() override;
  void FormClose() override;
  void FormMouseDown(int x, int y, MouseButton button) override;
  void FormMouseMove(int x, int y) override;
  void show() override;

 private:
  Application& app_;
  BoardWindowView view_;
  BoardCommands commands_;
  SelfPlay selfPlay_;
  GameCommands game_;
  VersusCommands versus_;
  RecordCommands records_;
  StockCommands stock_;
  BoardProposalView proposalView_;
  BoardProposalCommands proposalCommands_;
  ModelMarkCommands modelMarks_;
  BoardPanel board_;
  RecordPanel record_;
  FieldPanel field_;
  GamePanel gamePanel_;
  ReadersPanel readers_;
  StockBuildPanel stockBuild_;
  StockBrowsePanel stockBrowse_;
  BoardProposalPanel proposal_;
  ExportPanel exportPanel_;
  LinksPanel links_;
  Control& status_;
  bool firstShow_ = true;
};

}  // namespace wb::ui
