#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/move_proposal.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_state.h"
#include "board/board_view.h"
#include "stock/stock_files.h"

namespace wb {

// What the move proposal works on.
struct ProposalEnv {
  Correlation& an;
  BitTable& dt;
  ColumnStats& stats;       // iVER, loaded with the statistics
  const StockState& stock;  // stockBoard, the candidates and the flags
  ProposalState& proposal;
  BoardPoint (&highlightPoints)[3];  // the board window's highlights
  TableWindowShown& shown;           // the chart and the status bar
};

// "op xxV ttV (11)" of the bit-table window.
class ProposalCommands {
 public:
  explicit ProposalCommands(ProposalEnv env) : e_(env) {}

  // proposeMoves; the chart shows the candidates' scores above the base score, "best:"
  // the three candidates, the status bar the last candidate scored (or the statistics
  // file's fault).
  void proposeMoves();

 private:
  ProposalEnv e_;
};

// The board window's "Pok 41" and "Pok +F2 43". The proposal itself is a command of
// the bit-table window, reached through `proposeOnTable`.
struct BoardProposalView {
  // the highlight points of "Pok 41": first to third, each first index then second
  std::array<std::string, 6> labels{"0", "0", "0", "0", "0", "0"};
};

class BoardProposalCommands {
 public:
  BoardProposalCommands(BoardCommands& board, const BoardWindowView& boardView,
                        BoardProposalView& view, std::function<void()> proposeOnTable)
      : board_(board),
        boardView_(boardView),
        v_(view),
        proposeOnTable_(std::move(proposeOnTable)) {}

  // "Pok 41": the board redrawn, then the three highlight points in the labels.
  void showProposal();
  // "Pok +F2 43": the bit-table window's proposal, then showProposal.
  void proposeAndShow();

 private:
  BoardCommands& board_;
  const BoardWindowView& boardView_;
  BoardProposalView& v_;
  std::function<void()> proposeOnTable_;
};

}  // namespace wb
