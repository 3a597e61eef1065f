#include "patterns/model_marks.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "patterns/move_learning.h"

namespace wb {

ModelMarks topModelMoves(const MoveModel& model, const Board& position, const RecentMoves& recent) {
  ModelMarks marks;
  const int toMove = position.blackToMove ? BLACK : WHITE;
  // The board in play: the whole one, or a small game's corner.
  GoBoard board(position.size);
  if (!board.setPosition(position.p, position.size, toMove)) return marks;
  // The point the board window refuses as a ko retake is the ko of the rated board too,
  // so that the model shares its probability among the points that may be played.
  std::vector<bool> refused(GoBoard::kPoints, false);
  for (int a = 0; a < kBoardSize; a++)
    for (int b = 0; b < kBoardSize; b++) {
      if (position.p[a][b] != EMPTY) continue;
      const MoveRefusal why = moveRefusal(position, a, b);
      if (why == MoveRefusal::None) continue;
      refused[GoBoard::point(a, b)] = true;
      if (why == MoveRefusal::Ko) board.setKo(toMove, GoBoard::point(a, b));
    }
  ModelPolicy policy(model);
  std::vector<int> points;
  std::vector<double> prob;
  policy.evaluate(board, points, prob, &recent);
  std::vector<size_t> order(points.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Most probable first; equal ones in point order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return prob[x] > prob[y]; });
  for (size_t i : order) {
    if (points[i] == GoBoard::kPass) {
      marks.passProbability = prob[i];
      continue;
    }
    if (marks.count == 3 || refused[points[i]]) continue;
    marks.points[marks.count] = {GoBoard::column(points[i]), GoBoard::row(points[i])};
    marks.probabilities[marks.count] = prob[i];
    marks.count++;
  }
  return marks;
}

std::string modelMarksText(const ModelMarks& marks, PointNames names) {
  if (marks.count == 0) return "Model: no legal point";
  std::string text = "Model:";
  char share[32];
  for (int k = 0; k < marks.count; k++) {
    std::snprintf(share, sizeof share, " %.1f%%", 100 * marks.probabilities[k]);
    text += (k ? ", " : " ") + pointName(marks.points[k].a, marks.points[k].b, names) + share;
  }
  return text;
}

void ModelMarkCommands::markModelMoves(const std::optional<std::string>& path) {
  if (!path) return;
  MoveModel model;
  std::string error;
  if (!MoveModel::load(*path, model, error)) {
    view_.statusText = "Model not loaded: " + error;
    return;
  }
  RecentMoves recent;
  const PlayedGame& game = view_.played;
  auto moveOf = [](const PlayedPosition& pos) {
    if (pos.pass) return GoBoard::kPass;
    return pos.move.a < 0 ? -1 : GoBoard::point(pos.move.a, pos.move.b);
  };
  if (!game.empty() && game.current > 0) {
    recent.last = moveOf(game.positions[game.current]);
    if (game.current > 1) recent.second = moveOf(game.positions[game.current - 1]);
  }
  const ModelMarks marks = topModelMoves(model, board_, recent);
  for (int k = 0; k < marks.count; k++) view_.highlightPoints[k] = marks.points[k];
  view_.statusText =
      modelMarksText(marks, view_.goLabels ? PointNames::GoProgram : PointNames::Indices);
  // The highlights are painted in the Normal view with "Is Q.M. works" checked, and on a
  // game of the small board alone.
  const bool smallGame = view_.board9x9 && !view_.board19x19 && board_.size == kSmallBoard;
  if (!(view_.isQMworks && !view_.notPaint && ((view_.view == 0 && view_.board19x19) || smallGame)))
    view_.statusText += " (marked in the Normal view with \"Is Q.M. works\")";
  commands_.redraw();
}

}  // namespace wb
