#include "patterns/features.h"

#include <algorithm>
#include <cstdlib>

#include "patterns/large_patterns.h"

namespace wb {
namespace {

// Reading order of the neighbourhood (pattern3x3.h) as board offsets.
constexpr int kStep = GoBoard::kStride;
constexpr int kRingOffsets[8] = {-kStep - 1, -kStep,    -kStep + 1, -1,
                                 1,          kStep - 1, kStep,      kStep + 1};
constexpr int kAdjacentSteps[4] = {-kStep, -1, 1, kStep};  // north, west, east, south

uint8_t relative(uint8_t colour, int mover) {
  if (colour == GoBoard::kBorder) return kOffBoard;
  if (colour == EMPTY) return kEmpty;
  return colour == mover ? kOwn : kOpponent;
}

bool sameStringSeen(const int (&seen)[4], int n, int head) {
  for (int i = 0; i < n; i++)
    if (seen[i] == head) return true;
  return false;
}

// Whether the string on `pt` (in atari, its owner to move) is taken in a ladder: its
// owner extends at the liberty (or takes an adjacent stone in atari and is free), the
// other side ataris again at either of the two liberties left, and so on. A string
// that reaches three liberties, or a reading longer than the budget, escapes.
bool takenInLadder(const GoBoard& board, int pt, int& budget) {
  if (--budget < 0) return false;
  const int defender = board.at(pt);
  bool capturesOut = false;
  board.forEachStone(pt, [&](int s) {
    for (int d : kAdjacentSteps) {
      const uint8_t c = board.at(s + d);
      if (c != defender && (c == WHITE || c == BLACK) && board.liberties(s + d) == 1)
        capturesOut = true;
    }
  });
  if (capturesOut) return false;
  const int lib = board.firstLiberty(pt);
  if (!board.isLegal(defender, lib)) return true;
  GoBoard next = board;
  next.playLegal(defender, lib);
  const int libs = next.liberties(pt);
  if (libs >= 3) return false;
  if (libs <= 1) return true;
  const int attacker = defender == BLACK ? WHITE : BLACK;
  int options[2], n = 0;
  next.forEachLiberty(pt, [&](int l) { options[n++] = l; });
  for (int i = 0; i < 2; i++) {
    if (!next.isLegal(attacker, options[i])) continue;
    GoBoard after = next;
    after.playLegal(attacker, options[i]);
    // An atari with a stone the defender takes at once is no ladder.
    if (after.liberties(pt) != 1 || after.liberties(options[i]) < 2) continue;
    if (takenInLadder(after, pt, budget)) return true;
  }
  return false;
}

// The twelve points within Manhattan distance 2 and where each symmetry sends them.
struct Diamond {
  int dx[12], dy[12];
  int image[8][12];
  Diamond() {
    int n = 0;
    for (int y = -2; y <= 2; y++)
      for (int x = -2; x <= 2; x++)
        if (std::abs(x) + std::abs(y) >= 1 && std::abs(x) + std::abs(y) <= 2) {
          dx[n] = x;
          dy[n] = y;
          n++;
        }
    for (int s = 0; s < 8; s++)
      for (int i = 0; i < 12; i++) {
        int x = dx[i], y = dy[i];
        if (s & 1) x = -x;
        if (s & 2) y = -y;
        if (s & 4) std::swap(x, y);
        for (int j = 0; j < 12; j++)
          if (dx[j] == x && dy[j] == y) image[s][i] = j;
      }
  }
};
const Diamond kDiamond;

// The colours of the diamond of radius 2 around `pt` with the point `marked` (one of
// the twelve) marked, folded over the symmetries: 24 bits of colours, the mark above.
uint64_t markedDiamond(const GoBoard& board, int pt, int mover, int marked) {
  const int a = GoBoard::column(pt), b = GoBoard::row(pt), n = board.size();
  uint8_t colour[12];
  for (int i = 0; i < 12; i++) {
    const int x = a + kDiamond.dx[i], y = b + kDiamond.dy[i];
    colour[i] = x < 0 || y < 0 || x >= n || y >= n ? static_cast<uint8_t>(kOffBoard)
                                                   : relative(board.at(x, y), mover);
  }
  uint64_t best = ~uint64_t{0};
  for (int s = 0; s < 8; s++) {
    uint64_t code = static_cast<uint64_t>(kDiamond.image[s][marked]) << 24;
    for (int i = 0; i < 12; i++)
      code |= static_cast<uint64_t>(colour[i]) << (2 * kDiamond.image[s][i]);
    best = std::min(best, code);
  }
  return best;
}

constexpr int kLadderBudget = 200;  // ladder positions read per question

// 0 for one stone, 1 for two or three, 2 for more.
uint64_t sizeClass(int stones) { return stones <= 1 ? 0 : stones <= 3 ? 1 : 2; }

// Manhattan distance to the nearest own and opponent stone, each 1..4 or 5 for none
// that near: own * 6 + opponent.
uint64_t nearestStones(const GoBoard& board, int pt, int mover) {
  const int a = GoBoard::column(pt), b = GoBoard::row(pt), n = board.size();
  int own = 5, opp = 5;
  for (int d = 1; d <= 4 && (own == 5 || opp == 5); d++)
    for (int dx = -d; dx <= d; dx++) {
      const int rest = d - std::abs(dx);
      for (int dy : {-rest, rest}) {
        const int x = a + dx, y = b + dy;
        if (x >= 0 && y >= 0 && x < n && y < n) {
          const uint8_t c = board.at(x, y);
          if (c == mover && own == 5) own = d;
          if (c != mover && c != EMPTY && opp == 5) opp = d;
        }
        if (rest == 0) break;
      }
    }
  return static_cast<uint64_t>(own * 6 + opp);
}

}  // namespace

Neighbourhood neighbourhoodAt(const GoBoard& board, int pt, int mover) {
  Neighbourhood n;
  for (int k = 0; k < 8; k++) n.colours[k] = relative(board.at(pt + kRingOffsets[k]), mover);
  for (int m = 0; m < 4; m++) {
    const uint8_t c = board.at(pt + kAdjacentSteps[m]);
    n.liberties[m] =
        (c == WHITE || c == BLACK) ? std::min(board.liberties(pt + kAdjacentSteps[m]), 3) : 0;
  }
  return n;
}

int moveDistance(int from, int to) {
  const int dx = std::abs(GoBoard::column(from) - GoBoard::column(to));
  const int dy = std::abs(GoBoard::row(from) - GoBoard::row(to));
  return dx + dy + std::max(dx, dy);
}

MoveFeatures featuresOfMove(const GoBoard& board, int mover, int pt, const LargePatterns* large,
                            const RecentMoves* recent) {
  const RecentMoves moves = recent ? *recent : RecentMoves::of(board);
  MoveFeatures f;
  const uint32_t raw = rawPatternCode(neighbourhoodAt(board, pt, mover));
  f[FeatureGroup::Pattern3x3] = canonicalPatternCode(raw);

  const int opponent = mover == BLACK ? WHITE : BLACK;
  const int last = moves.last;
  const int lastHead = last > 0 && board.at(last) == opponent ? board.stringOf(last) : -1;
  int ownHeads[4], oppHeads[4];
  int owns = 0, opps = 0;
  bool ownInAtari = false, captures = false, capturesLast = false, atari = false, atariLast = false;
  int taken = 0, threatened = 0;  // stones captured, stones put in atari
  bool savesByCapture = false;
  for (int d : kAdjacentSteps) {
    const int q = pt + d;
    const uint8_t c = board.at(q);
    if (c == mover) {
      const int h = board.stringOf(q);
      if (sameStringSeen(ownHeads, owns, h)) continue;
      ownHeads[owns++] = h;
      if (board.liberties(q) == 1) ownInAtari = true;
    } else if (c == opponent) {
      const int h = board.stringOf(q);
      if (sameStringSeen(oppHeads, opps, h)) continue;
      oppHeads[opps++] = h;
      const int libs = board.liberties(q);
      if (libs == 1) {
        captures = true;
        taken += board.stoneCount(q);
        if (h == lastHead) capturesLast = true;
        // The captured string frees an own string in atari beside it.
        board.forEachStone(q, [&](int s) {
          for (int e : kAdjacentSteps)
            if (board.at(s + e) == mover && board.liberties(s + e) == 1) savesByCapture = true;
        });
      } else if (libs == 2) {
        atari = true;
        threatened += board.stoneCount(q);
        if (h == lastHead) atariLast = true;
      }
    }
  }
  const GoBoard::MoveEffect effect = board.effectOf(mover, pt);
  if (captures)
    f[FeatureGroup::Capture] = (capturesLast ? 2 : savesByCapture ? 1 : 0) * 3 + sizeClass(taken);
  if (ownInAtari && !captures && effect.liberties >= 2) {
    uint64_t escape = effect.liberties >= 3 ? 1 : 0;
    if (effect.liberties == 2) {
      // The other side ataris at either liberty: a ladder that works makes the escape vain.
      GoBoard after = board;
      after.playLegal(mover, pt);
      int options[2], n = 0;
      after.forEachLiberty(pt, [&](int l) { options[n++] = l; });
      int budget = kLadderBudget;
      for (int i = 0; i < 2 && escape == 0; i++) {
        if (!after.isLegal(opponent, options[i])) continue;
        GoBoard atari = after;
        atari.playLegal(opponent, options[i]);
        if (atari.liberties(pt) == 1 && atari.liberties(options[i]) >= 2 &&
            takenInLadder(atari, pt, budget))
          escape = 2;
      }
    }
    f[FeatureGroup::EscapeAtari] = escape;
  }
  if (atari && effect.liberties >= 2) {
    uint64_t value = atariLast ? 1 : 0;
    GoBoard after = board;
    after.playLegal(mover, pt);
    int budget = kLadderBudget;
    for (int i = 0; i < opps && value < 2; i++)
      if (after.at(oppHeads[i]) == opponent && after.liberties(oppHeads[i]) == 1 &&
          takenInLadder(after, oppHeads[i], budget))
        value = 2;
    f[FeatureGroup::Atari] = value * 3 + sizeClass(threatened);
  }
  if (effect.liberties == 1) f[FeatureGroup::SelfAtari] = owns > 0 ? 1 : 0;
  if (owns > 0) f[FeatureGroup::Extends] = owns > 1 ? 1 : 0;
  f[FeatureGroup::Liberties] = static_cast<uint64_t>(std::min(effect.liberties, 6));

  const int a = GoBoard::column(pt), b = GoBoard::row(pt), n = board.size();
  const int edge = std::min({a, b, n - 1 - a, n - 1 - b});
  if (edge <= 4) f[FeatureGroup::EdgeDistance] = static_cast<uint64_t>(edge);
  if (last > 0)
    for (int k = 0; k < 8; k++)
      if (pt + kRingOffsets[k] == last)
        f[FeatureGroup::ContactPattern] = canonicalMarkedCode(raw, k);
  if (moves.second > 0)
    for (int k = 0; k < 8; k++)
      if (pt + kRingOffsets[k] == moves.second)
        f[FeatureGroup::SecondContact] = canonicalMarkedCode(raw, k);
  if (last > 0)
    for (int i = 0; i < 12; i++)
      if (GoBoard::column(last) - a == kDiamond.dx[i] && GoBoard::row(last) - b == kDiamond.dy[i])
        f[FeatureGroup::ResponseDiamond] = markedDiamond(board, pt, mover, i);
  if (last > 0)
    f[FeatureGroup::LastDistance] = static_cast<uint64_t>(std::min(moveDistance(last, pt), 17));
  const int before = moves.second;
  if (before > 0)
    f[FeatureGroup::SecondDistance] = static_cast<uint64_t>(std::min(moveDistance(before, pt), 17));
  if (large) f[FeatureGroup::LargePattern] = large->valueAt(pt, mover);
  f[FeatureGroup::Nearest] = nearestStones(board, pt, mover);
  return f;
}

MoveFeatures featuresOfPass(const GoBoard& board, const RecentMoves* recent) {
  MoveFeatures f;
  const int last = recent ? recent->last : board.lastMove();
  f[FeatureGroup::Pass] = last == GoBoard::kPass ? 1 : 0;
  return f;
}

void candidatesOf(const GoBoard& board, Candidates& out, const LargePatterns* large,
                  const RecentMoves* recent) {
  out.points.clear();
  out.features.clear();
  const int mover = board.toMove();
  for (int i = 0; i < board.emptyCount(); i++) {
    const int pt = board.emptyPoint(i);
    if (!board.isLegal(mover, pt)) continue;
    out.points.push_back(pt);
  }
  // A fixed order whatever the board's empty list holds.
  std::sort(out.points.begin(), out.points.end());
  for (int pt : out.points) out.features.push_back(featuresOfMove(board, mover, pt, large, recent));
  out.points.push_back(GoBoard::kPass);
  out.features.push_back(featuresOfPass(board, recent));
}

}  // namespace wb
