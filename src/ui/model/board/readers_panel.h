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
  // "Write SGF" saves the record list as rich text, and "Read SGF" reads that back (or
  // plain text), so their dialogs offer rich text first and any file.
  static constexpr const char* kRecordListSaveFilter = "Rich text|*.rtf|All files|*";
  static constexpr const char* kRecordListOpenFilter =
      "Record lists|*.rtf *.txt *.sgf|Rich text|*.rtf|All files|*";
  static constexpr const char* kRecordListName = "record.rtf";
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  ReadersPanel(Window& window, const BoardWindowView& view, RecordCommands& records);
  void show() override;

 private:
  std::optional<std::string> openDialog(const char* filter = kSgfFilter);
  std::optional<std::string> saveDialog(const std::string& proposed,
                                        const char* filter = kSgfFilter);
  const BoardWindowView& view_;
  Control& pause_;
  Control& textLength_;
  Control& timer_;
};

}  // namespace wb::ui
