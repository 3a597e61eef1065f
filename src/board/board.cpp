/*
 * Plays and judges moves on a 19 x 19 array of point codes, on which smaller boards are marked off
 * with EXCLUDED points. Liberty counting carries the rest: evalLiberties fills libTable for one
 * colour, and both the legality test and the removal of captured stones read it. Both also depend
 * on myColor and yourColor, so the matching setRoles call must come first. A played move runs from
 * the legality test through the stone, the record, the change of turn and the influence field to
 * the captures. Area scoring and the texts for moves, refusals and results stand apart from that
 * path.
 */
#include "board/board.h"

#include <cstring>

#include "board/game_record.h"
#include "field/influence_field.h"

namespace wb {

void Board::setRolesForMover() {
  myColor = blackToMove ? BLACK : WHITE;
  yourColor = blackToMove ? WHITE : BLACK;
}

// The reverse of setRolesForMover: yourColor becomes the side to move. isForbidden puts down a
// yourColor stone and looks for myColor stones without liberties, so it needs these roles, and
// callers that go on with the same board switch back afterwards.
void Board::setRolesForTest() {
  myColor = blackToMove ? WHITE : BLACK;
  yourColor = blackToMove ? BLACK : WHITE;
}

// Adds to libCount without resetting it, so the caller sets it to 0 first. The colour of the start
// point is not checked: started on an empty point, the walk gives the liberties a stone of that
// colour would have there, joined to its neighbours. In countMark 0 means visited, and the start
// is marked at once so that it never counts as its own liberty.
void Board::countLiberties(int a, int b, int color) {
  std::memset(countMark, 1, sizeof countMark);
  if (!onBoard(a, b)) return;
  // Depth-first walk with an explicit stack; a point is marked when it is pushed, so
  // each point enters the stack at most once and the walk visits the same set as the
  // recursive form.
  int stack[kBoardSize * kBoardSize];
  int top = 0;
  countMark[a][b] = 0;
  stack[top++] = a * kBoardSize + b;
  while (top > 0) {
    int v = stack[--top];
    int x = v / kBoardSize, y = v % kBoardSize;
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; k++) {
      if (!onBoard(nx[k], ny[k])) continue;
      uint8_t& mark = countMark[nx[k]][ny[k]];
      if (mark != 1) continue;
      uint8_t code = p[nx[k]][ny[k]];
      if (code == EMPTY) {
        libCount++;
        // A liberty is marked when counted, so an empty point touching two stones of the group
        // counts once.
        mark = 0;
      } else if (code == color) {
        mark = 0;
        stack[top++] = nx[k] * kBoardSize + ny[k];
      }
    }
  }
}

namespace {

// The up to four neighbours of each point, as flat indices 19a + b, in the order
// (a - 1, b), (a + 1, b), (a, b - 1), (a, b + 1); -1 past an edge.
struct NeighbourTable {
  int16_t of[kBoardSize * kBoardSize][4];
  NeighbourTable() {
    for (int a = 0; a < kBoardSize; a++)
      for (int b = 0; b < kBoardSize; b++) {
        int16_t* n = of[a * kBoardSize + b];
        n[0] = static_cast<int16_t>(a > 0 ? (a - 1) * kBoardSize + b : -1);
        n[1] = static_cast<int16_t>(a < kBoardSize - 1 ? (a + 1) * kBoardSize + b : -1);
        n[2] = static_cast<int16_t>(b > 0 ? a * kBoardSize + b - 1 : -1);
        n[3] = static_cast<int16_t>(b < kBoardSize - 1 ? a * kBoardSize + b + 1 : -1);
      }
  }
};

// Built on the first call and shared by all later ones.
const NeighbourTable& neighbours() {
  static const NeighbourTable table;
  return table;
}

}  // namespace

// Every stone of a group has the group's liberty count, so each group is walked once
// and its count given to all its stones. The last stone's walk is then made as
// countLiberties makes it, which leaves libCount and countMark exactly as a walk from
// every stone in turn would leave them.
void Board::evalLiberties(int color) {
  constexpr int kPoints = kBoardSize * kBoardSize;
  const NeighbourTable& table = neighbours();
  const uint8_t* points = &p[0][0];
  int32_t* libs = &libTable[0][0];
  uint8_t seen[kPoints] = {};       // stones already given their count
  // Groups are numbered from 1, so the initial 0 matches none. Stamping with the number spares
  // clearing the array between groups, and a point shared by two groups still counts once for
  // each.
  uint16_t libStamp[kPoints] = {};  // the last group that counted this liberty
  int16_t members[kPoints];
  int last = -1;
  uint16_t group = 0;
  for (int v0 = 0; v0 < kPoints; v0++) {
    if (points[v0] != color) continue;
    last = v0;
    if (seen[v0]) continue;
    group++;
    int count = 0, liberties = 0;
    seen[v0] = 1;
    members[count++] = static_cast<int16_t>(v0);
    // members is both the queue of the walk and the list of the group: stones found are appended
    // while head moves on, and the loop ends when no stone is left to expand.
    for (int head = 0; head < count; head++) {
      for (const int16_t n : table.of[members[head]]) {
        if (n < 0) continue;
        if (points[n] == EMPTY) {
          if (libStamp[n] != group) {
            libStamp[n] = group;
            liberties++;
          }
        } else if (points[n] == color && !seen[n]) {
          seen[n] = 1;
          members[count++] = n;
        }
      }
    }
    // Entries of libTable at other points keep older values, so a reader must check the colour in
    // p before using the count.
    for (int m = 0; m < count; m++) libs[members[m]] = liberties;
  }
  if (last >= 0) {
    libCount = 0;
    countLiberties(last / kBoardSize, last % kBoardSize, color);
  }
}

// Takes every group of the colour without liberties off the board and returns the number of
// stones. The counts are made once, before the first removal, so a point emptied here cannot save
// the rest of its group.
int Board::removeDead(int color) {
  evalLiberties(color);
  bool mine = color == myColor;
  BoardPoint& ko = mine ? myKoPoint : yourKoPoint;
  ko = {-1, -1};
  int removed = 0;
  for (int a = 0; a < kBoardSize; a++) {
    for (int b = 0; b < kBoardSize; b++) {
      if (p[a][b] != color || libTable[a][b] != 0) continue;
      p[a][b] = EMPTY;
      ko = {a, b};
      (mine ? myLost : yourLost) += 1;
      removed++;
    }
  }
  // A ko point stands only after the capture of exactly one stone; with none or several it is (-1,
  // -1).
  if (removed > 1) ko = {-1, -1};
  return removed;
}

// Needs the roles of setRolesForTest and an empty point. Returns 1 for a point off the board, a
// suicide or an immediate ko retake. After a capturing move is allowed the new stone stays in p,
// with the captured stones still there; after any other result p is as it was.
int Board::isForbidden(int a, int b) {
  if (!onBoard(a, b)) return 1;
  libCount = 0;
  countLiberties(a, b, yourColor);
  // With a liberty of its own or through a friendly neighbour the move is legal, and captures need
  // not be examined.
  if (libCount > 0) return 0;
  p[a][b] = static_cast<uint8_t>(yourColor);
  evalLiberties(myColor);
  int captured = 0;
  for (int x = 0; x < kBoardSize; x++)
    for (int y = 0; y < kBoardSize; y++)
      if (p[x][y] == myColor && libTable[x][y] == 0) captured++;
  // Capturing two or more stones is allowed even on the ko point, since that cannot repeat the
  // previous position.
  if (captured == 0 || (captured == 1 && yourKoPoint == BoardPoint{a, b})) {
    p[a][b] = EMPTY;
    return 1;
  }
  return 0;
}

void Board::copyToBackup() { std::memcpy(boardBackup, p, sizeof p); }

void Board::restoreFromBackup() { std::memcpy(p, boardBackup, sizeof p); }

// Also returns the board to full size, so a smaller board needs setPlaySize again afterwards.
void Board::clearPoints() {
  std::memset(p, EMPTY, sizeof p);
  size = kBoardSize;
}

// Stones within the new size stay and those beyond it are lost. Going from 19 to 9 and then to 13
// gives the points in rows and columns 9 to 12 back as EMPTY. An EXCLUDED point is neither empty
// nor a stone, so liberty walks stop there as at an edge.
void Board::setPlaySize(int n) {
  size = n < kSmallBoard ? kSmallBoard : n > kBoardSize ? kBoardSize : n;
  for (int a = 0; a < kBoardSize; a++)
    for (int b = 0; b < kBoardSize; b++)
      if (!onBoard(a, b, size))
        p[a][b] = EXCLUDED;
      else if (p[a][b] == EXCLUDED)
        p[a][b] = EMPTY;
}

// Stops at the first broken rule and describes it in why, which may be null and is left untouched
// when all rules hold.
bool Board::checkConsistency(std::string* why, bool allowExcluded) const {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  uint8_t maxCode = allowExcluded ? EXCLUDED : BLACK;
  for (int a = 0; a < kBoardSize; a++) {
    for (int b = 0; b < kBoardSize; b++) {
      // The point's name is made only when a check fails: checks run after many moves.
      auto at = [a, b] { return " at " + std::to_string(a) + "," + std::to_string(b); };
      if (!onBoard(a, b, size)) {
        if (p[a][b] != EXCLUDED)
          return fail("a point beyond the board in play is not EXCLUDED" + at());
      } else if (p[a][b] > maxCode) {
        return fail("p holds code " + std::to_string(p[a][b]) + at());
      }
      if (boardBackup[a][b] > EXCLUDED) return fail("boardBackup holds a bad code" + at());
      if (countMark[a][b] > 1) return fail("countMark is not 0 or 1" + at());
    }
  }
  if (size < 2 || size > kBoardSize) return fail("the size is not 2 .. 19");
  if (blackToMove != 0 && blackToMove != 1) return fail("blackToMove is not 0 or 1");
  if (myColor < 0 || myColor > BLACK || yourColor < 0 || yourColor > BLACK)
    return fail("a colour role is not a colour");
  // Two roles of 0 pass; the clash counts only once a role is set.
  if (myColor != 0 && myColor == yourColor) return fail("both roles hold the same colour");
  auto koOk = [](BoardPoint k) { return k == BoardPoint{-1, -1} || onBoard(k.a, k.b); };
  if (!koOk(myKoPoint) || !koOk(yourKoPoint)) return fail("a ko point is off the board");
  if (!onBoard(lastPoint9.a, lastPoint9.b, kSmallBoard))
    return fail("lastPoint9 is off the 9 x 9 board");
  if (myLost < 0 || yourLost < 0) return fail("a lost-stone counter is negative");
  return true;
}

// The letters count from a: Black at (3, 15) gives "B[dp]".
std::string moveEntry(int32_t blackToMove, int a, int b) {
  std::string e = blackToMove == 1 ? "B[" : "W[";
  e += static_cast<char>('a' + a);
  e += static_cast<char>('a' + b);
  e += ']';
  return e;
}

std::string passEntry(int32_t blackToMove) { return blackToMove == 1 ? "B PASS" : "W PASS"; }

// Returns false with the points and the turn unchanged when the move is refused. On success
// boardBackup holds the position before the move.
bool playHumanMove(Board& board, InfluenceField& field, GameRecord& record, int a, int b,
                   BoardSize size) {
  bool small = size == BoardSize::Corner9;
  // The range test knows only 9 and 19; on sizes between, points beyond the edge are refused
  // because EXCLUDED is not EMPTY.
  if (!onBoard(a, b, small ? kSmallBoard : kBoardSize) || board.p[a][b] != EMPTY) return false;
  board.copyToBackup();
  board.setRolesForTest();
  if (board.isForbidden(a, b)) {
    board.restoreFromBackup();
    board.setRolesForMover();
    return false;
  }
  board.setRolesForMover();
  uint8_t stone = board.blackToMove ? BLACK : WHITE;
  board.p[a][b] = stone;
  // Written before the turn changes, because the entry takes its colour from blackToMove.
  record.appendLine(moveEntry(board.blackToMove, a, b));
  board.blackToMove = 1 - board.blackToMove;
  if (small) board.setRolesForMover();
  int sign = stone == BLACK ? 1 : -1;
  if (small)
    field.addStone(InfluenceField::Kernel::K9, a, b, sign, kSmallBoard);
  else
    field.addStone(InfluenceField::Kernel::K19, a, b, sign, kBoardSize);
  // The turn has passed, so the side now to move is the opponent, whose stones may have been
  // captured.
  board.removeDead(board.blackToMove ? BLACK : WHITE);
  record.advanceEntry();
  return true;
}

// Each stone on the board counts one point, and an empty region counts for a colour when it
// touches that colour alone. A region touching both, or none as on an empty board, counts for
// nobody.
AreaCount areaCount(const uint8_t (&p)[19][19]) {
  AreaCount count;
  bool seen[19][19] = {};
  int stack[kBoardSize * kBoardSize];
  for (int a = 0; a < kBoardSize; a++)
    for (int b = 0; b < kBoardSize; b++) {
      if (p[a][b] == BLACK) count.black++;
      if (p[a][b] == WHITE) count.white++;
      if (p[a][b] != EMPTY || seen[a][b]) continue;
      // One empty region: its size and the colours of the stones around it.
      int size = 0, top = 0;
      bool touchesBlack = false, touchesWhite = false;
      seen[a][b] = true;
      stack[top++] = a * kBoardSize + b;
      while (top > 0) {
        const int v = stack[--top];
        const int x = v / kBoardSize, y = v % kBoardSize;
        size++;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; k++) {
          if (!onBoard(nx[k], ny[k])) continue;
          const uint8_t code = p[nx[k]][ny[k]];
          if (code == BLACK) touchesBlack = true;
          if (code == WHITE) touchesWhite = true;
          if (code == EMPTY && !seen[nx[k]][ny[k]]) {
            seen[nx[k]][ny[k]] = true;
            stack[top++] = nx[k] * kBoardSize + ny[k];
          }
        }
      }
      if (touchesBlack && !touchesWhite) count.black += size;
      if (touchesWhite && !touchesBlack) count.white += size;
    }
  return count;
}

// The plain difference: 185 to 176 gives "B+9", and equal counts give "0".
std::string areaResult(const AreaCount& count) {
  if (count.black == count.white) return "0";
  return count.black > count.white ? "B+" + std::to_string(count.black - count.white)
                                   : "W+" + std::to_string(count.white - count.black);
}

MoveRefusal moveRefusal(const Board& board, int a, int b, int limit) {
  if (!onBoard(a, b, limit)) return MoveRefusal::OffBoard;
  if (board.p[a][b] != EMPTY) return MoveRefusal::Occupied;
  // isForbidden changes points and counts, so it works on a copy.
  Board trial = board;
  trial.setRolesForTest();
  if (!trial.isForbidden(a, b)) return MoveRefusal::None;
  // Refused: a ko retake when the stone would take exactly the single stone just taken.
  trial.p[a][b] = static_cast<uint8_t>(trial.yourColor);
  trial.evalLiberties(trial.myColor);
  int captured = 0;
  for (int x = 0; x < kBoardSize; x++)
    for (int y = 0; y < kBoardSize; y++)
      if (trial.p[x][y] == trial.myColor && trial.libTable[x][y] == 0) captured++;
  // isForbidden refuses an empty point on the board for no capture or for one stone on the ko
  // point, so the count alone tells the two apart.
  return captured == 1 ? MoveRefusal::Ko : MoveRefusal::Suicide;
}

std::string pointName(int a, int b, PointNames names) {
  if (names == PointNames::GoProgram && onBoard(a, b))
    return std::string(1, "ABCDEFGHJKLMNOPQRST"[a]) + std::to_string(kBoardSize - b);
  return "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

std::string refusalText(MoveRefusal why, int32_t blackToMove, int a, int b, PointNames names) {
  const char* reason = nullptr;
  switch (why) {
    case MoveRefusal::None:
      return "";
    case MoveRefusal::OffBoard:
      reason = "is off the board";
      break;
    case MoveRefusal::Occupied:
      reason = "is occupied";
      break;
    case MoveRefusal::Suicide:
      reason = "would be suicide";
      break;
    case MoveRefusal::Ko:
      reason = "would retake the ko at once";
      break;
  }
  return std::string(kMoveRefusedPrefix) + (blackToMove ? "Black" : "White") + " at " +
         pointName(a, b, names) + " " + reason;
}

// The entry is made before the turn changes, so it names the side that passed.
std::string passMove(Board& board, GameRecord& record) {
  std::string e = passEntry(board.blackToMove);
  record.appendToMoveList(e);
  board.blackToMove = 1 - board.blackToMove;
  board.setRolesForMover();
  return e;
}

void clearPlayBoard(Board& board, GameRecord& record) {
  board.clearPoints();
  record.entryIndex = -1;
}

void newBoard(Board& board, InfluenceField& field, GameRecord& record) {
  field.resetField();
  record.entryIndex = -1;
  board.blackToMove = 1;
  board.clearPoints();
  record.clearList();
  record.resultText.clear();
}

void takeBackLastPoint9(Board& board, InfluenceField& field) {
  BoardPoint at = board.lastPoint9;
  if (onBoard(at.a, at.b)) {
    board.p[at.a][at.b] = EMPTY;
    // The stone belonged to the side not now to move. With Black to move it was White's, added as
    // -1, so +1 cancels it in the field. The turn is left as it is.
    field.addStone(InfluenceField::Kernel::K9, at.a, at.b, board.blackToMove ? 1 : -1, kSmallBoard);
  }
}

}  // namespace wb
