#include "play/dead_stones.h"

#include "play/benson.h"
#include "play/playout.h"

namespace wb {

namespace {

// A stone of `color` at `pt` would take nothing and be left with at most one liberty.
bool selfAtari(const GoBoard& board, int color, int pt) {
  return !board.isLegal(color, pt) || board.effectOf(color, pt).selfAtari();
}

}  // namespace

StoneStatusMap classifyStones(const GoBoard& board, const DeadStoneOptions& options) {
  StoneStatusMap map;
  map.size = board.size();
  OwnershipOptions own;
  own.playouts = options.playouts;
  own.seed = options.seed;
  own.alternateFirstMover = true;
  map.ownership = estimateOwnership(board, own);
  const PassAlive fixed[2] = {passAlive(board, WHITE), passAlive(board, BLACK)};
  auto fixedOf = [&](int color) -> const PassAlive& { return fixed[color == BLACK ? 1 : 0]; };

  const int n = board.size();
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      const uint8_t c = board.at(pt);
      if (c == EMPTY || board.stringOf(pt) != pt) continue;
      StoneStatus s;
      if (fixedOf(c).stone[pt]) {
        s = StoneStatus::Alive;
      } else if (fixedOf(opponentOf(c)).vitalRegion[pt]) {
        s = StoneStatus::Dead;
      } else {
        double lost = 0;
        board.forEachStone(pt, [&](int p) {
          lost += c == BLACK ? map.ownership.white[p] : map.ownership.black[p];
        });
        s = lost / board.stoneCount(pt) > 0.5 ? StoneStatus::Dead : StoneStatus::Alive;
      }
      board.forEachStone(pt, [&](int p) { map.status[p] = s; });
    }

  // Seki: a shared liberty that neither side can fill, between two strings that cannot
  // gain a liberty elsewhere: every liberty of each that the other does not touch is an eye
  // of its own (its neighbours on the board all its stones). A string with a liberty that
  // opens onto more room or onto another string of its colour can connect out and then
  // fill the shared point; the playouts judge it.
  auto sealedIn = [&](int str, int other) {
    bool sealed = true;
    board.forEachLiberty(str, [&](int lib) {
      bool shared = false;
      bool ownEye = true;
      for (int d : GoBoard::kNeighbourOffsets) {
        const int q = lib + d;
        const uint8_t c = board.at(q);
        if (c == GoBoard::kBorder) continue;
        if (c == EMPTY) {
          ownEye = false;
        } else if (board.stringOf(q) == board.stringOf(other)) {
          shared = true;
        } else if (board.stringOf(q) != board.stringOf(str)) {
          ownEye = false;
        }
      }
      if (!shared && !ownEye) sealed = false;
    });
    return sealed;
  };
  auto sekiCandidate = [&](int pt) {
    const uint8_t c = board.at(pt);
    return !fixedOf(c).stone[pt] && !fixedOf(opponentOf(c)).vitalRegion[pt] &&
           board.liberties(pt) >= 2;
  };
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      if (board.at(pt) != EMPTY) continue;
      int blackString = 0;
      int whiteString = 0;
      for (int d : GoBoard::kNeighbourOffsets) {
        const int q = pt + d;
        if (board.at(q) == BLACK && sekiCandidate(q)) blackString = q;
        if (board.at(q) == WHITE && sekiCandidate(q)) whiteString = q;
      }
      if (blackString == 0 || whiteString == 0) continue;
      if (!selfAtari(board, BLACK, pt) || !selfAtari(board, WHITE, pt)) continue;
      if (!sealedIn(blackString, whiteString) || !sealedIn(whiteString, blackString)) continue;
      for (int s : {blackString, whiteString})
        board.forEachStone(s, [&](int p) { map.status[p] = StoneStatus::Seki; });
    }
  return map;
}

GoBoard withoutDeadStones(const GoBoard& board, const StoneStatusMap& status) {
  uint8_t p[19][19];
  board.getPosition(p);
  for (int a = 0; a < board.size(); a++)
    for (int b = 0; b < board.size(); b++)
      if (status.at(GoBoard::point(a, b)) == StoneStatus::Dead) p[a][b] = EMPTY;
  GoBoard cleared(board.size());
  cleared.setPosition(p, board.size(), board.toMove());
  return cleared;
}

int finalArea(const GoBoard& board, const StoneStatusMap& status) {
  return areaScore(withoutDeadStones(board, status));
}

}  // namespace wb
