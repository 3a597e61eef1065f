#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "engine/move_generator.h"

namespace wb {

// A move of a game between engines: a point of the 19 x 19 board, or a pass.
struct GoMove {
  int a = -1;  // column, 0 = left; -1 for a pass
  int b = -1;  // row, 0 = top
  bool isPass() const { return a < 0; }
  bool operator==(const GoMove&) const = default;
};

// "black"/"b" -> BLACK, "white"/"w" -> WHITE (any case); 0 otherwise.
int parseColor(std::string_view text);
// GTP vertices: "A1" .. "T19" without the letter I, any case, row 19 at the top;
// "pass". Returns false for anything else.
bool parseVertex(std::string_view text, GoMove& move);
std::string vertexText(GoMove move);
inline int otherColor(int color) { return color == BLACK ? WHITE : BLACK; }

// "B+7.5", "W+0.5" or "0" for black area - white area - komi.
std::string scoreText(double blackMinusWhite);

// A game on the play board under its rules (captures, suicide and ko as the board judges
// them) for engines that may play either colour in any order: the position, the side to
// move, the ko point of each colour, the positions before every move for undo and the
// repetition check, and the state the move generator keeps beside the game.
class GoGame {
 public:
  GoGame() { clear(); }

  // Empty board, Black to move, no history; the generator's state reset.
  void clear();
  // Whether a stone of `color` may be played at the point.
  MoveRefusal check(int color, GoMove move) const;
  // Plays a stone or a pass of `color`; the opponent of `color` moves next. Returns the
  // fault and changes nothing when the move is illegal. `genBefore`, when given, is the
  // generator's state that undo brings back (its state before it chose this move).
  MoveRefusal play(int color, GoMove move, const MoveGenerator* genBefore = nullptr);
  // Takes the last move back (position, side to move, ko points, generator state).
  bool undo();
  // Places setup stones of `color` (handicap, loaded records) that are not moves. When
  // a point is occupied or any group would be left without a liberty, nothing is placed
  // and the answer is false. The other colour moves next.
  bool placeSetup(int color, const std::vector<GoMove>& points);

  const Board& board() const { return board_; }
  const uint8_t (&points() const)[19][19] { return board_.p; }
  int toMove() const { return toMove_; }
  void setToMove(int color) { toMove_ = color; }
  // Moves played since the last clear (passes included).
  int moveCount() const { return static_cast<int>(history_.size()); }
  const std::vector<std::pair<int, GoMove>>& moves() const { return moves_; }
  // The point where `color` may not retake a ko at once, or (-1, -1).
  BoardPoint koPoint(int color) const { return ko_[color == BLACK ? 1 : 0]; }
  // Whether the position after a legal stone of `color` at `move` repeats a position
  // this game has had before (from the last clear, setup or load on). The computer's
  // game refuses a repeat of the last two; the players here refuse any, so that no
  // cycle of captures can go on for ever.
  bool repeatsEarlier(int color, GoMove move) const;
  bool empty() const;
  int captures(int color) const { return captured_[color == BLACK ? 1 : 0]; }

  MoveGenerator& generator() { return gen_; }

 private:
  struct Snapshot {
    uint8_t p[19][19];
    std::array<BoardPoint, 2> ko;
    std::array<int, 2> captured;
    int toMove;
    MoveGenerator gen;
    uint64_t hash;  // of p
  };
  // A scratch board set up to judge a stone of `color`.
  Board judge(int color) const;

  Board board_;
  int toMove_ = BLACK;
  std::array<BoardPoint, 2> ko_{};      // [0] White's, [1] Black's forbidden retake point
  std::array<int, 2> captured_{};       // stones of [0] White, [1] Black captured
  std::vector<Snapshot> history_;       // state before each move
  std::vector<std::pair<int, GoMove>> moves_;  // colour and move of each move
  MoveGenerator gen_;
};

}  // namespace wb
