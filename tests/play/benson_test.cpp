#include "play/benson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/typed_board.h"

namespace wb {
namespace {

// The stones of `color` Benson's algorithm leaves, as the rows of the board with the others
// blanked out.
std::vector<std::string> aliveRows(const GoBoard& board, int color) {
  const PassAlive alive = passAlive(board, color);
  std::vector<std::string> rows;
  for (int b = 0; b < board.size(); b++) {
    std::string row;
    for (int a = 0; a < board.size(); a++) {
      const int pt = GoBoard::point(a, b);
      row += alive.stone[pt] ? (color == BLACK ? 'X' : 'O') : alive.vitalRegion[pt] ? '+' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(Benson, PassAliveStrings) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int color;
    std::vector<std::string> alive;  // pass-alive stones, '+' on their vital regions
  };
  const std::vector<Case> cases = {
      {"three eyes on the edge",
       {".X.X.", "XXXXX", ".....", ".....", "....."},
       BLACK,
       {"+X+X+", "XXXXX", ".....", ".....", "....."}},
      {"one eye",
       {".X...", "XX...", ".....", ".....", "....."},
       BLACK,
       {".....", ".....", ".....", ".....", "....."}},
      {"a straight three is one region",
       {"...X..", "XXXX..", "......", "......", "......", "......"},
       BLACK,
       {"......", "......", "......", "......", "......", "......"}},
      // The white stone sits in a region whose every empty point is a black liberty.
      {"a dead stone in an eye",
       {".XO.X.", "XXXXXX", "......", "......", "......", "......"},
       BLACK,
       {"+X++X+", "XXXXXX", "......", "......", "......", "......"}},
      // The second eye also borders a lone stone that has no second eye of its own: once
      // that stone goes, the eye goes with it and so does the first string.
      {"an eye shared with a string that dies",
       {".X.X..", "XXX...", "......", "......", "......", "......"},
       BLACK,
       {"......", "......", "......", "......", "......", "......"}},
      {"the same eyes held by one string",
       {".X.X..", "XXXX..", "......", "......", "......", "......"},
       BLACK,
       {"+X+X..", "XXXX..", "......", "......", "......", "......"}},
      // Two strings that each border both eyes live together.
      {"two strings sharing two eyes",
       {"X.X..", ".XX..", "XX...", ".....", "....."},
       BLACK,
       {"X+X..", "+XX..", "XX...", ".....", "....."}},
      {"white lives too",
       {".X.O.O.", "XXXOOOO", ".......", ".......", ".......", ".......", "......."},
       WHITE,
       {"...O+O+", "...OOOO", ".......", ".......", ".......", ".......", "......."}},
      {"an empty board", {"...", "...", "..."}, BLACK, {"...", "...", "..."}},
  };
  for (const Case& c : cases) EXPECT_EQ(aliveRows(typed(c.rows), c.color), c.alive) << c.name;
}

}  // namespace
}  // namespace wb
