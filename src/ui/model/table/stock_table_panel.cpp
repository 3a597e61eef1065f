/*
 * Describes and runs two parts of the bit-table window: the group that sums stock files into a
 * count table, and the move proposal with its three best candidates. Both panels work alike:
 * static functions append the control descriptions, the constructor finds the controls by name and
 * binds handlers, and show() copies state to the screen. Handlers only call commands and never
 * write to the labels themselves, so a result becomes visible at the next show().
 */
#include "ui/model/table/stock_table_panel.h"

#include <string>

namespace wb::ui {

namespace {
using K = ControlKind;
// Row by row, two labels to a row: entry 2 * n + s is row n, column s. The constructor keeps this
// order in counts_, and show() pairs entry k with stockCounts[k], so reordering the names would
// put counts in the wrong cells.
constexpr const char* kCountLabels[6] = {"Label22", "Label23", "Label24",
                                         "Label25", "Label26", "Label27"};
constexpr const char* kBestLabels[3] = {"Label56", "Label57", "Label58"};
}  // namespace

void StockTablePanel::layout(std::vector<ControlSpec>& rows) {
  // Rows that name this parent give positions counted from the group's corner: the rightmost
  // labels end at 304 + 64 = 368, inside its width of 380.
  const char* g = "GroupStock";
  rows.insert(
      rows.end(),
      {
          {.name = g,
           .kind = K::Group,
           .caption = "Formiruem dt0n iz go_0 go_1",
           .geo = {900, 384, 380, 216}},
          {.name = "FromCaption",
           .kind = K::Label,
           .caption = "С числа",
           .parent = g,
           .geo = {4, 22, 62, 18}},
          {.name = "NtpNACCaption",
           .kind = K::Label,
           .caption = "NtpNAC=",
           .parent = g,
           .geo = {68, 22, 64, 18},
           .buddy = "Edit13"},
          {.name = "Edit13",
           .kind = K::Edit,
           .caption = "0",
           .parent = g,
           .geo = {134, 20, 54, 22}},
          {.name = "ToCaption",
           .kind = K::Label,
           .caption = "До числа",
           .parent = g,
           .geo = {4, 48, 62, 18}},
          {.name = "NtpCONCaption",
           .kind = K::Label,
           .caption = "NtpCON=",
           .parent = g,
           .geo = {68, 48, 64, 18},
           .buddy = "Edit9"},
          {.name = "Edit9", .kind = K::Edit, .caption = "1", .parent = g, .geo = {134, 46, 54, 22}},
          {.name = "NNN0Caption",
           .kind = K::Label,
           .caption = "NNN0=",
           .parent = g,
           .geo = {68, 74, 64, 18},
           .buddy = "Edit7"},
          {.name = "Edit7",
           .kind = K::Edit,
           .caption = "10",
           .parent = g,
           .geo = {134, 72, 54, 22}},
          {.name = "NNN1Caption",
           .kind = K::Label,
           .caption = "NNN1=",
           .parent = g,
           .geo = {68, 100, 64, 18},
           .buddy = "Edit14"},
          {.name = "Edit14",
           .kind = K::Edit,
           .caption = "60",
           .parent = g,
           .geo = {134, 98, 54, 22}},
          {.name = "Button9",
           .kind = K::Button,
           .caption = "СУММИРУЕМ 9",
           .parent = g,
           .geo = {8, 132, 176, 28}},
          {.name = "Go0uHeader",
           .kind = K::Label,
           .caption = "go_0u;",
           .parent = g,
           .geo = {236, 22, 60, 18}},
          {.name = "Go1uHeader",
           .kind = K::Label,
           .caption = "go_1u",
           .parent = g,
           .geo = {304, 22, 60, 18}},
          {.name = "Button5",
           .kind = K::Button,
           .caption = "Button5",
           .parent = g,
           .geo = {8, 176, 84, 24},
           .visible = false},
          {.name = "Button4",
           .kind = K::Button,
           .caption = "Read  dt0n",
           .parent = g,
           .geo = {100, 176, 84, 24},
           .visible = false},
      });
  // Builds the count table under the "go_0u;" and "go_1u" headers, whose x positions 236 and 304
  // are repeated by 236 + 68 * s. For n = 2 and s = 1 the name is entry 5, "Label27", placed at x
  // 304 and y 84.
  for (int n = 0; n < 3; n++) {
    rows.push_back({.name = "CountRow" + std::to_string(n),
                    .kind = K::Label,
                    .caption = std::to_string(n),
                    .parent = g,
                    .geo = {204, 44 + 20 * n, 28, 18}});
    for (int s = 0; s < 2; s++)
      rows.push_back({.name = kCountLabels[2 * n + s],
                      .kind = K::Label,
                      .caption = "0",
                      .parent = g,
                      .geo = {236 + 68 * s, 44 + 20 * n, 64, 18}});
  }
}

void StockTablePanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(rows.end(), {
                              {.name = "Dopolnit1", .kind = K::Menu, .caption = "Dopolnit."},
                              {.name = "Readgo0001",
                               .kind = K::MenuItem,
                               .caption = "Read go 000",
                               .parent = "Dopolnit1"},
                          });
}

// The settings, the shown values and the commands are held by reference, so their owner must keep
// them alive longer than the panel.
StockTablePanel::StockTablePanel(Window& window, const StockTableSettings& settings,
                                 const TableWindowShown& shown, StockTableCommands& commands)
    : Panel(window),
      settings_(settings),
      shown_(shown),
      ntpNac_(control("Edit13")),
      ntpCon_(control("Edit9")),
      nnn0_(control("Edit7")),
      nnn1_(control("Edit14")) {
  // The six labels are kept as pointers because an array cannot hold references. Each is filled
  // here, before show() can dereference it.
  for (int k = 0; k < 6; k++) counts_[k] = &control(kCountLabels[k]);
  StockTableCommands& c = commands;
  using N = StockTableNumber;
  // The four number fields share one command and are told apart by the StockTableNumber value, so
  // a field paired with the wrong value would change another setting. The text is passed on as
  // typed, without parsing or range checks here.
  bind({
      {"Edit13", [this, &c] { c.typeNumber(N::NtpNAC, ntpNac_.text()); }},
      {"Edit9", [this, &c] { c.typeNumber(N::NtpCON, ntpCon_.text()); }},
      {"Edit7", [this, &c] { c.typeNumber(N::NNN0, nnn0_.text()); }},
      {"Edit14", [this, &c] { c.typeNumber(N::NNN1, nnn1_.text()); }},
      {"Button9",
       [this, &c] {
         // The work object lives on this handler's stack and is lent to the command by pointer, so
         // it is valid only until sumStockFiles returns. The command must not keep it.
         LongWork work = longWork("СУММИРУЕМ 9");
         c.sumStockFiles(&work);
       }},
      {"Button5", [&c] { c.addFirstStockFile(); }},
      {"Button4", [&c] { c.readFixedStock(); }},
      {"Readgo0001", [&c] { c.readFixedStock(); }},
  });
}

// The numbers are taken from the settings on each call, with no check of whether a command showed
// them since, unlike ppor in RegistersPanel.
void StockTablePanel::show() {
  showNumber(ntpNac_, settings_.NtpNAC);
  showNumber(ntpCon_, settings_.NtpCON);
  showNumber(nnn0_, settings_.NNN0);
  showNumber(nnn1_, settings_.NNN1);
  for (int k = 0; k < 6; k++) showCaption(*counts_[k], shown_.stockCounts[k]);
}

void ProposalPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "Button11",
           .kind = K::Button,
           .caption = "op xxV ttV (11)",
           .geo = {1100, 270, 180, 26}},
          {.name = "BestCaption", .kind = K::Label, .caption = "best:", .geo = {1100, 302, 40, 18}},
      });
  // The three labels stand side by side after "best:". The last starts at 1142 + 46 * 2 = 1234 and
  // ends at 1278, just inside the button's right edge at 1280; a wider step would push it past
  // that edge.
  for (int r = 0; r < 3; r++)
    rows.push_back({.name = kBestLabels[r],
                    .kind = K::Label,
                    .caption = "0",
                    .geo = {1142 + 46 * r, 302, 44, 18}});
}

ProposalPanel::ProposalPanel(Window& window, const ProposalState& proposal,
                             ProposalCommands& commands)
    : Panel(window), proposal_(proposal) {
  // Label r is paired with proposal_.best[r] in show(), so the order of kBestLabels decides which
  // candidate stands where.
  for (int r = 0; r < 3; r++) best_[r] = &control(kBestLabels[r]);
  bind({{"Button11", [&commands] { commands.proposeMoves(); }}});
}

void ProposalPanel::show() {
  for (int r = 0; r < 3; r++) showCaption(*best_[r], proposal_.best[r]);
}

}  // namespace wb::ui
