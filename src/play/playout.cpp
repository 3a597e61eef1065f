/*
 * Supplies the playout policy and the scoring of finished boards. runPlayout asks playoutMove for
 * each move, which tries atariAnswer first and falls back on randomMove when that returns kPass.
 * The board is played on in place, so callers that need the position again must pass a copy.
 * areaOwners then assigns stones and empty regions to a colour, and areaScore sums them.
 */
#include "play/playout.h"

#include "play/splitmix.h"

namespace wb {

namespace {

// Up to this many uniform draws are tried before the empty points are walked in order.
constexpr int kRandomDraws = 8;

bool playable(const GoBoard& board, int color, int pt) {
  return !board.isOwnEye(color, pt) && board.isLegal(color, pt);
}

}  // namespace

void PlayoutRng::reseed(uint64_t seed) {
  s_ = splitmix64(seed);
  if (s_ == 0) s_ = 0x9e3779b97f4a7c15ull;  // xorshift never leaves zero
}

int atariAnswer(const GoBoard& board, PlayoutRng& rng) {
  const int last = board.lastMove();
  if (last <= 0 || !board.onBoard(last)) return GoBoard::kPass;
  const int me = board.toMove();
  const int opp = opponentOf(me);
  if (board.at(last) == opp && board.liberties(last) == 1) {
    const int lib = board.firstLiberty(last);
    // Filling the last liberty of an opposing string captures it, so suicide is impossible and
    // only ko can forbid the move.
    if (board.isLegal(me, lib)) return lib;
  }
  std::array<int, 16> answers{};
  int count = 0;
  // Duplicates are dropped so that a point found through several stones is no likelier to be
  // drawn; candidates beyond the array's 16 are ignored.
  auto add = [&](int pt) {
    for (int i = 0; i < count; i++)
      if (answers[i] == pt) return;
    if (count < static_cast<int>(answers.size())) answers[count++] = pt;
  };
  std::array<int, 4> seen{};
  int seenCount = 0;
  for (int d : GoBoard::kNeighbourOffsets) {
    const int n = last + d;
    if (board.at(n) != me || board.liberties(n) != 1) continue;
    const int head = board.stringOf(n);
    bool repeat = false;
    for (int i = 0; i < seenCount; i++) repeat |= seen[i] == head;
    if (repeat) continue;
    seen[seenCount++] = head;
    board.forEachStone(n, [&](int s) {
      for (int e : GoBoard::kNeighbourOffsets) {
        const int m = s + e;
        if (board.at(m) == opp && board.liberties(m) == 1) {
          const int lib = board.firstLiberty(m);
          if (board.isLegal(me, lib)) add(lib);
        }
      }
    });
    const int lib = board.firstLiberty(n);
    // The legality test must precede effectOf, which assumes a legal move. An extension left with
    // one liberty would still be in atari, so it is not offered.
    if (!board.isOwnEye(me, lib) && board.isLegal(me, lib) && board.effectOf(me, lib).liberties > 1)
      add(lib);
  }
  return count == 0 ? GoBoard::kPass : answers[rng.below(count)];
}

int randomMove(const GoBoard& board, PlayoutRng& rng) {
  const int n = board.emptyCount();
  if (n == 0) return GoBoard::kPass;
  const int me = board.toMove();
  // Unplayable draws are simply rejected, which avoids testing every empty point while most are
  // playable.
  for (int i = 0; i < kRandomDraws; i++) {
    const int pt = board.emptyPoint(rng.below(n));
    if (playable(board, me, pt)) return pt;
  }
  // The walk wraps through the whole list, so kPass means that no point is playable. With n = 5
  // and start = 3 the slots are 3, 4, 0, 1, 2.
  const int start = rng.below(n);
  for (int i = 0; i < n; i++) {
    const int pt = board.emptyPoint((start + i) % n);
    if (playable(board, me, pt)) return pt;
  }
  return GoBoard::kPass;
}

int playoutMove(const GoBoard& board, PlayoutRng& rng) {
  const int answer = atariAnswer(board, rng);
  return answer != GoBoard::kPass ? answer : randomMove(board, rng);
}

int runPlayout(GoBoard& board, PlayoutRng& rng, int moveCap) {
  const int cap = moveCap > 0 ? moveCap : defaultMoveCap(board.size());
  // The pass count starts at 0, so passes made before the playout do not help end it.
  return playMoves(
      board, cap, 0, [&] { return playoutMove(board, rng); }, [](int, int) {});
}

PointOwners areaOwners(const GoBoard& board) {
  PointOwners owner{};
  std::array<bool, GoBoard::kPoints> seen{};
  std::array<int, GoBoard::kPoints> region{};
  const int n = board.size();
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      const uint8_t c = board.at(pt);
      if (c != EMPTY) {
        owner[pt] = c;
        continue;
      }
      if (seen[pt]) continue;
      // One empty region by flood fill; the colours around it decide its owner.
      int size = 0;
      int top = 0;
      int touches = 0;  // bit WHITE, bit BLACK
      region[top++] = pt;
      seen[pt] = true;
      // region doubles as the queue: entries below size are processed, those from size to top are
      // waiting. Marking points when they are pushed keeps each from entering twice.
      while (top > size) {
        const int p = region[size++];
        for (int d : GoBoard::kNeighbourOffsets) {
          const int q = p + d;
          const uint8_t qc = board.at(q);
          if (qc == EMPTY) {
            if (!seen[q]) {
              seen[q] = true;
              region[top++] = q;
            }
          } else if (qc != GoBoard::kBorder) {
            touches |= qc;
          }
        }
      }
      // Touching both colours sets both bits and matches neither test; an empty board touches
      // none. Both give EMPTY.
      const uint8_t who = touches == WHITE ? WHITE : touches == BLACK ? BLACK : EMPTY;
      for (int i = 0; i < size; i++) owner[region[i]] = who;
    }
  return owner;
}

int areaScore(const GoBoard& board) {
  const PointOwners owner = areaOwners(board);
  int score = 0;
  for (uint8_t c : owner) score += c == BLACK ? 1 : c == WHITE ? -1 : 0;
  return score;
}

}  // namespace wb
