#pragma once
#include <cstdint>
#include <string>

#include "core/stones.h"

namespace wb {

struct InfluenceField;
struct GameRecord;

// A (column, row) pair of the play board; (-1, -1) when unset.
struct BoardPoint {
  int32_t a = 0;  // first index: column
  int32_t b = 0;  // second index: row
  bool operator==(const BoardPoint&) const = default;
};

// The one play board and everything the move rules keep beside it.
struct Board {
  uint8_t p[19][19] = {};            // play board, [column][row], colour codes
  uint8_t boardBackup[19][19] = {};  // copy of p taken before a move is tried
  int32_t libTable[19][19] = {};     // liberties per stone of the colour last given to
                                     // evalLiberties; other points keep older values
  uint8_t countMark[19][19] = {};    // countLiberties marks: 1 = not yet visited, 0 = visited
  int32_t blackToMove = 1;           // 1 = Black to move, 0 = White to move
  int32_t myColor = 0;               // colour the engine plays; 0 until first set
  int32_t yourColor = 0;             // colour whose moves isForbidden judges; 0 until first set
  int32_t libCount = 0;              // liberty counter filled by countLiberties
  BoardPoint myKoPoint{0, 0};        // single stone of myColor last captured, or (-1, -1)
  BoardPoint yourKoPoint{0, 0};      // single stone of yourColor last captured, or (-1, -1)
  int32_t myLost = 0;                // stones of myColor removed since the last game reset
  int32_t yourLost = 0;              // stones of yourColor removed since the last game reset
  BoardPoint lastPoint9{0, 0};       // last point clicked on the 9 x 9 board
  int32_t size = kBoardSize;         // points a side of the board in play: 19 for the play
                                     // board; a smaller game's points beyond hold EXCLUDED

  // myColor = the side to move, yourColor = its opponent.
  void setRolesForMover();
  // The opposite roles: yourColor = the side to move, as isForbidden expects.
  void setRolesForTest();
  // Adds to libCount the liberties of the group of `color` through (a, b); the start
  // point itself may be empty. The caller sets libCount to 0 first.
  void countLiberties(int a, int b, int color);
  // libTable of every stone of `color`, scanning column by column.
  void evalLiberties(int color);
  // Removes the stones of `color` without liberties and keeps the ko point of a single
  // capture; returns how many stones were removed.
  int removeDead(int color);
  // 1 when a stone of yourColor may not be played at (a, b) (suicide or ko retake).
  // When the move is allowed because it captures, the stone stays placed.
  int isForbidden(int a, int b);
  void copyToBackup();
  void restoreFromBackup();
  // Every point of p becomes EMPTY, the whole board in play.
  void clearPoints();
  // The board in play becomes the corner of n x n points (9 .. 19): the points beyond
  // hold EXCLUDED, so that they are neither liberties nor points to play; the others
  // keep their stones.
  void setPlaySize(int n);

  // Cheap invariant check; `why` receives the first broken rule. EXCLUDED points are
  // only legal inside one step of the computer's game.
  bool checkConsistency(std::string* why = nullptr, bool allowExcluded = false) const;
};

// Record entries: "B[dp]" for a move, "B PASS" for a pass; the colour letter is "B"
// when blackToMove is 1 and "W" otherwise.
std::string moveEntry(int32_t blackToMove, int a, int b);
std::string passEntry(int32_t blackToMove);

enum class BoardSize { Full19, Corner9 };

// The human move at (a, b). Returns false, with the board unchanged, when the point is
// occupied, off the board or forbidden. Otherwise the stone is placed, its entry added
// to the record list, its field contribution added with the kernel of `size`, the
// opponent's dead stones removed and entryIndex advanced. On the 9 x 9 board the roles
// are set once more after the turn changes, so the capture is written into myKoPoint
// and an immediate ko retake is not refused.
bool playHumanMove(Board& board, InfluenceField& field, GameRecord& record, int a, int b,
                   BoardSize size);

// Area count: each side's stones plus the empty points whose region touches only
// that side's stones. Every stone counts as alive.
struct AreaCount {
  int black = 0;
  int white = 0;
  bool operator==(const AreaCount&) const = default;
};
AreaCount areaCount(const uint8_t (&p)[19][19]);

// The result of an area count with no komi as a game file writes it: "B+12", "W+3", "0".
std::string areaResult(const AreaCount& count);

// Why a human move is refused, or None when it may be played.
enum class MoveRefusal { None, OffBoard, Occupied, Suicide, Ko };

// The judgement playHumanMove makes, without changing the board: occupied, off the
// board of `limit` points a side, suicide, or the retake of a single stone just taken.
MoveRefusal moveRefusal(const Board& board, int a, int b, int limit = kBoardSize);

// How every refused-move text begins.
inline constexpr const char* kMoveRefusedPrefix = "Move refused: ";

// How status texts name a point: the board's indices "(15, 5)", or as Go programs do,
// a column letter A-T without I and the row counted 19 to 1 from the top ("Q14").
enum class PointNames { Indices, GoProgram };
std::string pointName(int a, int b, PointNames names);

// The status-bar text for a refused move of the side to move at (a, b), "" for None.
std::string refusalText(MoveRefusal why, int32_t blackToMove, int a, int b,
                        PointNames names = PointNames::Indices);

// Pass: appends the pass entry of the side to move to moveList (when a slot is free),
// hands the turn over and sets the roles for the new mover. Returns the entry.
std::string passMove(Board& board, GameRecord& record);

// "=0 New": empty points and entryIndex -1.
void clearPlayBoard(Board& board, GameRecord& record);

// New: field reset, entryIndex -1, Black to move, empty points, the record list
// emptied and its result forgotten. moveCount, the ko points and the lost-stone
// counters stay as they are.
void newBoard(Board& board, InfluenceField& field, GameRecord& record);

// The first half of Undo: empties lastPoint9 and takes its stone back out of the field
// with the 9 x 9 kernel (added when Black is to move, subtracted otherwise). Undo then
// passes; captured stones are not restored.
void takeBackLastPoint9(Board& board, InfluenceField& field);

}  // namespace wb
