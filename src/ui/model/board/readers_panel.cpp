/*
 * Sets up the record readers, the replay buttons and the dialogs that supply their file names. The
 * handlers ask for a name where one is needed and pass the answer to RecordCommands; some hand the
 * command's result on to post(). Replay state lives in the shared BoardWindowView: the commands
 * are told about clicks and timer ticks, and show() carries the pause flag, the text length and
 * the timer settings from the view to the controls.
 */
#include "ui/model/board/readers_panel.h"

namespace wb::ui {

namespace {
using K = ControlKind;
constexpr int x0 = 888;  // left edge of the records column
}  // namespace

// The five replay buttons stand 46 apart from x0 and are 44 wide, so they cover 888 to 1116, just
// within the 230 wide group above them. Controls with a parent take small offsets inside the group
// instead of x0. Button10 starts disabled and follows view_.pauseEnabled from the first show() on.
void ReadersPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "GroupRead",
           .kind = K::Group,
           .caption = "Read to RichEdit",
           .geo = {x0, 6, 230, 112}},
          {.name = "Button33",
           .kind = K::Button,
           .caption = "Read SGF",
           .parent = "GroupRead",
           .geo = {8, 20, 110, 26}},
          {.name = "LabelMoi",
           .kind = K::Label,
           .caption = "moi format",
           .parent = "GroupRead",
           .geo = {124, 24, 100, 18}},
          {.name = "Button5",
           .kind = K::Button,
           .caption = "Read SGF (M)",
           .parent = "GroupRead",
           .geo = {8, 50, 110, 26}},
          {.name = "LabelVelmaran",
           .kind = K::Label,
           .caption = "form velmaran",
           .parent = "GroupRead",
           .geo = {124, 54, 100, 18}},
          {.name = "Button45",
           .kind = K::Button,
           .caption = "Read go4go",
           .parent = "GroupRead",
           .geo = {8, 80, 110, 26}},
          {.name = "LabelGo4go",
           .kind = K::Label,
           .caption = "from go4go",
           .parent = "GroupRead",
           .geo = {124, 84, 100, 18}},
          {.name = "Button9", .kind = K::Button, .caption = "+1", .geo = {x0, 124, 44, 26}},
          {.name = "Button8", .kind = K::Button, .caption = "b", .geo = {x0 + 46, 124, 44, 26}},
          {.name = "Button10",
           .kind = K::Button,
           .caption = "||",
           .geo = {x0 + 92, 124, 44, 26},
           .enabled = false},
          {.name = "Button11", .kind = K::Button, .caption = "+", .geo = {x0 + 138, 124, 44, 26}},
          {.name = "Button12", .kind = K::Button, .caption = "-", .geo = {x0 + 184, 124, 44, 26}},
          {.name = "Button6", .kind = K::Button, .caption = "Write SGF", .geo = {x0, 156, 110, 26}},
          {.name = "Label41",
           .kind = K::Label,
           .caption = "",
           .geo = {x0 + 116, 160, 60, 18},
           .visible = false},
          {.name = "Timer1", .kind = K::Timer, .value = BoardWindowView::kReplayInterval},
      });
}

// Advanced1 is created here, while File1 is a menu this panel merely adds items to.
void ReadersPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "OpenSGF1", .kind = K::MenuItem, .caption = "Open SGF...", .parent = "File1"},
          {.name = "ExportSGF1",
           .kind = K::MenuItem,
           .caption = "Export SGF...",
           .parent = "File1"},
          {.name = "Advanced1", .kind = K::Menu, .caption = "Advanced"},
          {.name = "ReadSGF1", .kind = K::MenuItem, .caption = "Read SGF", .parent = "Advanced1"},
          {.name = "WriteSGF1", .kind = K::MenuItem, .caption = "Write SGF", .parent = "Advanced1"},
      });
}

ReadersPanel::ReadersPanel(Window& window, const BoardWindowView& view, RecordCommands& records)
    : Panel(window),
      view_(view),
      pause_(control("Button10")),
      textLength_(control("Label41")),
      timer_(control("Timer1")) {
  RecordCommands& r = records;
  // "Read SGF" on the button and "Read SGF" in the Advanced menu are different commands: Button33
  // calls readEntryLines with the wider record list filter, ReadSGF1 calls
  // readLongNamesAndResetField with the plain SGF filter. Button45 opens no dialog here. For
  // ExportSGF1, exportName() is asked first because its answer is the name the dialog proposes.
  bind({
      {"Button33", [this, &r] { r.readEntryLines(openDialog(kRecordListOpenFilter)); }},
      {"Button5", [this, &r] { r.readLongNames(openDialog()); }},
      {"ReadSGF1", [this, &r] { r.readLongNamesAndResetField(openDialog()); }},
      {"Button45", [this, &r] { post(r.readGo4go()); }},
      {"Button9", [&r] { r.playNext(); }},
      {"Button8", [&r] { r.startReplay(); }},
      {"Button10", [&r] { r.toggleReplay(); }},
      {"Button11", [&r] { r.slowerReplay(); }},
      {"Button12", [&r] { r.fasterReplay(); }},
      {"Timer1", [&r] { r.replayTick(); }},
      {"Button6",
       [this, &r] { post(r.writeRecordList(saveDialog(kRecordListName, kRecordListSaveFilter))); }},
      {"OpenSGF1", [this, &r] { post(r.openSgf(openDialog())); }},
      {"ExportSGF1", [this, &r] { post(r.exportSgf(saveDialog(r.exportName()))); }},
  });
}

// The optional result leaves room for there being no name. The handlers pass it on untested, so
// each command that takes it has to cope with an empty value.
std::optional<std::string> ReadersPanel::openDialog(const char* filter) {
  return window().host().openFileName(filter);
}

// The arguments stand in the opposite order to askSaveName(), so that the filter can come last and
// have a default. Both are text, so take care not to swap them when adding a call.
std::optional<std::string> ReadersPanel::saveDialog(const std::string& proposed,
                                                    const char* filter) {
  return askSaveName(window().host(), filter, proposed);
}

void ReadersPanel::show() {
  pause_.setEnabled(view_.pauseEnabled);
  showText(textLength_, view_.textLengthText);
  // A speed change by "+" or "-" shows up in view_.replayInterval and gets to Timer1 here,
  // together with the flag that runs or stops it.
  timer_.setInterval(view_.replayInterval);
  timer_.setTimer(view_.replayOn);
}

}  // namespace wb::ui
