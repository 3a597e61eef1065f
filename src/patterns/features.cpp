#include "patterns/features.h"

#include <algorithm>
#include <cstdlib>

#include "patterns/large_patterns.h"

namespace wb {
namespace {

// Reading order of the neighbourhood (pattern3x3.h) as board offsets.
constexpr int kStep = GoBoard::kStride;
constexpr int kRingOffsets[8] = {-kStep - 1, -kStep, -kStep + 1, -1, 1, kStep - 1, kStep, kStep + 1};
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

}  // namespace

Neighbourhood neighbourhoodAt(const GoBoard& board, int pt, int mover) {
  Neighbourhood n;
  for (int k = 0; k < 8; k++) n.colours[k] = relative(board.at(pt + kRingOffsets[k]), mover);
  for (int m = 0; m < 4; m++) {
    const uint8_t c = board.at(pt + kAdjacentSteps[m]);
    n.liberties[m] = (c == WHITE || c == BLACK) ? std::min(board.liberties(pt + kAdjacentSteps[m]), 3) : 0;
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
  f[FeatureGroup::Pattern3x3] = pattern3x3Code(neighbourhoodAt(board, pt, mover));

  const int opponent = mover == BLACK ? WHITE : BLACK;
  const int last = moves.last;
  const int lastHead = last > 0 && board.at(last) == opponent ? board.stringOf(last) : -1;
  int ownHeads[4], oppHeads[4];
  int owns = 0, opps = 0;
  bool ownInAtari = false, captures = false, capturesLast = false, atari = false, atariLast = false;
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
        if (h == lastHead) capturesLast = true;
        // The captured string frees an own string in atari beside it.
        board.forEachStone(q, [&](int s) {
          for (int e : kAdjacentSteps)
            if (board.at(s + e) == mover && board.liberties(s + e) == 1) savesByCapture = true;
        });
      } else if (libs == 2) {
        atari = true;
        if (h == lastHead) atariLast = true;
      }
    }
  }
  const GoBoard::MoveEffect effect = board.effectOf(mover, pt);
  if (captures) f[FeatureGroup::Capture] = capturesLast ? 2 : savesByCapture ? 1 : 0;
  if (ownInAtari && !captures && effect.liberties >= 2)
    f[FeatureGroup::EscapeAtari] = effect.liberties >= 3 ? 1 : 0;
  if (atari && effect.liberties >= 2) f[FeatureGroup::Atari] = atariLast ? 1 : 0;
  if (effect.liberties == 1) f[FeatureGroup::SelfAtari] = owns > 0 ? 1 : 0;
  if (owns > 0) f[FeatureGroup::Extends] = owns > 1 ? 1 : 0;
  f[FeatureGroup::Liberties] = static_cast<uint64_t>(std::min(effect.liberties, 6));

  const int a = GoBoard::column(pt), b = GoBoard::row(pt), n = board.size();
  const int edge = std::min({a, b, n - 1 - a, n - 1 - b});
  if (edge <= 4) f[FeatureGroup::EdgeDistance] = static_cast<uint64_t>(edge);
  if (last > 0) f[FeatureGroup::LastDistance] = static_cast<uint64_t>(std::min(moveDistance(last, pt), 17));
  const int before = moves.second;
  if (before > 0)
    f[FeatureGroup::SecondDistance] = static_cast<uint64_t>(std::min(moveDistance(before, pt), 17));
  if (large) f[FeatureGroup::LargePattern] = large->valueAt(pt, mover);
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
