/*
 * Shows the proposed points as six labels in the group "Pok" and starts the commands that produce
 * them. Two buttons and one Tools item call the command objects, and show() copies the six texts
 * of the shared proposal view into the labels. The order of kPointLabels links the two sides:
 * label k shows view_.labels[k].
 */
#include "ui/model/board/proposal_panel.h"

namespace wb::ui {

namespace {
using K = ControlKind;
// The numbering skips 31, so the names are listed instead of being built from an index.
constexpr const char* kPointLabels[6] = {"Label29", "Label30", "Label32",
                                         "Label33", "Label34", "Label35"};
}  // namespace

void BoardProposalPanel::layout(std::vector<ControlSpec>& rows) {
  rows.insert(
      rows.end(),
      {
          {.name = "GroupPok", .kind = K::Group, .caption = "Pok", .geo = {1124, 420, 230, 74}},
          {.name = "Button41",
           .kind = K::Button,
           .caption = "Pok 41",
           .parent = "GroupPok",
           .geo = {6, 18, 80, 24}},
          {.name = "Button43",
           .kind = K::Button,
           .caption = "Pok +F2 43",
           .parent = "GroupPok",
           .geo = {92, 18, 100, 24}},
      });
  // The term 8 * (k / 2) sets the labels in pairs: x is 6, 40, 82, 116, 158, 192, which leaves 2
  // between partners and 10 between pairs. The last label ends at 224, inside the group's width of
  // 230.
  for (int k = 0; k < 6; k++)
    rows.push_back({.name = kPointLabels[k],
                    .kind = K::Label,
                    .caption = "0",
                    .parent = "GroupPok",
                    .geo = {6 + 34 * k + 8 * (k / 2), 48, 32, 18}});
}

// The parent Tools1 is not added by this panel, so the item depends on another set of rows for its
// menu.
void BoardProposalPanel::menuRows(std::vector<ControlSpec>& rows) {
  rows.push_back({.name = "ModelMoves1",
                  .kind = K::MenuItem,
                  .caption = "Model moves...",
                  .parent = "Tools1"});
}

BoardProposalPanel::BoardProposalPanel(Window& window, const BoardProposalView& view,
                                       BoardProposalCommands& commands,
                                       ModelMarkCommands& modelMarks)
    : Panel(window), view_(view) {
  // labels_ is a plain array of pointers without initial values, so it has to be filled here
  // before show() may use it.
  for (int k = 0; k < 6; k++) labels_[k] = &control(kPointLabels[k]);
  bind({
      {"Button41", [&commands] { commands.showProposal(); }},
      {"Button43", [&commands] { commands.proposeAndShow(); }},
      {"ModelMoves1",
       [this, &modelMarks] {
         modelMarks.markModelMoves(Panel::window().host().openFileName("Move model|*.model"));
       }},
  });
}

void BoardProposalPanel::show() {
  for (int k = 0; k < 6; k++) showText(*labels_[k], view_.labels[k]);
}

}  // namespace wb::ui
