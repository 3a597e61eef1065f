#pragma once
#include <functional>
#include <map>
#include <string>

#include "board/board_view.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The main window: the play board, its record list and the board commands.
class BoardWindow : public Window, private BoardHost {
 public:
  explicit BoardWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  void FormShow() override;
  void FormPaint() override;
  void FormClose() override;
  void FormMouseDown(int x, int y, MouseButton button) override;
  void FormMouseMove(int x, int y) override;

  BoardView& view() { return view_; }

 private:
  // Runs a board command, then shows its check marks as the board state holds them.
  void command(const std::function<void()>& handler);
  void syncChecks();
  void drawSidePicture();

  // BoardHost: what the board logic shows in the other controls.
  void appendRecordEntry(const std::string& entry) override;
  void clearRecordList() override;
  void showEntryIndex(int32_t value) override;
  void showMoveCountText(const std::string& text) override;
  void resetCommentLabels() override;
  void setColumnLettersVisible(bool visible) override;
  void setSidePictureVisible(bool visible) override;
  void refreshSidePicture() override;
  ChartSeries* chartSeries(int chart) override;
  void chartsChanged() override;
  void showTerritory(int32_t black, int32_t white) override;

  Application& app_;
  BoardView view_;
  bool firstShow_ = true;
};

}  // namespace wb::ui
