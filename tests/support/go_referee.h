#pragma once
// An independent judge of Go moves for tests: its own flood fill, the usual rules' ko
// (a lone stone that took one stone and has that point as its only liberty may not be
// taken back at once; any other move or a pass clears it) and no suicide. It shares no
// code with the program's move rules.
#include <cstdint>
#include <cstring>
#include <string>

namespace wb::testing {

using Grid = uint8_t[19][19];  // [column][row], 0 empty, 1 white, 2 black

struct RefPoint {
  int a = -1, b = -1;
  bool operator==(const RefPoint&) const = default;
};

inline bool onGrid(int a, int b) { return a >= 0 && b >= 0 && a < 19 && b < 19; }

// The group through (a, b) into `members` (a * 19 + b); returns its liberties.
inline int groupOf(const Grid& p, int a0, int b0, bool (&seen)[19][19], int (&members)[361],
                   int& size) {
  const uint8_t color = p[a0][b0];
  bool counted[19][19] = {};
  int liberties = 0;
  size = 0;
  members[size++] = a0 * 19 + b0;
  seen[a0][b0] = true;
  for (int head = 0; head < size; head++) {
    const int a = members[head] / 19, b = members[head] % 19;
    const int nx[4] = {a - 1, a + 1, a, a}, ny[4] = {b, b, b - 1, b + 1};
    for (int k = 0; k < 4; k++) {
      const int x = nx[k], y = ny[k];
      if (!onGrid(x, y)) continue;
      if (p[x][y] == 0 && !counted[x][y]) {
        counted[x][y] = true;
        liberties++;
      }
      if (p[x][y] == color && !seen[x][y]) {
        seen[x][y] = true;
        members[size++] = x * 19 + y;
      }
    }
  }
  return liberties;
}

inline int libertiesAt(const Grid& p, int a, int b) {
  bool seen[19][19] = {};
  int members[361], size = 0;
  return groupOf(p, a, b, seen, members, size);
}

// Groups of `color` without a liberty.
inline int deadGroups(const Grid& p, uint8_t color) {
  bool seen[19][19] = {};
  int members[361], size = 0, dead = 0;
  for (int x = 0; x < 19; x++)
    for (int y = 0; y < 19; y++)
      if (p[x][y] == color && !seen[x][y]) dead += groupOf(p, x, y, seen, members, size) == 0;
  return dead;
}

// Places `color` at (a, b) and removes the opponent's groups without a liberty; returns
// how many stones were removed and, for a single one, where it stood.
inline int placeAndCapture(Grid& p, int a, int b, uint8_t color, RefPoint* single = nullptr) {
  p[a][b] = color;
  const uint8_t opponent = color == 2 ? 1 : 2;
  bool seen[19][19] = {};
  int members[361], size = 0, removed = 0;
  Grid after;
  std::memcpy(after, p, sizeof after);
  for (int x = 0; x < 19; x++)
    for (int y = 0; y < 19; y++)
      if (p[x][y] == opponent && !seen[x][y] && groupOf(p, x, y, seen, members, size) == 0)
        for (int i = 0; i < size; i++) {
          after[members[i] / 19][members[i] % 19] = 0;
          if (single) *single = {members[i] / 19, members[i] % 19};
          removed++;
        }
  std::memcpy(p, after, sizeof after);
  return removed;
}

// Follows a game position by position and says what is wrong with each change.
class Referee {
 public:
  // The change from `before` to `after` with `mover` to play: "" when it is a pass
  // (nothing changed) or a legal move of `mover` with exactly its captures, else why not.
  // `move` receives the point played, or (-1, -1) for a pass.
  std::string judge(const Grid& before, const Grid& after, uint8_t mover,
                    RefPoint* move = nullptr) {
    if (move) *move = {};
    if (std::memcmp(before, after, sizeof(Grid)) == 0) {
      ko_ = {};
      return "";
    }
    RefPoint at;
    int added = 0;
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++)
        if (before[a][b] == 0 && after[a][b] == mover) {
          at = {a, b};
          added++;
        }
    if (added != 1) return std::to_string(added) + " new stones of the mover";
    if (move) *move = at;
    Grid model;
    std::memcpy(model, before, sizeof model);
    RefPoint single;
    const int taken = placeAndCapture(model, at.a, at.b, mover, &single);
    if (std::memcmp(model, after, sizeof(Grid)) != 0)
      return "stones changed that the move at " + name(at) + " did not take";
    if (libertiesAt(model, at.a, at.b) == 0) return "suicide at " + name(at);
    if (taken == 1 && at == ko_) return "ko retaken at once at " + name(at);
    bool lone = true;
    const int nx[4] = {at.a - 1, at.a + 1, at.a, at.a}, ny[4] = {at.b, at.b, at.b - 1, at.b + 1};
    for (int k = 0; k < 4; k++)
      if (onGrid(nx[k], ny[k])) lone &= after[nx[k]][ny[k]] != mover;
    ko_ = taken == 1 && lone && libertiesAt(after, at.a, at.b) == 1 ? single : RefPoint{};
    lastTaken_ = taken;
    lastSingle_ = taken == 1 ? single : RefPoint{};
    return "";
  }

  int lastTaken() const { return lastTaken_; }         // stones the last move took
  RefPoint lastSingle() const { return lastSingle_; }  // where, when it took one

  static std::string name(RefPoint at) { return std::to_string(at.a) + "," + std::to_string(at.b); }

 private:
  RefPoint ko_;
  int lastTaken_ = 0;
  RefPoint lastSingle_;
};

inline std::string showGrid(const Grid& p) {
  std::string out;
  for (int b = 0; b < 19; b++) {
    out += '\n';
    for (int a = 0; a < 19; a++) out += ".OX#"[p[a][b] & 3];
  }
  return out;
}

}  // namespace wb::testing
