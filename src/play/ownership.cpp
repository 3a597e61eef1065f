/*
 * Estimates who ends up with each point by running seeded playouts on copies of the position,
 * tallying the area owners of each final board and dividing by the number of playouts.
 */
#include "play/ownership.h"

#include "play/playout.h"

namespace wb {

Ownership estimateOwnership(const GoBoard& board, const OwnershipOptions& options) {
  Ownership own;
  own.size = board.size();
  own.playouts = options.playouts > 0 ? options.playouts : 0;
  std::array<int, GoBoard::kPoints> blackCount{};
  std::array<int, GoBoard::kPoints> whiteCount{};
  // A full-size board can add 361 per playout, which an int would not hold beyond about 5.9
  // million playouts.
  long long scoreSum = 0;
  PlayoutRng rng;
  GoBoard scratch(board.size());
  for (int i = 0; i < own.playouts; i++) {
    // Reseeding per playout makes playout i independent of how many random numbers earlier ones
    // used.
    rng.reseed(options.seed * 0x100000001b3ull + static_cast<uint64_t>(i));
    scratch = board;
    if (options.alternateFirstMover && i % 2 == 1)
      scratch.setToMove(board.toMove() == BLACK ? WHITE : BLACK);
    runPlayout(scratch, rng, options.moveCap);
    const PointOwners owners = areaOwners(scratch);
    for (int pt = 0; pt < GoBoard::kPoints; pt++) {
      if (owners[pt] == BLACK) {
        blackCount[pt]++;
        scoreSum++;
      } else if (owners[pt] == WHITE) {
        whiteCount[pt]++;
        scoreSum--;
      }
    }
  }
  // With no playouts the shares and mean stay 0, avoiding a division by zero.
  if (own.playouts > 0) {
    const float scale = 1.0f / static_cast<float>(own.playouts);
    for (int pt = 0; pt < GoBoard::kPoints; pt++) {
      own.black[pt] = static_cast<float>(blackCount[pt]) * scale;
      own.white[pt] = static_cast<float>(whiteCount[pt]) * scale;
    }
    own.meanScore = static_cast<double>(scoreSum) / own.playouts;
  }
  return own;
}

}  // namespace wb
