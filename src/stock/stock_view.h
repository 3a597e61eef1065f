#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// The lines of the board window's note (RichEdit2) at start: the colour codes and what
// the two show commands of the stock do.
inline const std::vector<std::string> kBoardNoteLines = {
    "#define EMPTY 0 #define WHITE ",
    "1 #define BLACK 2",
    "Sh Ntek iSek 0 => Pokazivaet ",
    "iSek hoc iz partii Ntek 0 iz Stoka",
    "Sh Ntek iSek 1 => Pokazivaet ",
    "iSek hoc iz partii Ntek 1 iz Stoka",
};

// What the board window shows of the position stock, and its two stock timers plus the
// timer of "Stock from SGF folder...". The board window holds it beside its
// BoardWindowView; the stock commands write it. The status bar is BoardWindowView's.
struct StockView {
  static constexpr int32_t kTimer3Interval = 200;      // ms, one stock step a tick
  static constexpr int32_t kTimer4Interval = 10;       // ms, next game of a batch
  static constexpr int32_t kFolderTimerInterval = 10;  // ms, games of the SGF folder

  std::string edit4 = "0";   // "Ntek=": Ntek as last shown or typed
  std::string edit5 = "0";   // "iStek=": iSek
  std::string edit11 = "1";  // "NumDir =": NumDir
  std::string edit7 = "0";   // pointFirst
  std::string edit8 = "0";   // pointSecond
  std::string edit9 = "0";   // spareA
  std::string edit10 = "0";  // spareB

  std::string label2;   // entryIndex before the last stock step
  std::string label3;   // colour letter of the entry that step read
  std::string label4;   // whiteWon during the step
  std::string label18;  // flipFirst of the last normalisation
  std::string label19;  // flipSecond
  std::string label28;  // swapAxes
  std::array<std::string, 8> cornerLabels;  // cornerCounts of regions 0..7: Label36,
                                            // Label37, Label38, Label42 .. Label46
  std::string label48;        // the region chosen
  std::string label22 = "0";  // candidateCount after "op mqq (26)"

  bool pok123 = true;  // check mark of "POK 1,2,3" (Xvop)
  std::vector<std::string> note = kBoardNoteLines;  // RichEdit2

  bool timer3On = false;      // Timer3: the stock step
  bool timer4On = false;      // Timer4: the batch step
  bool folderTimerOn = false;  // the timer of "Stock from SGF folder..."
};

}  // namespace wb
