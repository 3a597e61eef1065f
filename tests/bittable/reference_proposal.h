#pragma once
#include <cstdint>
#include <span>

#include "bittable/move_proposal.h"

// The move proposal as the steps read: for each candidate its stone put on stockBoard,
// the trial row built and added to agreePos, every column scored again with the literal
// scoring, the row taken out and the point given back its colour. The oracle of the
// proposal's differential tests and the slow peer of its benchmark.
namespace wb::ref {

FileStatus proposeMoves(Correlation& an, BitTable& dt, std::span<int32_t> iVER, StockState& stock,
                        ProposalState& out, BoardPoint (&highlightPoints)[3]);

}  // namespace wb::ref
