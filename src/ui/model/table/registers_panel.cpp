/*
 * Builds the random-register part of the bit-table window and connects it to RegisterCommands. The
 * two static functions append control descriptions to lists shared with the other panels, and the
 * constructor then looks the controls up by the same names, so they must exist before a panel is
 * made. A press or choice goes to a command; results come back through TableWindowState, which
 * show() copies into the controls. The panel only reads that state and changes nothing in it.
 */
#include "ui/model/table/registers_panel.h"

#include <string>

namespace wb::ui {

namespace {
using K = ControlKind;
constexpr int x0 = 1100;  // left edge of the column
}  // namespace

void RegistersPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "RadioGroup1",
           .kind = K::RadioGroup,
           .caption = "Занесение случайных",
           .geo = {x0, 4, 180, 112},
           .items = {"Вер. = 0.5", "Вер р - 1-р", "Вер р - p+0.1", "Вер 1-p-0.1 - 1-р"},
           .value = -1},
          {.name = "PporCaption",
           .kind = K::Label,
           .caption = "ppor=",
           .geo = {x0, 124, 40, 18},
           .buddy = "Edit5"},
          {.name = "Edit5", .kind = K::Edit, .caption = "20", .geo = {x0 + 42, 122, 50, 22}},
          {.name = "UpDown3",
           .kind = K::UpDown,
           .geo = {x0 + 96, 122, 40, 22},
           .min = 0,
           .max = 32767},
          {.name = "Button17",
           .kind = K::Button,
           .caption = "Sl reg + ZANESTI17",
           .geo = {x0, 150, 180, 26}},
          {.name = "Button12",
           .kind = K::Button,
           .caption = "Занести 12",
           .geo = {x0, 180, 88, 24},
           .visible = false},
          {.name = "Button7",
           .kind = K::Button,
           .caption = "Случ рег.",
           .geo = {x0 + 92, 180, 88, 24},
           .visible = false},
          {.name = "Button13",
           .kind = K::Button,
           .caption = "Пок пр вер 13",
           .geo = {x0, 208, 180, 24},
           .visible = false},
          {.name = "Edit4Caption",
           .kind = K::Label,
           .caption = "ver:",
           .geo = {x0, 238, 30, 18},
           .buddy = "Edit4"},
          {.name = "Edit4", .kind = K::Edit, .caption = "", .geo = {x0 + 32, 236, 148, 22}},
      });
}

// Most of these items hang from "TEST1", which is not added here: AnalysisPanel::menuRows supplies
// that menu, so a window that uses these rows needs those too. Only "N121" belongs to the "Tree1"
// menu added here.
void RegistersPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "ZANESTI1", .kind = K::MenuItem, .caption = "ZANESTI", .parent = "TEST1"},
          {.name = "Slucreg1", .kind = K::MenuItem, .caption = "Sluc. reg.", .parent = "TEST1"},
          {.name = "test2", .kind = K::MenuItem, .caption = "test", .parent = "TEST1"},
          {.name = "Pokprver1", .kind = K::MenuItem, .caption = "Pok. pr. ver", .parent = "TEST1"},
          {.name = "IfRAND1",
           .kind = K::MenuItem,
           .caption = "If RAND",
           .parent = "TEST1",
           .checked = true,
           .autoCheck = true},
          {.name = "Tree1", .kind = K::Menu, .caption = "tree"},
          {.name = "N121", .kind = K::MenuItem, .caption = "1 - 2", .parent = "Tree1"},
      });
}

RegistersPanel::RegistersPanel(Window& window, const TableWindowState& state,
                               RegisterCommands& registers)
    : Panel(window),
      state_(state),
      rule_(control("RadioGroup1")),
      upDown_(control("UpDown3")),
      ppor_(control("Edit5")),
      probabilities_(control("Edit4")),
      ifRand_(control("IfRAND1")) {
  // A lambda that captures this reference by reference refers to the RegisterCommands object
  // itself, not to the constructor's parameter. The handlers therefore work after the constructor
  // ends, as long as that object and this panel both live.
  RegisterCommands& r = registers;
  // Button12 and ZANESTI1 run the same command, as do Button13 and Pokprver1. Button7 and Slucreg1
  // do not, though their captions look alike: one prepares columns, the other loads the register
  // template.
  bind({
      {"RadioGroup1", [this, &r] { r.chooseRule(rule_.index()); }},
      {"UpDown3", [this, &r] { r.stepPpor(upDown_.index()); }},
      {"Button12", [&r] { r.fillRandomTable(); }},
      {"ZANESTI1", [&r] { r.fillRandomTable(); }},
      {"Button7", [&r] { r.prepareColumns(); }},
      {"Slucreg1", [&r] { r.loadRegisterTemplate(); }},
      {"Button17", [&r] { r.fillRegisterTable(); }},
      {"Button13", [&r] { r.showProbabilities(); }},
      {"Pokprver1", [&r] { r.showProbabilities(); }},
      {"IfRAND1", [&r] { r.toggleIfRand(); }},
      {"N121", [&r] { r.setBitOneTree(); }},
  });
}

void RegistersPanel::show() {
  // The rule is set on each call, so the state replaces the -1 given in layout().
  rule_.setIndex(state_.settings.rule);
  // The up-down keeps the position a person set: ppor may change elsewhere.
  if (state_.shown.ppor.shownSince(pporShownAt_))
    ppor_.setCaption(std::to_string(state_.shown.ppor.value));
  // This field has its own mark, apart from the one for ppor, so showing one of them does not use
  // up news for the other.
  if (state_.shown.probabilities.shownSince(probabilitiesShownAt_))
    probabilities_.setCaption(state_.shown.probabilities.value);
  ifRand_.setChecked(state_.settings.ifRand);
}

}  // namespace wb::ui
