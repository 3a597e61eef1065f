#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/rng.h"
#include "stock/stock_game.h"
#include "support/random_game.h"

namespace wb {
namespace {

// Replays the same lines with playStockEntry on a Board (the whole board examined by
// removeDead) and with StockReplay, comparing position, turn and mover after each.
void expectSameReplay(const std::vector<std::string>& entries, const std::string& name) {
  Board board;
  board.blackToMove = 0;
  StockReplay replay;
  for (size_t k = 0; k < entries.size(); k++) {
    const uint8_t expected = playStockEntry(board, entries[k]);
    ASSERT_EQ(replay.play(entries[k]), expected) << name << " line " << k;
    ASSERT_EQ(std::memcmp(replay.p(), board.p, sizeof board.p), 0)
        << name << " line " << k << " \"" << entries[k] << "\"";
    ASSERT_EQ(replay.blackToMove(), board.blackToMove) << name << " line " << k;
  }
}

TEST(StockReplay, SamePositionsAsTheBoardOnLegalGames) {
  Rng rng;
  rng.seed(777);
  for (int g = 0; g < 150; g++)
    expectSameReplay(testing::randomGame(rng, 300, 3), "game " + std::to_string(g));
}

// Lines no legal game holds: stones on occupied points (of either colour), suicides,
// the same colour many times, passes, lines without a colour letter, crowded boards.
TEST(StockReplay, SamePositionsAsTheBoardOnAnyLines) {
  Rng rng;
  rng.seed(31337);
  for (int g = 0; g < 400; g++) {
    const int span = 3 + rng.rand() % 17;  // a small area crowds the stones
    std::vector<std::string> entries;
    for (int k = 0; k < 500; k++) {
      const int kind = rng.rand() % 100;
      std::string e;
      const char colour = rng.rand() % 2 ? 'B' : 'W';
      if (kind < 80) {
        e = std::string(1, colour) + "[" + char('a' + rng.rand() % span) +
            char('a' + rng.rand() % span) + "]";
      } else if (kind < 88) {
        e = std::string(1, colour) + " PASS";
      } else if (kind < 92) {
        e = std::string(1, colour) + "[" + char('a' + rng.rand() % 26) + "z]";
      } else if (kind < 96) {
        e = "X[" + std::string(1, char('a' + rng.rand() % span)) + "a]";
      } else if (kind < 98) {
        e = "";
      } else {
        e = std::string(1, colour);
      }
      entries.push_back(e);
    }
    expectSameReplay(entries, "sequence " + std::to_string(g));
  }
}

}  // namespace
}  // namespace wb
