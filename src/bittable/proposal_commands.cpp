#include "bittable/proposal_commands.h"

namespace wb {

void ProposalCommands::proposeMoves() {
  const FileStatus st =
      wb::proposeMoves(e_.an, e_.dt, e_.stats.iVER, e_.stock, e_.proposal, e_.highlightPoints);
  v_.chart = proposalChart(e_.proposal);
  for (int r = 0; r < 3; r++) v_.bestLabels[r] = std::to_string(e_.proposal.best[r]);
  if (!st)
    v_.status = st.message();
  else if (e_.proposal.scored > 0)
    v_.status = std::to_string(e_.proposal.scored - 1);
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
