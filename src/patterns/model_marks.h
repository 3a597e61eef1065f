#pragma once
#include <optional>
#include <string>

#include "board/board_view.h"
#include "patterns/features.h"
#include "patterns/move_model.h"

namespace wb {

// The model's most probable points of a 19 x 19 position, best first.
struct ModelMarks {
  int count = 0;  // points found, up to 3 (fewer legal points, or passing rated higher)
  BoardPoint points[3];
  double probabilities[3] = {};
  double passProbability = 0;
};
// The points of the board window's position for the side to move, only those it may
// play there: the retake of a ko just taken and suicides are left out (the model rates
// the legal points and the pass among themselves).
ModelMarks topModelMoves(const MoveModel& model, const Board& board, const RecentMoves& recent);
// "Model: Q16 23.4%, D4 12.1%, C3 5.0%" (points named as the board's labels name them).
std::string modelMarksText(const ModelMarks& marks, PointNames names);

// "Model moves...": a move model loaded and its three most probable points of the board's
// position marked as the three highlight points (red, green, blue), their probabilities
// in the status bar.
class ModelMarkCommands {
 public:
  ModelMarkCommands(const Board& board, BoardWindowView& view, BoardCommands& commands)
      : board_(board), view_(view), commands_(commands) {}
  // Nothing when no file was chosen; a file that is not a model leaves the marks as they
  // were and says why in the status bar.
  void markModelMoves(const std::optional<std::string>& path);

 private:
  const Board& board_;
  BoardWindowView& view_;
  BoardCommands& commands_;
};

}  // namespace wb
