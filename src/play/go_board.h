#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "core/stones.h"

namespace wb {

// A Go board of any size from 2 x 2 to 19 x 19 for the engine players, the move model and
// the tree search: stones kept as strings with their exact liberties, so that a move, its
// legality, its captures and the liberties it leaves cost a few word operations and no
// flood fill. Rules: captures, no suicide, simple ko (a single stone that took a single
// stone and is left with one liberty may not be retaken at once). Repetitions of longer
// cycles are the caller's to judge with hash().
//
// Points are indices into a padded array with a stride of 21 whatever the size: point(a, b)
// for column a (0 = left) and row b (0 = top), as the play board's p[a][b]. Everything off
// the board reads kBorder, so the four neighbours of any board point can be read without a
// bounds check. Index 0 is never a board point and stands for a pass.
class GoBoard {
 public:
  static constexpr int kMaxSize = 19;
  static constexpr int kStride = kMaxSize + 2;
  static constexpr int kPoints = kStride * kStride;
  static constexpr int kPass = 0;
  static constexpr uint8_t kBorder = 3;
  static constexpr int kNeighbourOffsets[4] = {-kStride, -1, 1, kStride};
  static constexpr int kDiagonalOffsets[4] = {-kStride - 1, -kStride + 1, kStride - 1, kStride + 1};

  // An empty board of `size` points a side (clamped to 2..19), Black to move.
  explicit GoBoard(int size = kMaxSize);

  void clear();
  int size() const { return size_; }
  static int point(int a, int b) { return (b + 1) * kStride + (a + 1); }
  static int column(int pt) { return pt % kStride - 1; }
  static int row(int pt) { return pt / kStride - 1; }
  bool onBoard(int pt) const { return pt > 0 && pt < kPoints && colour_[pt] != kBorder; }
  uint8_t at(int pt) const { return colour_[pt]; }
  uint8_t at(int a, int b) const { return colour_[point(a, b)]; }

  int toMove() const { return toMove_; }
  void setToMove(int color) { toMove_ = color; }
  // The point the side `color` may not play because it would retake a ko at once; 0 when
  // there is none.
  int koPoint(int color) const { return color == koColour_ ? ko_ : 0; }
  // Zobrist hash of the stones (not of the side to move or the ko point).
  uint64_t hash() const { return hash_; }
  // Stones of `color` captured so far.
  int captured(int color) const { return captured_[color == BLACK ? 1 : 0]; }
  // The last and the second-to-last move (a point, kPass, or -1 when there was none).
  int lastMove() const { return last_[0]; }
  int moveBeforeLast() const { return last_[1]; }
  // Consecutive passes at the end of the moves so far.
  int passes() const { return passes_; }

  enum class Fault { None, OffBoard, Occupied, Suicide, Ko };
  // Why a stone of `color` may not be played at `pt`, or None.
  Fault check(int color, int pt) const;
  bool isLegal(int color, int pt) const { return check(color, pt) == Fault::None; }
  // Plays a stone of `color` when the move is legal (else changes nothing); the other
  // colour moves next.
  Fault play(int color, int pt);
  // Plays a stone. Precondition: isLegal(color, pt).
  void playLegal(int color, int pt);
  // The side to move passes: the ko point is forgotten and the other side moves.
  void pass();
  // A setup stone (handicap, a loaded position): placed when the point is empty and no
  // string would be left without a liberty; false, and nothing changed, otherwise. The
  // side to move stays.
  bool setStone(int color, int pt);

  // Strings. `pt` holds a stone in each of these.
  int stringOf(int pt) const { return head_[pt]; }
  int stoneCount(int pt) const { return stones_[head_[pt]]; }
  int liberties(int pt) const { return libs_[head_[pt]].count(); }
  // A liberty of the string, the lowest-numbered; its only one when it is in atari.
  int firstLiberty(int pt) const { return libs_[head_[pt]].first(); }
  template <class F>
  void forEachStone(int pt, F f) const {
    const int h = head_[pt];
    int s = h;
    do {
      f(s);
      s = next_[s];
    } while (s != h);
  }
  template <class F>
  void forEachLiberty(int pt, F f) const {
    libs_[head_[pt]].forEach(f);
  }

  // What a legal stone of `color` at `pt` would do, without playing it: the stones it
  // takes and the liberties its string is left with.
  struct MoveEffect {
    int captures = 0;
    int liberties = 0;
    // Takes nothing and is left with at most one liberty.
    bool selfAtari() const { return captures == 0 && liberties <= 1; }
  };
  MoveEffect effectOf(int color, int pt) const;

  // Whether `pt` is an eye of `color` that a playout should not fill: empty, every
  // neighbour on the board holds `color`, and the diagonals hold at most one stone of the
  // other colour (none on the edge).
  bool isOwnEye(int color, int pt) const;

  // The empty points of the board in no particular order.
  int emptyCount() const { return emptyCount_; }
  int emptyPoint(int i) const { return empty_[i]; }

  // A board set from a position of colour codes ([column][row], the top-left `size` x `size`
  // corner read): false when a string there has no liberty.
  bool setPosition(const uint8_t (&p)[19][19], int size, int toMove);
  // What a position set from colour codes does not carry: the point `color` may not
  // retake at once (0 for none), and the last two moves with the passes that end them.
  void setKo(int color, int pt) {
    ko_ = pt;
    koColour_ = pt > 0 ? color : 0;
  }
  void setRecentMoves(int last, int beforeLast, int passes) {
    last_ = {last, beforeLast};
    passes_ = passes;
  }
  // The stones into p ([column][row]); points off this board become EMPTY.
  void getPosition(uint8_t (&p)[19][19]) const;

  // Checks every string, liberty set, count, the empty list and the hash against a flood
  // fill; `why` receives the first broken rule.
  bool checkConsistency(std::string* why = nullptr) const;

 private:
  // A set of points with its size kept up to date, so that a liberty count is one load
  // (the liberty counts are read far more often than the sets change).
  struct PointSet {
    static constexpr int kWords = (kPoints + 63) / 64;
    std::array<uint64_t, kWords> w{};
    int size = 0;
    void set(int pt) {
      const uint64_t bit = uint64_t{1} << (pt & 63);
      size += (w[pt >> 6] & bit) == 0;
      w[pt >> 6] |= bit;
    }
    void reset(int pt) {
      const uint64_t bit = uint64_t{1} << (pt & 63);
      size -= (w[pt >> 6] & bit) != 0;
      w[pt >> 6] &= ~bit;
    }
    bool test(int pt) const { return (w[pt >> 6] >> (pt & 63)) & 1; }
    void clear() {
      w.fill(0);
      size = 0;
    }
    void merge(const PointSet& o) {
      size = 0;
      for (int i = 0; i < kWords; i++) {
        w[i] |= o.w[i];
        size += std::popcount(w[i]);
      }
    }
    int count() const { return size; }
    int first() const {
      for (int i = 0; i < kWords; i++)
        if (w[i] != 0) return i * 64 + std::countr_zero(w[i]);
      return 0;
    }
    template <class F>
    void forEach(F f) const {
      for (int i = 0; i < kWords; i++)
        for (uint64_t x = w[i]; x != 0; x &= x - 1) f(i * 64 + std::countr_zero(x));
    }
  };

  void addEmpty(int pt);
  void removeEmpty(int pt);
  void placeStone(int color, int pt);  // a stone with its string merged, nothing captured
  int removeString(int pt);            // returns the stones taken
  void mergeStrings(int a, int b);

  int size_ = kMaxSize;
  int toMove_ = BLACK;
  int ko_ = 0;  // point koColour_ may not play at once, or 0
  int koColour_ = 0;
  int passes_ = 0;
  std::array<int, 2> last_{-1, -1};  // last move, move before it
  std::array<int, 2> captured_{};    // [0] White's, [1] Black's stones captured
  uint64_t hash_ = 0;
  int emptyCount_ = 0;
  std::array<uint8_t, kPoints> colour_{};      // EMPTY, WHITE, BLACK or kBorder
  std::array<int16_t, kPoints> head_{};        // head point of the string of a stone
  std::array<int16_t, kPoints> next_{};        // next stone of the string, a cycle
  std::array<int16_t, kPoints> stones_{};      // stones of the string, at its head
  std::array<int16_t, kPoints> emptyIndex_{};  // slot of an empty point in empty_
  std::array<int16_t, kPoints> empty_{};
  std::array<PointSet, kPoints> libs_{};  // liberties of the string, at its head
};

// The other colour of WHITE or BLACK.
constexpr int opponentOf(int color) { return color == BLACK ? WHITE : BLACK; }

// The Zobrist key of a stone of `color` (WHITE or BLACK) at a point.
uint64_t zobristKey(int color, int pt);

}  // namespace wb
