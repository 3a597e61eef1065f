#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/board.h"
#include "engine/move_generator.h"

namespace wb {

// A move of a game between engines: a point of the board in play, or a pass.
struct GoMove {
  int a = -1;  // column, 0 = left; -1 for a pass
  int b = -1;  // row, 0 = top
  bool isPass() const { return a < 0; }
  bool operator==(const GoMove&) const = default;
};

// "black"/"b" -> BLACK, "white"/"w" -> WHITE (any case); 0 otherwise.
int parseColor(std::string_view text);
// GTP vertices of a board of `size` points a side: "A1" .. "T19" on 19 x 19, without the
// letter I, any case, the row `size` at the top; "pass". Returns false for anything else,
// a point off that board included.
bool parseVertex(std::string_view text, GoMove& move, int size = kBoardSize);
std::string vertexText(GoMove move, int size = kBoardSize);

// The board sizes the engines play: 9, 13 and 19.
bool isPlayableSize(int size);

inline int otherColor(int color) { return color == BLACK ? WHITE : BLACK; }

// "B+7.5", "W+0.5" or "0" for black area - white area - komi.
std::string scoreText(double blackMinusWhite);

// The part of the move generator's state that lasts from one move to the next (its
// search marks are scratch): what undo brings back.
struct MoveGeneratorState {
  std::array<int32_t, kRegionFlags> regionFlags{};
  int32_t openingNode = 0;
  int32_t cornerType = 0;
};

// A game on the play board under its rules (captures, suicide and ko as the board judges
// them) for engines that may play either colour in any order: the position, the side to
// move, the ko point of each colour, the record of moves, an undo history of the last
// kUndoLimit moves (each the move, the stones it captured and the state before it: a few
// dozen bytes), every position reached for the repetition check, and the state the move
// generator keeps beside the game.
class GoGame {
 public:
  static constexpr int kUndoLimit = 10000;  // moves undo can take back

  // A game on a board of `size` points a side (isPlayableSize), the top-left corner of
  // the 19 x 19 arrays; the points beyond it hold EXCLUDED, so the rules and the
  // generator's searches see them as off the board.
  explicit GoGame(int size = kBoardSize) : size_(size) { clear(); }

  // Empty board, Black to move, no history; the generator's state reset.
  void clear();
  // clear() on a board of another size.
  void resize(int size);
  int size() const { return size_; }
  // Whether a stone of `color` may be played at the point.
  MoveRefusal check(int color, GoMove move) const;
  // Plays a stone or a pass of `color`; the opponent of `color` moves next. Returns the
  // fault and changes nothing when the move is illegal. `genBefore`, when given, is the
  // generator's state that undo brings back (its state before it chose this move).
  MoveRefusal play(int color, GoMove move, const MoveGeneratorState* genBefore = nullptr);
  // Takes the last move back (position, side to move, ko points, generator state);
  // false when no move is left to take back: none was played since the last clear or
  // setup, or the move lies more than kUndoLimit moves back.
  bool undo();
  // Places setup stones of `color` (handicap, loaded records) that are not moves. When
  // a point is occupied or any group would be left without a liberty, nothing is placed
  // and the answer is false. The other colour moves next. Undo cannot go back past
  // setup stones.
  bool placeSetup(int color, const std::vector<GoMove>& points);
  // A setup node amid a game (a loaded record's AE, AB and AW after its root): empties
  // the `emptied` points, then places Black's and White's stones on points that are empty
  // by then. Refused (false, nothing changed) like placeSetup. The position reached is
  // the game's start from then on: all its stones are setup stones, no move is left to
  // take back, and the side after the last colour placed moves next.
  bool setUpNode(const std::vector<GoMove>& black, const std::vector<GoMove>& white,
                 const std::vector<GoMove>& emptied);

  const Board& board() const { return board_; }
  const uint8_t (&points() const)[19][19] { return board_.p; }
  int toMove() const { return toMove_; }
  void setToMove(int color) { toMove_ = color; }
  // Moves played since the last clear or setup (passes included).
  int moveCount() const { return static_cast<int>(record_.size()); }
  // Colour and move of each move since the last clear or setup.
  std::vector<std::pair<int, GoMove>> moves() const;
  // Setup stones since the last clear, in the order they were placed.
  const std::vector<std::pair<int, GoMove>>& setupStones() const { return setup_; }
  // Moves undo can take back now.
  int undoDepth() const { return static_cast<int>(history_.size()); }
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
  MoveGeneratorState generatorState() const;
  void restoreGenerator(const MoveGeneratorState& state);

 private:
  // What undo needs of one move.
  struct UndoEntry {
    uint16_t move = 0;                 // packed colour and point
    uint8_t toMove = BLACK;            // side to move before it
    bool newPosition = false;          // the move reached a position not seen before
    std::array<BoardPoint, 2> ko;      // ko points before the move
    MoveGeneratorState gen;            // generator state before the move
    std::vector<uint16_t> capturedAt;  // points of the stones the move captured
  };
  // A scratch board set up to judge a stone of `color`.
  Board judge(int color) const;
  // Forgets the positions and the undo history: the position now is the first one.
  void startHistory();

  int size_ = kBoardSize;
  Board board_;
  int toMove_ = BLACK;
  std::array<BoardPoint, 2> ko_{};     // [0] White's, [1] Black's forbidden retake point
  std::array<int, 2> captured_{};      // stones of [0] White, [1] Black captured
  uint64_t hash_ = 0;                  // of the position now
  std::deque<UndoEntry> history_;      // the last moves, the latest at the back
  std::unordered_set<uint64_t> seen_;  // hashes of every position reached
  std::vector<uint16_t> record_;       // packed colour and point of each move
  std::vector<std::pair<int, GoMove>> setup_;
  MoveGenerator gen_;
};

}  // namespace wb
