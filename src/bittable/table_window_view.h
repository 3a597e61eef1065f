#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bittable/correlation.h"
#include "bittable/stock_table.h"
#include "bittable/table_listing.h"
#include "core/chart.h"

namespace wb {

// The group "Formiruem dt0n iz go_0 go_1": its four fields as typed and the small
// count table.
struct StockTableView {
  std::string edit13 = "0";   // "NtpNAC="
  std::string edit9 = "1";    // "NtpCON="
  std::string edit7 = "10";   // "NNN0="
  std::string edit14 = "60";  // "NNN1="
  StockCountLabels counts{"0", "0", "0", "0", "0", "0"};  // Label22 .. Label27
};

// The bit-table window's own settings and check marks, and what its controls show as
// the commands leave them. The table's size (Edit1, Edit2) is not kept here: the window
// always shows its current value.
struct TableWindowView {
  int32_t NNac = 1;           // first feature column of the listing ("NNac=")
  std::string edit12 = "1";   // Edit12 as typed
  bool isZAP = true;          // "is ZAP": "Расшифровать 22" saves RESUL/DT.dat
  std::string edit6 = "3";    // Edit6 ("GGG3=") as typed
  std::string edit8 = "12";   // Edit8 ("NLEV=") as typed
  std::string label44 = "1";  // "GGG33=": GGG3 as last shown
  std::string label89 = "0";  // "NumTr=": NumTr as last shown
  std::vector<std::string> listing;  // ListBox1
  StatsTexts stats;                  // Edit3, Edit10, Edit11
  ChartSeries chart;                 // Chart1
  std::array<NvihTexts, 3> nvih{{{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}};  // "Nvih=" group
  std::string label8;                      // "aaa" after a split
  std::string label9 = "0";                // nodes examined
  std::array<std::string, 13> xLabels{};   // Label75 .. Label87
  std::array<std::string, 6> stateLabels{};  // Label14, Label16, Label38 .. Label41
  std::string status;                      // status bar

  // Random registers.
  int32_t ruleItem = -1;      // "Занесение случайных" (none at start): 2 when the window shows,
                              // 0 when the tree window shows
  int32_t upDown3 = 0;        // the up-down beside "ppor=" (its position sets ppor)
  std::string edit5 = "20";   // Edit5 ("ppor="): ppor as shown when the window opened
  std::string edit4;          // Edit4: the probabilities of "Пок пр вер 13"
  bool ifRand = true;         // "If RAND"

  StockTableView stock;       // table assembly from the stock
  std::array<std::string, 3> bestLabels{"0", "0", "0"};  // Label56 .. Label58: the three
                                                          // candidates of the proposal
};

}  // namespace wb
