/*
 * Sets up the controls that build the position stock: reading and writing single games, running a
 * batch, and filling the stock from a folder. Handlers turn clicks, typed numbers and timer ticks
 * into StockCommands calls, and some pass the command's result to post(). The panel holds const
 * references to three states: stock_ for the numbers, writing_ for running work and shown_ for the
 * details of the last step. Long work is driven in a circle: flags in writing_ switch the timers
 * in show(), and the timers' ticks call the next command.
 */
#include "ui/model/board/stock_build_panel.h"

#include <string>

namespace wb::ui {

namespace {
using K = ControlKind;
// Label36, Label37, Label38, Label42 .. Label46: cornerCounts of regions 0 to 7.
const char* const kCornerLabels[8] = {"Label36", "Label37", "Label38", "Label42",
                                      "Label43", "Label44", "Label45", "Label46"};
}  // namespace

// Lays out two groups side by side: GroupVelmaran covers x = 4 to 308 and GroupNumDir 314 to 514,
// with a gap of 6. StockBrowsePanel goes on at 520, so widening a group here means moving the ones
// to its right. Captions name the control they belong to as buddy where there is a single one;
// "Step:", "Flips:" and "Corners:" stand before several labels and have none.
void StockBuildPanel::layout(std::vector<ControlSpec>& rows) {
  const std::string g = "GroupVelmaran";
  rows.insert(
      rows.end(),
      {
          {.name = g,
           .kind = K::Group,
           .caption = "Citaet i zap velmaran v go_0",
           .geo = {4, kStockBandTop, 304, 210}},
          {.name = "NtekCaption",
           .kind = K::Label,
           .caption = "Ntek=",
           .parent = g,
           .geo = {8, 24, 42, 18},
           .buddy = "Edit4"},
          {.name = "Edit4", .kind = K::Edit, .caption = "0", .parent = g, .geo = {52, 22, 60, 22}},
          {.name = "iSekCaption",
           .kind = K::Label,
           .caption = "iStek=",
           .parent = g,
           .geo = {124, 24, 44, 18},
           .buddy = "Edit5"},
          {.name = "Edit5", .kind = K::Edit, .caption = "0", .parent = g, .geo = {170, 22, 60, 22}},
          {.name = "Button13",
           .kind = K::Button,
           .caption = "R + W",
           .parent = g,
           .geo = {8, 52, 90, 26}},
          {.name = "Button42",
           .kind = K::Button,
           .caption = "+1 R W 42",
           .parent = g,
           .geo = {104, 52, 90, 26}},
          {.name = "Button39",
           .kind = K::Button,
           .caption = "+ 1 (stock) 39",
           .parent = g,
           .geo = {200, 52, 98, 26}},
          {.name = "StepCaption",
           .kind = K::Label,
           .caption = "Step:",
           .parent = g,
           .geo = {8, 88, 58, 18}},
          {.name = "Label2", .kind = K::Label, .caption = "", .parent = g, .geo = {70, 88, 44, 18}},
          {.name = "Label3",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {118, 88, 24, 18}},
          {.name = "Label4",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {146, 88, 24, 18}},
          {.name = "FlipsCaption",
           .kind = K::Label,
           .caption = "Flips:",
           .parent = g,
           .geo = {8, 110, 58, 18}},
          {.name = "Label18",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {70, 110, 20, 18}},
          {.name = "Label19",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {94, 110, 20, 18}},
          {.name = "Label28",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {118, 110, 20, 18}},
          {.name = "RegionCaption",
           .kind = K::Label,
           .caption = "Region:",
           .parent = g,
           .geo = {170, 110, 52, 18},
           .buddy = "Label48"},
          {.name = "Label48",
           .kind = K::Label,
           .caption = "",
           .parent = g,
           .geo = {226, 110, 30, 18}},
          {.name = "CornersCaption",
           .kind = K::Label,
           .caption = "Corners:",
           .parent = g,
           .geo = {8, 132, 58, 18}},
      });
  // Label r stands at x = 70 + 28 * r, from 70 for region 0 to 266 for region 7. With a width of
  // 26 the last one ends at 292, inside the group's 304.
  for (int r = 0; r < 8; r++)
    rows.push_back({.name = kCornerLabels[r],
                    .kind = K::Label,
                    .caption = "",
                    .parent = g,
                    .geo = {70 + 28 * r, 132, 26, 18}});
  rows.insert(rows.end(), {
                              {.name = "Button26",
                               .kind = K::Button,
                               .caption = "op mqq (26)",
                               .parent = g,
                               .geo = {8, 160, 104, 26}},
                              {.name = "CandidatesCaption",
                               .kind = K::Label,
                               .caption = "Candidates:",
                               .parent = g,
                               .geo = {120, 164, 76, 18},
                               .buddy = "Label22"},
                              {.name = "Label22",
                               .kind = K::Label,
                               .caption = "0",
                               .parent = g,
                               .geo = {200, 164, 50, 18}},
                          });
  // The three timers at the end of these rows get their intervals here. Unlike Timer1 and Timer2
  // of the other panels, show() switches them on and off but leaves the interval alone, so these
  // constants stay in force.
  const std::string bb = "GroupNumDir";
  rows.insert(
      rows.end(),
      {
          {.name = bb, .kind = K::Group, .caption = "BB", .geo = {314, kStockBandTop, 200, 210}},
          {.name = "NumDirCaption",
           .kind = K::Label,
           .caption = "NumDir =",
           .parent = bb,
           .geo = {8, 24, 62, 18},
           .buddy = "Edit11"},
          {.name = "Edit11",
           .kind = K::Edit,
           .caption = "1",
           .parent = bb,
           .geo = {72, 22, 60, 22}},
          {.name = "Button14",
           .kind = K::Button,
           .caption = "R + W 14",
           .parent = bb,
           .geo = {8, 52, 90, 26}},
          {.name = "Button44",
           .kind = K::Button,
           .caption = "+1 RW 44",
           .parent = bb,
           .geo = {104, 52, 88, 26}},
          {.name = "Button46",
           .kind = K::Button,
           .caption = "Go(!) 46",
           .parent = bb,
           .geo = {8, 84, 90, 26}},
          {.name = "Timer3", .kind = K::Timer, .value = kStepInterval},
          {.name = "Timer4", .kind = K::Timer, .value = kNextGameInterval},
          {.name = "TimerStockFolder", .kind = K::Timer, .value = kFolderTimerInterval},
      });
}

// The menus MTWORK1 and Xvop1 created here also serve as parents for items of StockBrowsePanel, so
// renaming them affects that panel as well. StopStockFolder1 starts disabled, since no folder run
// is going on at first, and show() enables it for as long as one is.
void StockBuildPanel::menuRows(std::vector<ControlSpec>& rows) {
  const std::string mt = "MTWORK1", mt2 = "MT2ORK1", xv = "Xvop1", nd = "NumDir1";
  rows.insert(
      rows.end(),
      {
          {.name = mt, .kind = K::Menu, .caption = "MT WORK"},
          {.name = "ReadtoRichE1",
           .kind = K::MenuItem,
           .caption = "Read to RichE (Ntek)",
           .parent = mt},
          {.name = "Writeto101",
           .kind = K::MenuItem,
           .caption = "Write to 1 0 (Ntek)",
           .parent = mt},
          {.name = "RW1", .kind = K::MenuItem, .caption = "R+W", .parent = mt},
          {.name = "ReadtoRichENtek1",
           .kind = K::MenuItem,
           .caption = "Read to RichE (Ntek++)",
           .parent = mt},
          {.name = "StockFromSGFFolder1",
           .kind = K::MenuItem,
           .caption = "Stock from SGF folder...",
           .parent = mt},
          {.name = "StopStockFolder1",
           .kind = K::MenuItem,
           .caption = "Stop stock from SGF folder",
           .parent = mt,
           .enabled = false},
          {.name = mt2, .kind = K::Menu, .caption = "MT2 ORK"},
          {.name = "StopBatch1",
           .kind = K::MenuItem,
           .caption = "Stop batch (Go(!) 46)",
           .parent = mt2},
          {.name = "ReadtoRicppNtek1",
           .kind = K::MenuItem,
           .caption = "Read to Ric pp (Ntek",
           .parent = mt2},
          {.name = "Writeto10pp1",
           .kind = K::MenuItem,
           .caption = "Write to 1 0 pp",
           .parent = mt2},
          {.name = "RWpp1", .kind = K::MenuItem, .caption = "R + W pp", .parent = mt2},
          {.name = "ReadtoRicppNtek2",
           .kind = K::MenuItem,
           .caption = "Read to Ric pp (Ntek++",
           .parent = mt2},
          {.name = xv, .kind = K::Menu, .caption = "Xvop"},
          {.name = "N921", .kind = K::MenuItem, .caption = "Ntek = 92 Zap stockX", .parent = xv},
          {.name = nd, .kind = K::Menu, .caption = "Num Dir"},
          {.name = "Num1", .kind = K::MenuItem, .caption = "Num", .parent = nd},
      });
}

// The states come in as const references and the commands as a changeable one, so changes to the
// stock go through StockCommands. All of them are kept by reference, by the panel or by its
// handlers, and must outlive it. The control() lookups use the names given in layout() and
// menuRows().
StockBuildPanel::StockBuildPanel(Window& window, const StockState& stock,
                                 const StockWriting& writing, const StockShown& shown,
                                 StockCommands& commands)
    : Panel(window),
      stock_(stock),
      writing_(writing),
      shown_(shown),
      edit4_(control("Edit4")),
      edit5_(control("Edit5")),
      edit11_(control("Edit11")),
      label2_(control("Label2")),
      label3_(control("Label3")),
      label4_(control("Label4")),
      label18_(control("Label18")),
      label19_(control("Label19")),
      label28_(control("Label28")),
      label48_(control("Label48")),
      label22_(control("Label22")),
      timer3_(control("Timer3")),
      timer4_(control("Timer4")),
      folderTimer_(control("TimerStockFolder")),
      stopFolder_(control("StopStockFolder1")) {
  // Filled in the order of kCornerLabels, so that corners_[r] is the label of region r. show()
  // relies on this when it pairs labels with cornerCounts.
  for (const char* name : kCornerLabels) corners_.push_back(&control(name));
  StockCommands& s = commands;
  // Several commands have two ways in: RW1 and Button13 both call readAndWrite(), RWpp1 and
  // Button14 both call readAndWriteBB(). Change such pairs together. Timer4 passes its result to
  // post() just as Button46 does, so a batch game started by the timer reports in the same way as
  // the first one started by the button.
  bind({
      {"Edit4", [this, &s] { s.typeNumber(StockNumber::Ntek, edit4_.text()); }},
      {"Edit5", [this, &s] { s.typeNumber(StockNumber::iSek, edit5_.text()); }},
      {"Edit11", [this, &s] { s.typeNumber(StockNumber::NumDir, edit11_.text()); }},
      {"ReadtoRichE1", [&s] { s.readVelmaran(); }},
      {"ReadtoRichENtek1", [&s] { s.readVelmaranNext(); }},
      {"Writeto101", [&s] { s.writeGo(); }},
      {"RW1", [&s] { s.readAndWrite(); }},
      {"Button13", [&s] { s.readAndWrite(); }},
      {"Button42", [&s] { s.nextReadAndWrite(); }},
      {"Button39", [&s] { s.step(); }},
      {"ReadtoRicppNtek1", [this, &s] { post(s.readStrict()); }},
      {"Writeto10pp1", [&s] { s.writeBB(); }},
      {"RWpp1", [this, &s] { post(s.readAndWriteBB()); }},
      {"Button14", [this, &s] { post(s.readAndWriteBB()); }},
      {"Button44", [this, &s] { post(s.nextReadAndWriteBB()); }},
      {"Button46", [this, &s] { post(s.startBatch()); }},
      {"Timer3", [&s] { s.stepWriting(); }},
      {"Timer4", [this, &s] { post(s.startNextBatchGame()); }},
      {"Num1", [&s] { s.renumber(); }},
      {"Button26", [&s] { s.collectCandidates(); }},
      // The command shows Ntek and iSek in their fields, whatever was typed there.
      {"N921",
       [this, &s] {
         // The fields are written after the command because it may change Ntek and iSek; read
         // earlier, they would show the old numbers.
         s.prepareCandidates();
         showText(edit4_, std::to_string(stock_.Ntek));
         showText(edit5_, std::to_string(stock_.iSek));
       }},
      {"StockFromSGFFolder1",
       [this, &s] { s.startFolderStock(Panel::window().host().folderName()); }},
      {"StopStockFolder1", [&s] { s.stopFolderStock(); }},
      {"StopBatch1", [&s] { s.stopBatch(); }},
      {"TimerStockFolder", [&s] { s.folderTick(); }},
  });
  // "Read to Ric pp (Ntek++" is offered but carries no command.
}

// Brings the controls into line with the three states. It calls no command, so it may run at any
// time, including between two ticks of a running batch.
void StockBuildPanel::show() {
  showNumber(edit4_, stock_.Ntek);
  showNumber(edit5_, stock_.iSek);
  showNumber(edit11_, stock_.NumDir);
  // While there is no step yet, the three labels are left as they are, which at first means the
  // empty captions from layout(). They are not cleared if the step becomes empty again later.
  if (const std::optional<StockShown::Step>& step = shown_.step) {
    showCaption(label2_, step->entryBefore);
    // A zero letter means there is none. Without the test, std::string(1, 0) would be a text of
    // length one holding a null character instead of an empty text; a letter such as 'B' becomes
    // "B".
    showText(label3_, step->letter ? std::string(1, step->letter) : std::string());
    showCaption(label4_, step->whiteWon);
  }
  // Handled like the step: without a normalisation, the flip, region and corner labels keep their
  // last texts. The two are tested separately, so one group can be refreshed while the other
  // stands still.
  if (const std::optional<Normalisation>& n = shown_.normalisation) {
    showCaption(label18_, n->flipFirst);
    showCaption(label19_, n->flipSecond);
    showCaption(label28_, n->swapAxes);
    showCaption(label48_, n->chosenRegion);
    // The loop runs over the eight labels, so cornerCounts needs at least as many entries, with
    // the region number as index.
    for (size_t r = 0; r < corners_.size(); r++) showCaption(*corners_[r], n->cornerCounts[r]);
  }
  // Unlike the values above, the candidate count is a plain number that is always present, so it
  // is refreshed on each call, zero included.
  showCaption(label22_, stock_.candidateCount);
  // The commands do not touch the timers themselves. They leave flags in writing_, and a timer
  // starts or stops when show() next runs: stepping drives Timer3, which calls stepWriting(), and
  // nextGameDue drives Timer4, which calls startNextBatchGame().
  timer3_.setTimer(writing_.stepping);
  timer4_.setTimer(writing_.nextGameDue);
  // One flag governs both the folder timer and the menu item that stops it, so the item can be
  // chosen exactly while the timer runs.
  folderTimer_.setTimer(writing_.folder.running);
  stopFolder_.setEnabled(writing_.folder.running);
}

}  // namespace wb::ui
