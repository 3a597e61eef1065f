#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bittable/correlation.h"
#include "bittable/random_registers.h"
#include "bittable/stock_table.h"
#include "bittable/table_listing.h"
#include "core/chart.h"
#include "core/shown.h"

namespace wb {

// What a person chose or typed in the bit-table window, read by its commands. GGG3,
// NLEV, ppor and the four numbers of the table from the stock are typed there too; they
// live with the data they steer (Correlation, TreeSettings, RegisterState,
// StockTableSettings).
struct TableWindowSettings {
  int32_t NNac = 1;               // "NNac=": first feature column of the listing and its statistics
  bool isZAP = true;              // "is ZAP": "Расшифровать 22" saves RESUL/DT.dat
  bool ifRand = true;             // "If RAND": a check mark only; nothing reads it
  bool alignedRows = false;       // "Aligned rows": the list shows its lines aligned
  RegisterRule rule = kRuleNone;  // "Занесение случайных": none until the window opens
};

// What "RASHIFR DEREVO (6)" leaves in its group.
struct DecodeShown {
  bool decoded = false;       // a decoding ran: the columns are marked, their states shown
  bool nodeSplit = false;     // some decoding split a node (the mark stays)
  int32_t nodesExamined = 0;  // 2^levels - 1 of the last decoding
  std::array<int32_t, 6> rootStates{};  // colState[0] of the columns 1, 2, 3, 2, 3, 4
};

// What the bit-table window shows as its commands last left it: each value stays as it
// is until one of the commands named beside it sets it again, whatever else changes the
// data it came from in between.
struct TableWindowShown {
  // The listing: empty until "пок dt0n  3", "nra = 0", a register fill or the table from
  // the stock lists the table; from then on it shows the table as every command leaves
  // it (followTable after each command), one line per row in use.
  TableListing listing;
  // as last shown: "lVER(i)", "1000*dVER9i)" and "llVER(i)", by "Вер. опред 10", "Ver.
  // opred.", "Расшифровать 22", "Rashifr |2|" and the registers' fills.
  Shown<StatsTexts> stats;
  Shown<std::string> probabilities;  // "ver:", by "Пок пр вер 13" and the registers' fills
  Shown<int32_t> ppor;               // "ppor=": ppor when the window opened
  int32_t ggg3 = 1;   // "GGG33=": GGG3 when the window opened, "GGG3=" was typed or a tree decoded
  int32_t numTr = 0;  // "NumTr=": NumTr after "WR +1 18" counted a tree
  // "Nvih=": the best, second and third column after "Расшифровать 22" (the best only)
  // and "Rashifr |2|".
  std::array<NvihTexts, 3> nvih{{{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}};
  // as last shown: the chart of the last "Расшифровать 22", "Rashifr |2|", "qhust 15",
  // decoding that split the root, or move proposal
  ChartSeries chart;
  DecodeShown decode;  // as last shown: "RASHIFR DEREVO (6)"
  // as last shown: the count table of "Formiruem dt0n iz go_0 go_1", by the assembly of
  // games 0, 1 and 2 ("СУММИРУЕМ 9", its hidden "Button5")
  StockCounts stockCounts{};
  std::string status;  // the status bar as the last command that wrote it left it
};

// Everything of the bit-table window its commands keep.
struct TableWindowState {
  TableWindowSettings settings;
  TableWindowShown shown;
};

}  // namespace wb
