#include "play/dead_stones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/typed_board.h"

namespace wb {
namespace {

// The status of each stone as rows: 'a' alive, 'd' dead, 's' seki, '.' empty.
std::vector<std::string> statusRows(const GoBoard& board, const StoneStatusMap& map) {
  std::vector<std::string> rows;
  for (int b = 0; b < board.size(); b++) {
    std::string row;
    for (int a = 0; a < board.size(); a++) {
      const StoneStatus s = map.at(GoBoard::point(a, b));
      row += s == StoneStatus::Alive  ? 'a'
             : s == StoneStatus::Dead ? 'd'
             : s == StoneStatus::Seki ? 's'
                                      : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(DeadStones, FinishedPositions) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> status;
    int area;  // Black's less White's after the dead stones are taken off
  };
  const std::vector<Case> cases = {
      {"a stone of each colour inside the other's area",
       {"..XO...", "..XO.O.", "..XO...", ".OXO...", "..XO.X.", "..XO...", "..XO..."},
       {"..aa...", "..aa.a.", "..aa...", ".daa...", "..aa.d.", "..aa...", "..aa..."},
       21 - 28},
      // Black's corner group is pass-alive; the white stones in its eye are dead whatever
      // the playouts say, and the black stones inside White's area are dead by them.
      {"pass-alive group with stones in its eye",
       {".XO.XO...", "XXXXXOOOO", "....XO...", "XXXXXO.X.", "....XO...", "....XO...", "....XO...",
        "....XO.X.", "....XO..."},
       {".ad.aa...", "aaaaaaaaa", "....aa...", "aaaaaa.d.", "....aa...", "....aa...", "....aa...",
        "....aa.d.", "....aa..."},
       45 - 36},
      // Two inner strings with an eye each share the liberty at the top: whoever fills it
      // is taken. Their eyes count for their owners; the shared point for no one.
      {"seki in the corner",
       {".X.O.OX", "XXOOOOX", "OOXXXXX", "OOX....", ".OX....", "OOX....", ".OX...."},
       {".s.s.sa", "ssssssa", "aaaaaaa", "aaa....", ".aa....", "aaa....", ".aa...."},
       31 - 17},
  };
  for (const Case& c : cases) {
    const GoBoard board = typed(c.rows);
    const StoneStatusMap map = classifyStones(board);
    EXPECT_EQ(statusRows(board, map), c.status) << c.name;
    EXPECT_EQ(finalArea(board, map), c.area) << c.name;
  }
}

TEST(DeadStones, SameSeedSameEstimate) {
  const GoBoard board =
      typed({"..XO...", "..XO.O.", "..XO...", ".OXO...", "..XO.X.", "..XO...", "..XO..."});
  const StoneStatusMap first = classifyStones(board, {.playouts = 50, .seed = 9});
  const StoneStatusMap second = classifyStones(board, {.playouts = 50, .seed = 9});
  EXPECT_EQ(first.ownership.black, second.ownership.black);
  EXPECT_EQ(first.ownership.meanScore, second.ownership.meanScore);
}

}  // namespace
}  // namespace wb
