#include "mc/tree_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mc/time_control.h"
#include "play/typed_board.h"

namespace wb {
namespace {

TEST(PlayoutTest, NeverFillsOwnEyesAndEndsByTwoPasses) {
  // Black's wall with two eyes on the top edge; whatever else happens, Black keeps them.
  GoBoard start = typed({".X.X.....", "XXXXX....", ".........", ".........", ".........",
                         ".........", ".........", ".........", "........."},
                        WHITE);
  PlayoutPolicy policy;
  for (uint64_t seed = 1; seed <= 200; seed++) {
    PlayoutRng rng(seed);
    GoBoard board = start;
    int moves = 0;
    while (board.passes() < 2 && moves < 1000) {
      const int color = board.toMove();
      const int pt = policy.choose(board, rng);
      if (pt == GoBoard::kPass) {
        board.pass();
      } else {
        ASSERT_FALSE(board.isOwnEye(color, pt)) << "seed " << seed;
        ASSERT_TRUE(board.isLegal(color, pt));
        board.playLegal(color, pt);
      }
      moves++;
    }
    EXPECT_EQ(board.passes(), 2) << "seed " << seed;
    EXPECT_EQ(board.at(0, 0), EMPTY);
    EXPECT_EQ(board.at(2, 0), EMPTY);
    std::string why;
    ASSERT_TRUE(board.checkConsistency(&why)) << why;
  }
}

SearchSettings quick(int playouts, uint64_t seed = 7) {
  SearchSettings s;
  s.playouts = playouts;
  s.seed = seed;
  s.komi = 0.5;
  return s;
}

TEST(TreeSearchTest, SameSeedSameTreeAndVisitsAddUp) {
  GoBoard board(9);
  std::vector<TreeSearch::ChildStats> first;
  for (int run = 0; run < 2; run++) {
    TreeSearch search(quick(600));
    const SearchResult result = search.search(board, {}, {});
    EXPECT_EQ(result.playouts, 600);
    EXPECT_EQ(result.rootVisits, 600);
    const std::vector<TreeSearch::ChildStats> children = search.rootChildren();
    ASSERT_EQ(children.size(), 82u);  // every point and the pass
    int visits = 0;
    for (const auto& c : children) {
      EXPECT_GE(c.visits, 0);
      visits += c.visits;
    }
    EXPECT_EQ(visits, 600);  // each playout goes through one child of the root
    if (run == 0) {
      first = children;
    } else {
      for (size_t i = 0; i < children.size(); i++) {
        EXPECT_EQ(children[i].move, first[i].move);
        EXPECT_EQ(children[i].visits, first[i].visits);
        EXPECT_DOUBLE_EQ(children[i].winRate, first[i].winRate);
        EXPECT_EQ(children[i].raveVisits, first[i].raveVisits);
      }
    }
  }
}

TEST(TreeSearchTest, FindsTheOneMoveThatWinsTheWholeBoard) {
  // With area scoring Black takes the whole 3 x 3 and 5 x 5 boards from the centre and from
  // no other first move; the komi leaves no other way to win.
  struct Case {
    int size;
    double komi;
    int playouts;
  };
  for (const Case& c : std::vector<Case>{{3, 8.5, 3000}, {5, 24.5, 20000}}) {
    SearchSettings settings = quick(c.playouts);
    settings.komi = c.komi;
    TreeSearch search(settings);
    const SearchResult result = search.search(GoBoard(c.size), {}, {});
    EXPECT_EQ(result.move, GoBoard::point(c.size / 2, c.size / 2))
        << c.size << " x " << c.size << ": chose (" << GoBoard::column(result.move) << ", "
        << GoBoard::row(result.move) << ")";
  }
}

TEST(TreeSearchTest, KeepsTheTreeAlongThePlayedMovesAndRefusesRepeats) {
  GoBoard board(9);
  TreeSearch search(quick(400));
  const SearchResult first = search.search(board, {}, {});
  GoBoard next = board;
  next.playLegal(BLACK, first.move);
  const SearchResult second = search.search(next, {}, {first.move});
  EXPECT_GT(second.rootVisits, second.playouts);  // visits from the first search are kept
  // A move that leads elsewhere drops the tree.
  GoBoard other = board;
  other.playLegal(BLACK, GoBoard::point(0, 0));
  const SearchResult third = search.search(other, {}, {GoBoard::point(0, 0)});
  EXPECT_EQ(third.rootVisits, third.playouts);
  // A root move that repeats a position is never chosen.
  const int banned = second.move;
  TreeSearch fresh(quick(300));
  const SearchResult fourth = fresh.search(next, [&](int pt) { return pt == banned; }, {});
  EXPECT_NE(fourth.move, banned);
}

TEST(TreeSearchTest, ModelPriorsRankTheChildrenAndWidenTheSearchWithTheVisits) {
  // A model that likes one point 50 times more than any other: its move comes first among
  // the root's children and takes the most visits, and with few playouts only the first
  // few children by rank are searched at all (the pass always may be).
  const int liked = GoBoard::point(2, 6);
  auto priors = [&](const GoBoard&, const std::vector<int>& points, std::vector<double>& r) {
    r.assign(points.size(), 1.0);
    for (size_t i = 0; i < points.size(); i++)
      if (points[i] == liked) r[i] = 50.0;
  };
  struct Case {
    int playouts;
    int widest;  // widenBase + log(n / 40) / log(1.4), n the root's visits
  };
  for (const Case& c : std::vector<Case>{{30, 2}, {200, 6}, {2000, 13}}) {
    TreeSearch search(quick(c.playouts));
    search.setPriors(priors);
    const SearchResult result = search.search(GoBoard(9), {}, {});
    const std::vector<TreeSearch::ChildStats> children = search.rootChildren();
    ASSERT_EQ(children.size(), 82u);
    EXPECT_EQ(children.front().move, liked);
    EXPECT_EQ(children.back().move, GoBoard::kPass);
    int searched = 0, mostVisits = -1, mostVisited = -1;
    for (size_t i = 0; i < children.size(); i++) {
      if (children[i].visits <= 0) continue;
      if (children[i].move != GoBoard::kPass) {
        searched++;
        EXPECT_LT(static_cast<int>(i), c.widest) << c.playouts << " playouts";
      }
      if (children[i].visits > mostVisits) {
        mostVisits = children[i].visits;
        mostVisited = children[i].move;
      }
    }
    EXPECT_LE(searched, c.widest);
    if (c.playouts >= 2000) {
      EXPECT_GE(searched, 3);
    }
    EXPECT_EQ(mostVisited, liked) << c.playouts << " playouts";
    EXPECT_EQ(result.move, liked);
  }
  // Without widening every child may be searched.
  SearchSettings all = quick(2000);
  all.widenBase = 0;
  TreeSearch wide(all);
  wide.setPriors(priors);
  wide.search(GoBoard(9), {}, {});
  int searched = 0;
  for (const auto& child : wide.rootChildren()) searched += child.visits > 0;
  EXPECT_GT(searched, 13);
}

// Settled boards with one fight left, Black to move, where one move alone wins (each
// answer read by hand and checked by playing every legal move on and counting).
TEST(TreeSearchTest, FindsTheOneWinningMoveOfACaptureRaceAndOfALadder) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    double komi;
    int expected;
  };
  const std::vector<Case> cases = {
      // White's A7-F7 and Black's B6-F6, B5, A5 share the liberty A6; each has one more,
      // C8 and D5. Filling C8 wins the race by a move; A6 first loses it, and so does any
      // other move.
      {"capture race",
       {".X.X.X.X.", "XX.XXXXXX", "OOOOOOXXX", ".XXXXXOOO", "XXO.OOOOO", "OOOOOOOOO", ".O.O.O.O.",
        "OOOOOOOOO", ".O.O.O.O."},
       -11.5,
       GoBoard::point(2, 1)},
      // The White stone at C6 has two liberties: the atari at C7 cuts it from White's wall
      // and starts a ladder along the left edge that takes it; the atari at B6, or any other
      // move, lets it connect at C7.
      {"ladder",
       {".X.XXOO.O", "XXXXXOOOO", "...OOOO.O", "..OX.OOOO", ".XXX.OO.O", "XXXXXOOOO", "XXXXXOO.O",
        ".X.XXOOOO", "XXXXXOO.O"},
       0.5,
       GoBoard::point(2, 2)},
  };
  for (const Case& c : cases) {
    for (uint64_t seed : {1, 2, 3}) {
      SearchSettings settings = quick(4000, seed);
      settings.komi = c.komi;
      TreeSearch search(settings);
      const SearchResult result = search.search(typed(c.rows), {}, {});
      EXPECT_EQ(result.move, c.expected)
          << c.name << ", seed " << seed << ": chose (" << GoBoard::column(result.move) << ", "
          << GoBoard::row(result.move) << ") at " << result.winRate;
    }
  }
}

TEST(TimeControlTest, NeverOverrunsTheClockOverAGame) {
  struct Case {
    double main, byo;
    int stones;
  };
  for (const Case& c : std::vector<Case>{{60, 0, 0}, {10, 5, 5}, {0, 10, 25}, {300, 30, 1}}) {
    GameClock clock{true, c.main, c.byo, c.stones, c.main, 0};
    if (c.main == 0) {
      clock.leftSeconds = c.byo;
      clock.leftStones = c.stones;
    }
    int empties = 361;
    for (int move = 0; move < 400; move++) {
      const double think = thinkingTime(clock, empties, 361, 1.0);
      ASSERT_GE(think, 0.0);
      ASSERT_LT(think, clock.leftSeconds) << "move " << move;
      const double used = think + 0.01;  // the answer's own latency
      clock.leftSeconds -= used;
      if (clock.leftStones > 0) {
        if (--clock.leftStones == 0) {
          clock.leftSeconds = c.byo;
          clock.leftStones = c.stones;
        }
      } else if (clock.leftSeconds <= 1.0 && c.stones > 0) {
        clock.leftSeconds = c.byo;  // main time over: byo-yomi starts
        clock.leftStones = c.stones;
      }
      ASSERT_GT(clock.leftSeconds, 0.0) << "move " << move;
      empties = std::max(20, empties - 1);
    }
  }
  EXPECT_EQ(thinkingTime(GameClock{}, 100, 361, 2.5), 2.5);
}

}  // namespace
}  // namespace wb
