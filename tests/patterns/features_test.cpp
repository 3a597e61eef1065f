/*
 * Checks the board-based move features and pattern codes against slower, independent calculations.
 * Literal redoes captures, ko and ladders on a plain grid, literalFeatures derives a move's
 * features from it, and randomBoard supplies positions on which the two results must agree group
 * by group. Other tests use properties in place of a reference: a game turned eight ways must give
 * equal features, hashes carried move by move must equal fresh ones, and a turned 3 x 3 grid must
 * keep its canonical code. The random generators have fixed seeds, so a failure comes back on the
 * next run.
 */
#include "patterns/features.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "patterns/large_patterns.h"
#include "patterns/pattern3x3.h"
#include "play/typed_board.h"

namespace wb {
namespace {

// The features written plainly over a grid with flood fills and a played-out copy of
// the position: the reference the board-based extraction is held against.
struct Literal {
  int n;
  std::vector<int> c;  // colour codes, index a + n * b; off the board reads kBorder

  int at(int a, int b) const {
    return a < 0 || b < 0 || a >= n || b >= n ? GoBoard::kBorder : c[a + n * b];
  }
  // The string through (a, b) and its liberties.
  void string(int a, int b, std::set<int>& stones, std::set<int>& libs) const {
    const int colour = at(a, b);
    std::vector<int> todo{a + n * b};
    stones = {a + n * b};
    libs.clear();
    while (!todo.empty()) {
      const int p = todo.back();
      todo.pop_back();
      const int pa = p % n, pb = p / n;
      const int next[4][2] = {{pa, pb - 1}, {pa - 1, pb}, {pa + 1, pb}, {pa, pb + 1}};
      for (const auto& q : next) {
        const int v = at(q[0], q[1]);
        if (v == EMPTY) libs.insert(q[0] + n * q[1]);
        // insert reports whether the stone is new, so each stone is queued once and the fill ends
        // even on strings that close a loop.
        if (v == colour && stones.insert(q[0] + n * q[1]).second) todo.push_back(q[0] + n * q[1]);
      }
    }
  }
  int liberties(int a, int b) const {
    std::set<int> s, l;
    string(a, b, s, l);
    return static_cast<int>(l.size());
  }
  // Plays a stone: captures, then refuses suicide and the retake of a ko (a single
  // stone that took a single stone and has one liberty).
  int ko = -1, koColour = 0;
  // Returns false and leaves this position untouched when the move is refused, because the work is
  // done on a copy that is assigned back only at the end.
  bool play(int a, int b, int colour) {
    const int p = a + n * b;
    if (at(a, b) != EMPTY || (p == ko && colour == koColour)) return false;
    Literal next = *this;
    next.c[p] = colour;
    std::set<int> taken;
    const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& s : steps) {
      // 3 - colour gives the other side, which relies on the two stone colours adding up to 3.
      if (next.at(a + s[0], b + s[1]) != 3 - colour) continue;
      std::set<int> stones, libs;
      next.string(a + s[0], b + s[1], stones, libs);
      if (libs.empty()) taken.insert(stones.begin(), stones.end());
    }
    // Captured stones come off before the mover's own liberties are counted; otherwise a stone
    // that lives only by capturing would be refused as suicide.
    for (int q : taken) next.c[q] = EMPTY;
    std::set<int> stones, libs;
    next.string(a, b, stones, libs);
    if (libs.empty()) return false;
    // Rewritten by every accepted move, so a ko ban ends as soon as another stone is played.
    next.ko = taken.size() == 1 && stones.size() == 1 && libs.size() == 1 ? *taken.begin() : -1;
    next.koColour = 3 - colour;
    *this = next;
    return true;
  }
  // The liberties of the string on (a, b) in the board's point order (row by row).
  std::vector<std::pair<int, int>> libertyPoints(int a, int b) const {
    std::set<int> s, l;
    string(a, b, s, l);
    std::vector<std::pair<int, int>> out;
    for (int q : l) out.push_back({q % n, q / n});
    // Sorting by row and then column fixes which liberty is tried first, which matters once the
    // shared reading budget can run out.
    std::sort(out.begin(), out.end(), [](auto x, auto y) {
      return std::pair(x.second, x.first) < std::pair(y.second, y.first);
    });
    return out;
  }
  // The ladder read plainly: the string on (a, b) is in atari and its owner moves.
  bool ladder(int a, int b, int& budget) const {
    // The budget is one counter passed by reference through the whole reading, so every branch
    // draws on it. When it runs out, the ladder counts as not working.
    if (--budget < 0) return false;
    const int defender = at(a, b);
    std::set<int> stones, libs;
    string(a, b, stones, libs);
    const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    // An attacking string in atari next to the defender could be captured, so the reading stops
    // there and calls the string free.
    for (int q : stones)
      for (const auto& s : steps) {
        const int x = q % n + s[0], y = q / n + s[1];
        if (at(x, y) == 3 - defender && liberties(x, y) == 1) return false;
      }
    // There must be a liberty here; the callers come in only with exactly one.
    const int lib = *libs.begin();
    Literal next = *this;
    if (!next.play(lib % n, lib / n, defender)) return true;
    // After the extension, three liberties are too many for one stone to give atari, one or none
    // means the string is caught, and exactly two leave the attacker a choice that is tried both
    // ways below.
    const int count = next.liberties(a, b);
    if (count >= 3) return false;
    if (count <= 1) return true;
    for (const auto& [x, y] : next.libertyPoints(a, b)) {
      Literal after = next;
      if (!after.play(x, y, 3 - defender)) continue;
      // The atari must hold: the defender is left with one liberty, and the string of the new
      // attacking stone has two or more, so it can't be taken at once.
      if (after.liberties(a, b) != 1 || after.liberties(x, y) < 2) continue;
      if (after.ladder(a, b, budget)) return true;
    }
    return false;
  }
};

// Copies the stones only. The ko field keeps its default of -1, so a retake that the board forbids
// still looks playable here and the comparison has to exclude it.
Literal literalOf(const GoBoard& board) {
  Literal l{board.size(), {}};
  for (int b = 0; b < l.n; b++)
    for (int a = 0; a < l.n; a++) l.c.push_back(board.at(a, b));
  return l;
}

uint64_t sizeClass(int stones) { return stones <= 1 ? 0 : stones <= 3 ? 1 : 2; }

// The features of a stone of `mover` at (a, b), or false when the stone would have no
// liberty.
bool literalFeatures(const Literal& before, int a, int b, int mover, int last, int second,
                     MoveFeatures& f) {
  const int opp = mover == BLACK ? WHITE : BLACK;
  const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  f = MoveFeatures{};
  Neighbourhood nb;
  // Row by row without the centre, so the direct neighbours north, west, east and south have the
  // indices 1, 3, 4 and 6.
  const int ring[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int k = 0; k < 8; k++) {
    const int v = before.at(a + ring[k][0], b + ring[k][1]);
    nb.colours[k] = v == GoBoard::kBorder ? kOffBoard
                    : v == EMPTY          ? kEmpty
                    : v == mover          ? kOwn
                                          : kOpponent;
  }
  for (int m = 0; m < 4; m++) {
    const int qa = a + steps[m][0], qb = b + steps[m][1];
    const int v = before.at(qa, qb);
    nb.liberties[m] = v == WHITE || v == BLACK ? std::min(before.liberties(qa, qb), 3) : 0;
  }
  f[FeatureGroup::Pattern3x3] = pattern3x3Code(nb);

  // Play it out on a copy.
  Literal after = before;
  // The stone is set here without any rule check, to count captures and liberties, whereas
  // `played` goes through play() and carries the ko state that the ladder reading needs.
  after.c[a + before.n * b] = mover;
  after.ko = -1;
  Literal played = before;
  played.play(a, b, mover);
  std::set<int> captured;
  for (const auto& s : steps) {
    const int qa = a + s[0], qb = b + s[1];
    if (after.at(qa, qb) != opp) continue;
    std::set<int> stones, libs;
    after.string(qa, qb, stones, libs);
    if (libs.empty()) captured.insert(stones.begin(), stones.end());
  }
  for (int p : captured) after.c[p] = EMPTY;
  const int libsAfter = after.liberties(a, b);
  // No liberty even after the captures means suicide. f is then only partly filled and the caller
  // must ignore it.
  if (libsAfter == 0) return false;

  std::set<std::set<int>> ownStrings;
  bool ownInAtari = false;
  for (const auto& s : steps) {
    const int qa = a + s[0], qb = b + s[1];
    if (before.at(qa, qb) != mover) continue;
    std::set<int> stones, libs;
    before.string(qa, qb, stones, libs);
    ownStrings.insert(stones);
    if (libs.size() == 1) ownInAtari = true;
  }
  // The value is a reason times 3 plus the size class. Taking two stones that include the last
  // move gives 2 * 3 + 1 = 7; taking the last move outranks saving an own string in atari.
  if (!captured.empty()) {
    bool saves = false;
    for (int p : captured) {
      const int pa = p % before.n, pb = p / before.n;
      for (const auto& s : steps)
        if (before.at(pa + s[0], pb + s[1]) == mover && before.liberties(pa + s[0], pb + s[1]) == 1)
          saves = true;
    }
    const bool tookLast =
        last > 0 && captured.count(GoBoard::column(last) + before.n * GoBoard::row(last));
    f[FeatureGroup::Capture] = (tookLast ? 2
                                : saves  ? 1
                                         : 0) *
                                   3 +
                               sizeClass(static_cast<int>(captured.size()));
  }
  // Value 1 stands for three liberties or more, 2 for two liberties where some atari starts a
  // working ladder, and 0 for two liberties where none was found. A move that captures is left to
  // the Capture group.
  if (ownInAtari && captured.empty() && libsAfter >= 2) {
    uint64_t escape = libsAfter >= 3 ? 1 : 0;
    int budget = 200;
    if (libsAfter == 2)
      for (const auto& [x, y] : played.libertyPoints(a, b)) {
        // Each attempt starts from the same position after the move, while both attempts draw on
        // the one budget of 200.
        Literal atari = played;
        if (escape == 0 && atari.play(x, y, opp) && atari.liberties(a, b) == 1 &&
            atari.liberties(x, y) >= 2 && atari.ladder(a, b, budget))
          escape = 2;
      }
    f[FeatureGroup::EscapeAtari] = escape;
  }
  if (libsAfter >= 2) {
    bool atari = false, atariLast = false;
    std::set<int> threatened;
    for (const auto& s : steps) {
      const int qa = a + s[0], qb = b + s[1];
      if (after.at(qa, qb) != opp) continue;
      std::set<int> stones, libs;
      after.string(qa, qb, stones, libs);
      if (libs.size() != 1) continue;
      atari = true;
      threatened.insert(stones.begin(), stones.end());
      if (last > 0 && stones.count(GoBoard::column(last) + before.n * GoBoard::row(last)))
        atariLast = true;
    }
    if (atari) {
      uint64_t value = atariLast ? 1 : 0;
      int budget = 200;
      std::set<int> asked;
      for (const auto& s : steps) {
        const int qa = a + s[0], qb = b + s[1];
        if (value == 2 || played.at(qa, qb) != opp || played.liberties(qa, qb) != 1) continue;
        std::set<int> stones, libs;
        played.string(qa, qb, stones, libs);
        // The stones are an ordered set, so the smallest index names a string. Without this check
        // a string touched on two sides would be read twice and spend the budget twice.
        if (asked.count(*stones.begin())) continue;
        asked.insert(*stones.begin());
        if (played.ladder(qa, qb, budget)) value = 2;
      }
      // A working ladder on one stone gives 2 * 3 + 0 = 6; an atari without a ladder on a single
      // stone that was the last move gives 1 * 3 + 0 = 3.
      f[FeatureGroup::Atari] = value * 3 + sizeClass(static_cast<int>(threatened.size()));
    }
  }
  if (libsAfter == 1) f[FeatureGroup::SelfAtari] = ownStrings.empty() ? 0 : 1;
  if (!ownStrings.empty()) f[FeatureGroup::Extends] = ownStrings.size() > 1 ? 1 : 0;
  f[FeatureGroup::Liberties] = static_cast<uint64_t>(std::min(libsAfter, 6));
  const int edge = std::min({a, b, before.n - 1 - a, before.n - 1 - b});
  if (edge <= 4) f[FeatureGroup::EdgeDistance] = static_cast<uint64_t>(edge);
  auto distance = [&](int from) {
    const int dx = std::abs(GoBoard::column(from) - a), dy = std::abs(GoBoard::row(from) - b);
    // The longer side counts twice, so a direct neighbour is at 2, a diagonal one at 3 and a
    // one-point jump at 4. Everything from 17 up shares one value.
    return static_cast<uint64_t>(std::min(dx + dy + std::max(dx, dy), 17));
  };
  if (last > 0) f[FeatureGroup::LastDistance] = distance(last);
  if (second > 0) f[FeatureGroup::SecondDistance] = distance(second);
  // The shapes around a neighbouring last (or second-last) move: grids of 3 x 3 and of
  // the radius-2 diamond turned literally, the move's place marked, the smallest code.
  auto near = [&](int move, int reach) {
    // Reach 1 accepts the eight points around the move, reach 2 the twelve whose column and row
    // offsets add up to at most 2. A jump such as (2, 0) passes only the second, a diagonal (1, 1)
    // passes both.
    const int dx = GoBoard::column(move) - a, dy = GoBoard::row(move) - b;
    return move > 0 && std::abs(dx) + std::abs(dy) >= 1 &&
           (reach == 1 ? std::max(std::abs(dx), std::abs(dy)) == 1
                       : std::abs(dx) + std::abs(dy) <= 2);
  };
  auto turned = [](int s, int x, int y) {
    if (s & 1) x = -x;
    if (s & 2) y = -y;
    if (s & 4) std::swap(x, y);
    return std::pair(x, y);
  };
  auto marked3x3 = [&](int move) {
    uint32_t best = ~uint32_t{0};
    const int mx = GoBoard::column(move) - a, my = GoBoard::row(move) - b;
    for (int s = 0; s < 8; s++) {
      Neighbourhood t;
      int mark = 0;
      for (int k = 0; k < 8; k++) {
        const auto [x, y] = turned(s, ring[k][0], ring[k][1]);
        const int to =
            static_cast<int>(std::find_if(std::begin(ring), std::end(ring),
                                          [&](const int* r) { return r[0] == x && r[1] == y; }) -
                             std::begin(ring));
        t.colours[to] = nb.colours[k];
        const int adjFrom[4] = {1, 3, 4, 6};
        for (int m = 0; m < 4; m++)
          for (int m2 = 0; m2 < 4; m2++)
            if (adjFrom[m] == k && adjFrom[m2] == to) t.liberties[m2] = nb.liberties[m];
        if (ring[k][0] == mx && ring[k][1] == my) mark = to;
      }
      // The smallest code of the eight turns is the same however the position lies, so equal
      // shapes share one value.
      best = std::min(best, rawPatternCode(t) | static_cast<uint32_t>(mark) << 24);
    }
    return best;
  };
  if (near(last, 1)) f[FeatureGroup::ContactPattern] = marked3x3(last);
  if (near(second, 1)) f[FeatureGroup::SecondContact] = marked3x3(second);
  if (near(last, 2)) {
    std::vector<std::pair<int, int>> order;  // the diamond's points row by row
    for (int y = -2; y <= 2; y++)
      for (int x = -2; x <= 2; x++)
        if (std::abs(x) + std::abs(y) >= 1 && std::abs(x) + std::abs(y) <= 2)
          order.push_back({x, y});
    uint64_t best = ~uint64_t{0};
    const std::pair<int, int> mark(GoBoard::column(last) - a, GoBoard::row(last) - b);
    for (int s = 0; s < 8; s++) {
      uint64_t code = 0;
      for (size_t i = 0; i < order.size(); i++) {
        const auto to = turned(s, order[i].first, order[i].second);
        const size_t j =
            static_cast<size_t>(std::find(order.begin(), order.end(), to) - order.begin());
        const int v = before.at(a + order[i].first, b + order[i].second);
        const uint64_t colour = v == GoBoard::kBorder ? kOffBoard
                                : v == EMPTY          ? kEmpty
                                : v == mover          ? kOwn
                                                      : kOpponent;
        // Twelve points of two bits fill bits 0 to 23 and the mark starts at bit 24, so the two
        // never overlap. The point that lands at index 5 uses bits 10 and 11.
        code |= colour << (2 * j);
        if (order[i] == mark) code |= static_cast<uint64_t>(j) << 24;
      }
      best = std::min(best, code);
    }
    f[FeatureGroup::ResponseDiamond] = best;
  }
  // 5 means no stone within distance 4. Base 6 keeps the two distances apart: an own stone
  // adjacent and no opponent near gives 1 * 6 + 5 = 11.
  int own = 5, other = 5;
  for (int y = 0; y < before.n; y++)
    for (int x = 0; x < before.n; x++) {
      const int d = std::abs(x - a) + std::abs(y - b), v = before.at(x, y);
      if (d > 4) continue;
      if (v == mover) own = std::min(own, d);
      if (v == opp) other = std::min(other, d);
    }
  f[FeatureGroup::Nearest] = static_cast<uint64_t>(own * 6 + other);
  return true;
}

// A random game of `moves` moves (never filling an own eye), sometimes passing.
GoBoard randomBoard(std::mt19937& rng, int size, int moves) {
  GoBoard board(size);
  for (int m = 0; m < moves; m++) {
    const int mover = board.toMove();
    std::vector<int> options;
    for (int i = 0; i < board.emptyCount(); i++) {
      const int pt = board.emptyPoint(i);
      if (board.isLegal(mover, pt) && !board.isOwnEye(mover, pt)) options.push_back(pt);
    }
    // With no option left the side must pass; otherwise about one turn in 40 is a pass, so
    // positions with a pass among the last two moves can come up too. Two passes in a row don't
    // stop the loop.
    if (options.empty() || rng() % 40 == 0)
      board.pass();
    else
      board.playLegal(mover, options[rng() % options.size()]);
  }
  return board;
}

TEST(Features, MatchTheLiteralReferenceOnRandomPositions) {
  std::mt19937 rng(20240105);
  int compared = 0, ladders = 0;
  for (int round = 0; round < 60; round++) {
    // The board sizes take turns, and a length drawn below the number of points gives anything
    // from an empty board to a late position.
    const int size = round % 3 == 0 ? 9 : round % 3 == 1 ? 13 : 19;
    const GoBoard board = randomBoard(rng, size, static_cast<int>(rng() % (size * size)));
    const Literal lit = literalOf(board);
    const int mover = board.toMove();
    Candidates c;
    candidatesOf(board, c);
    ASSERT_EQ(c.points.back(), GoBoard::kPass);
    EXPECT_EQ(c.features.back()[FeatureGroup::Pass], board.lastMove() == GoBoard::kPass ? 1u : 0u);
    std::set<int> legal(c.points.begin(), c.points.end() - 1);
    for (int b = 0; b < size; b++)
      for (int a = 0; a < size; a++) {
        const int pt = GoBoard::point(a, b);
        MoveFeatures expected;
        const bool possible =
            lit.at(a, b) == EMPTY &&
            literalFeatures(lit, a, b, mover, board.lastMove(), board.moveBeforeLast(), expected);
        // Every stone with a liberty is a candidate except the ko retake.
        EXPECT_EQ(legal.count(pt) == 1, possible && pt != board.koPoint(mover)) << a << "," << b;
        if (!legal.count(pt)) continue;
        const size_t i =
            static_cast<size_t>(std::find(c.points.begin(), c.points.end(), pt) - c.points.begin());
        for (int g = 0; g < kFeatureGroups; g++)
          EXPECT_EQ(c.features[i].value[g], expected.value[g])
              << featureGroupName(g) << " at " << a << "," << b << " size " << size << " round "
              << round;
        compared++;
        ladders += expected[FeatureGroup::Atari] == 2 || expected[FeatureGroup::EscapeAtari] == 2;
      }
  }
  // Guards against an empty run: with no candidate compared, the feature checks above would pass
  // without testing anything.
  EXPECT_GT(compared, 5000);
  EXPECT_GT(ladders, 10) << "the positions hold ladders";
}

// A White stone with two liberties beside three Black stones: Black's atari drives it
// down a staircase to the lower-right edge unless a White stone stands on the way; the
// same holds for White's escape from the atari.
TEST(Features, LaddersReadToTheEdge) {
  // White's stone at column 4, row 4, counted from 0, has the liberties (4, 3) and (5, 4). Black's
  // atari takes the first and White's escape the second, which gives the two moves used in the
  // cases below.
  const std::vector<std::string> start = {".........", ".........", ".........",
                                          ".....X...", "...XO....", "....X....",
                                          ".........", ".........", "........."};
  std::vector<std::string> atari = start;
  atari[3][4] = 'X';
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int toMove, a, b;
    FeatureGroup group;
    uint64_t value;
  } cases[] = {
      {"Black's atari, the ladder works", start, BLACK, 4, 3, FeatureGroup::Atari, 2 * 3},
      {"White's escape, the ladder works", atari, WHITE, 5, 4, FeatureGroup::EscapeAtari, 2},
      {"Black's atari, a breaker on the way", start, BLACK, 4, 3, FeatureGroup::Atari, 0},
      {"White's escape, a breaker on the way", atari, WHITE, 5, 4, FeatureGroup::EscapeAtari, 0},
  };
  for (size_t i = 0; i < std::size(cases); i++) {
    Case& c = cases[i];
    // Each case owns a copy of its rows, so the breaker at (7, 7) goes into the last two cases
    // only. There the expected atari drops from 6 to 0 and the escape from 2 to 0.
    if (i >= 2) c.rows[7][7] = 'O';
    const GoBoard board = typed(c.rows, c.toMove);
    EXPECT_EQ(featuresOfMove(board, c.toMove, GoBoard::point(c.a, c.b))[c.group], c.value)
        << c.what;
  }
}

// The point `pt` of a board of `size` moved by symmetry s (as the pattern code moves
// its neighbours: mirror columns, mirror rows, then transpose).
int mappedPoint(int pt, int s, int size) {
  // On size 13 with s = 5, the point (2, 0) is mirrored to (10, 0) and then transposed to (0, 10).
  int a = GoBoard::column(pt), b = GoBoard::row(pt);
  if (s & 1) a = size - 1 - a;
  if (s & 2) b = size - 1 - b;
  if (s & 4) std::swap(a, b);
  return GoBoard::point(a, b);
}

// Every feature, the 3 x 3 and large patterns included, is the same at the matching
// point of a rotated or reflected game.
TEST(Features, EqualOnAllEightSymmetriesOfAGame) {
  std::mt19937 rng(77);
  for (int round = 0; round < 6; round++) {
    const int size = round % 2 ? 19 : 13;
    std::vector<GoBoard> boards(8, GoBoard(size));
    std::vector<LargePatterns> large(8, LargePatterns({2, 3, 5}));
    for (auto& l : large) l.reset(boards[0]);
    const int moves = 30 + static_cast<int>(rng() % 120);
    for (int m = 0; m <= moves; m++) {
      // Runs on every turn, also on those not compared, so the hashes checked are the ones carried
      // along move by move.
      for (int s = 0; s < 8; s++)
        large[static_cast<size_t>(s)].update(boards[static_cast<size_t>(s)]);
      Candidates c0;
      candidatesOf(boards[0], c0);
      if (m % 10 == 0 || m == moves) {
        for (int s = 1; s < 8; s++) {
          const GoBoard& bs = boards[static_cast<size_t>(s)];
          for (size_t i = 0; i + 1 < c0.points.size(); i++) {
            const int q = mappedPoint(c0.points[i], s, size);
            ASSERT_TRUE(bs.isLegal(bs.toMove(), q));
            EXPECT_EQ(featuresOfMove(bs, bs.toMove(), q), c0.features[i]) << "symmetry " << s;
            for (int r = 0; r < 3; r++)
              EXPECT_EQ(large[static_cast<size_t>(s)].hashAt(q, bs.toMove(), r),
                        large[0].hashAt(c0.points[i], boards[0].toMove(), r))
                  << "symmetry " << s << " radius index " << r;
          }
        }
      }
      // The loop runs once more than there are moves, so the final position is still compared
      // before leaving.
      if (m == moves) break;
      std::vector<int> options;
      for (size_t i = 0; i + 1 < c0.points.size(); i++)
        if (!boards[0].isOwnEye(boards[0].toMove(), c0.points[i])) options.push_back(c0.points[i]);
      if (options.empty()) break;
      // One draw from board 0 decides the move for all eight; a separate draw for each board would
      // let the games drift apart.
      const int pt = options[rng() % options.size()];
      for (int s = 0; s < 8; s++) {
        GoBoard& bs = boards[static_cast<size_t>(s)];
        bs.playLegal(bs.toMove(), mappedPoint(pt, s, size));
      }
    }
  }
}

// The large patterns followed move by move equal those computed afresh, for either side.
TEST(Features, LargePatternsFollowTheBoard) {
  std::mt19937 rng(5);
  GoBoard board(19);
  LargePatterns followed({2, 4, 6});
  followed.reset(board);
  for (int m = 0; m < 250; m++) {
    std::vector<int> options;
    for (int i = 0; i < board.emptyCount(); i++) {
      const int pt = board.emptyPoint(i);
      if (board.isLegal(board.toMove(), pt) && !board.isOwnEye(board.toMove(), pt))
        options.push_back(pt);
    }
    if (options.empty()) break;
    board.playLegal(board.toMove(), options[rng() % options.size()]);
    followed.update(board);
    if (m % 50 != 49) continue;
    LargePatterns fresh({2, 4, 6});
    fresh.reset(board);
    for (int i = 0; i < board.emptyCount(); i++)
      for (int r = 0; r < 3; r++)
        for (int mover : {BLACK, WHITE})
          ASSERT_EQ(followed.hashAt(board.emptyPoint(i), mover, r),
                    fresh.hashAt(board.emptyPoint(i), mover, r));
  }
}

// A 3 x 3 grid turned literally (the characters moved) has the same code; grids that
// are not copies of each other have different codes.
TEST(Pattern3x3, CanonicalCodeIsTheSymmetryClass) {
  std::mt19937 rng(11);
  auto codeOf = [](const int(&g)[3][3], const int(&lib)[3][3]) {
    Neighbourhood n;
    const int ring[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (int k = 0; k < 8; k++) n.colours[k] = static_cast<uint8_t>(g[ring[k][1]][ring[k][0]]);
    const int adj[4][2] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}};
    for (int m = 0; m < 4; m++) n.liberties[m] = static_cast<uint8_t>(lib[adj[m][1]][adj[m][0]]);
    return rawPatternCode(n);
  };
  std::set<uint32_t> classes;
  for (int round = 0; round < 2000; round++) {
    int g[3][3], lib[3][3];
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 3; x++) {
        g[y][x] = static_cast<int>(rng() % 4);
        // Only stones have liberties, from 1 to 3. Other numbers beside the move would be changed
        // by the encoding and break the round trip below.
        lib[y][x] = g[y][x] == kOwn || g[y][x] == kOpponent ? 1 + static_cast<int>(rng() % 3) : 0;
      }
    const uint32_t raw = codeOf(g, lib);
    EXPECT_EQ(neighbourhoodOfCode(raw).colours, neighbourhoodOfCode(raw).colours);
    EXPECT_EQ(rawPatternCode(neighbourhoodOfCode(raw)), raw);
    std::set<uint32_t> copies;
    for (int s = 0; s < 8; s++) {
      int h[3][3], hl[3][3];
      for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) {
          int sx = x, sy = y;
          if (s & 1) sx = 2 - sx;
          if (s & 2) sy = 2 - sy;
          if (s & 4) std::swap(sx, sy);
          // The cell moves forward from (x, y) to (sx, sy). Reading g at the turned place instead
          // would apply the inverse, which differs for the quarter turns.
          h[sy][sx] = g[y][x];
          hl[sy][sx] = lib[y][x];
        }
      const uint32_t turned = codeOf(h, hl);
      EXPECT_EQ(turned, transformPatternCode(raw, s)) << "symmetry " << s;
      EXPECT_EQ(canonicalPatternCode(turned), canonicalPatternCode(raw)) << "symmetry " << s;
      copies.insert(turned);
    }
    EXPECT_EQ(canonicalPatternCode(raw), *copies.begin());
    classes.insert(canonicalPatternCode(raw));
  }
  // Catches a canonical code that merges unrelated grids: 2000 random rounds must leave more than
  // 1000 classes.
  EXPECT_GT(classes.size(), 1000u);
}

TEST(Pattern3x3, LibertiesCountOnlyOnStonesAndClampToThree) {
  Neighbourhood n;
  n.colours = {kEmpty, kOwn, kEmpty, kOffBoard, kOpponent, kEmpty, kEmpty, kEmpty};
  n.liberties = {7, 2, 0, 3};  // north own with 7, west off board, east opponent 0, south empty
  const Neighbourhood back = neighbourhoodOfCode(rawPatternCode(n));
  // Clamped both ways: 7 becomes 3 and the opponent stone's 0 becomes 1, while the 2 given for the
  // border and the 3 for the empty point are dropped to 0.
  EXPECT_EQ(back.liberties, (std::array<uint8_t, 4>{3, 0, 1, 0}));
  EXPECT_EQ(back.colours, n.colours);
}

}  // namespace
}  // namespace wb
