#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/record_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The record readers and the replay: the group "Read to RichEdit", "+1", "b", "||",
// "+", "-" with the replay timer Timer1, "Write SGF", the menu Advanced, and "Open
// SGF..." and "Export SGF..." of the File menu.
class ReadersPanel : public Panel {
 public:
  static constexpr const char* kSgfFilter = "sgf files|*.sgf";
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  ReadersPanel(Window& window, const BoardWindowView& view, RecordCommands& records);
  void show() override;

 private:
  std::optional<std::string> openDialog();
  std::optional<std::string> saveDialog(const std::string& proposed);
  const BoardWindowView& view_;
  Control& pause_;
  Control& textLength_;
  Control& timer_;
};

}  // namespace wb::ui
