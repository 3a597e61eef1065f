#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "patterns/game_moves.h"
#include "patterns/move_model.h"

namespace wb {

// The move-choice task as a bit table: one row per legal candidate of a sample of
// positions (class 1 for the move played, 0 for the others), one column per feature
// value among the most frequent ones, named "GROUP=VALUE". CSV with a header, as the
// bit-table window's "Import table..." reads it.
struct MoveTableReport {
  int64_t rows = 0;
  int columns = 0;  // the class included
  int64_t positions = 0;
};
// Positions are taken at an even stride over all moves so that the rows fit `maxRows`;
// columns (the class included) fit `maxColumns`.
bool writeMoveTable(const std::vector<GameMoves>& games, const MoveModel& model,
                    const std::string& path, MoveTableReport& report, std::string& error,
                    int64_t maxRows = 65536, int maxColumns = 800);

}  // namespace wb
