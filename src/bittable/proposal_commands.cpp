/*
 * Runs the move proposal on the shared window state and turns its outcome into chart, status text
 * and highlight labels.
 */
#include "bittable/proposal_commands.h"

namespace wb {

void ProposalCommands::proposeMoves() {
  const FileStatus st =
      wb::proposeMoves(e_.an, e_.dt, e_.stats.iVER, e_.stock, e_.proposal, e_.highlightPoints);
  e_.shown.chart = proposalChart(e_.proposal);
  // Without a fault and with nothing scored, the status keeps its old text.
  if (!st)
    e_.shown.status = st.message();
  else if (e_.proposal.scored > 0)
    e_.shown.status = std::to_string(e_.proposal.scored - 1);
}

void BoardProposalCommands::showProposal() {
  board_.redraw();
  v_.labels = highlightTexts(boardView_.highlightPoints);
}

void BoardProposalCommands::proposeAndShow() {
  if (proposeOnTable_) proposeOnTable_();
  showProposal();
}

}  // namespace wb
