#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/rng.h"
#include "stock/literal_record.h"
#include "stock/stock_fixture.h"
#include "stock/stock_game.h"
#include "support/random_game.h"

namespace wb::testing {
namespace {

struct PointStone {
  int a, b;
  uint8_t color;
};

class BrowsingTest : public StockTest {
 protected:
  std::vector<PointStone> stones() const {
    std::vector<PointStone> out;
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++)
        if (board.p[a][b] != EMPTY) out.push_back({a, b, board.p[a][b]});
    return out;
  }
  // The centre of point (a, b) and a pixel of its square away from lines and stones.
  static std::pair<int, int> centre(int a, int b) { return {22 * a + 11, 22 * b + 11}; }
  static std::pair<int, int> corner(int a, int b) { return {22 * a + 11 - 9, 22 * b + 11 - 9}; }
  Color pixelAt(std::pair<int, int> xy) const { return canvas.pixel(xy.first, xy.second); }
};

// "Sh Ntek iSek 0/1": the record of the chosen stream, past the end the last one, with
// the mover shown as Black; the turn and the record list are left alone.
TEST_F(BrowsingTest, ShowStockPutsTheStoredPositionOnTheBoard) {
  makeStockDirs();
  Rng rng;
  rng.seed(5);
  const std::vector<std::string> entries = randomGame(rng, 60);
  StockFiles files;
  StockReplay replay;
  writeStockGame(data, files, replay, entries, 1, stockFileNames(StockFamily::Go, 3));
  const LiteralStock expected = literalGameStock(entries, 1);
  ASSERT_EQ(expected.count[0], 30);
  stock.typeNumber(StockNumber::Ntek, "3");
  board.blackToMove = 1;
  record.entryIndex = 17;
  struct Case {
    int stream;
    int32_t iSek;
    int record;  // index into the stream's records
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 12, 12}, Case{1, 29, 29},
                        Case{0, 30, 29}, Case{1, 5000, 29}}) {
    SCOPED_TRACE(std::to_string(c.stream) + " " + std::to_string(c.iSek));
    stock.typeNumber(StockNumber::iSek, std::to_string(c.iSek));
    stock.showStock(c.stream);
    uint8_t p[19][19];
    uint8_t rec[kStockRecordBytes];
    std::memcpy(rec, expected.stream[c.stream].data() + kStockRecordBytes * c.record, sizeof rec);
    recordToBoard(rec, p);
    EXPECT_EQ(std::memcmp(board.p, p, sizeof p), 0);
    EXPECT_EQ(std::memcmp(data.stockRecord, rec, sizeof rec), 0);
  }
  // iSek 0 of stream 0 is the position after White's first move (White won), with the
  // fullest corner half in region 0 and White's stone shown as Black.
  stock.typeNumber(StockNumber::iSek, "0");
  stock.showStock(0);
  EXPECT_EQ(stones().size(), 2u);
  int black = 0;
  for (const PointStone& s : stones()) black += s.color == BLACK;
  EXPECT_EQ(black, 1);
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(record.entryIndex, 17);
  // A missing file changes neither the board nor stockRecord, and says so.
  std::vector<uint8_t> held(data.stockRecord, data.stockRecord + kStockRecordBytes);
  stock.typeNumber(StockNumber::Ntek, "4");
  stock.showStock(1);
  EXPECT_EQ(stones().size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(data.stockRecord, data.stockRecord + kStockRecordBytes), held);
  EXPECT_EQ(boardView.statusText,
            "Sh Ntek iSek 1: Could not read go_1/004.dat: no such file; the board is kept.");
}

// Hostile record files: short, empty, a partial record at the end, a huge count beside
// them, a FIFO; none is read past its whole records, and a read that finds no record
// keeps the board (a white marker stone) and says why.
TEST_F(BrowsingTest, ShowStockOnHostileFiles) {
  makeStockDirs();
  std::vector<uint8_t> one(kStockRecordBytes, 0);
  one[1] = 1;  // a mover stone at (0, 0)
  std::vector<uint8_t> partial = one;
  partial.insert(partial.end(), 300, 1);
  put("go_0/000.dat", std::vector<uint8_t>(500, 1));  // shorter than one record
  put("go_0/001.dat", {});
  put("go_0/002.dat", partial);
  put("go_0u/002.dat", ints({INT32_MAX}));
  ASSERT_EQ(::mkfifo("go_0/003.dat", 0600), 0);
  struct Case {
    int32_t Ntek;
    int32_t iSek;
    std::string status;  // "Stock game ..." when the record is shown: a mover stone at (0, 0)
  } cases[] = {
      {0, 0, "Sh Ntek iSek 0: go_0/000.dat holds no whole record; the board is kept."},
      {1, 3, "Sh Ntek iSek 0: go_0/001.dat holds no whole record; the board is kept."},
      {2, 1,
       "Stock game 2, record 0 of 0..0 in go_0/002.dat (the winner moved); iSek 1 is past the "
       "end, the last record shown"},
      {2, INT32_MAX,
       "Stock game 2, record 0 of 0..0 in go_0/002.dat (the winner moved); iSek 2147483647 is "
       "past the end, the last record shown"},
      {2, -4, "Sh Ntek iSek 0: iSek -4 is negative; the board is kept."},
      {3, 0, "Sh Ntek iSek 0: Could not read go_0/003.dat: not a regular file; the board is kept."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ntek);
    board.clearPoints();
    board.p[18][18] = WHITE;
    boardView.statusText.clear();
    std::memset(data.stockRecord, 7, sizeof data.stockRecord);
    stock.typeNumber(StockNumber::Ntek, std::to_string(c.Ntek));
    stock.typeNumber(StockNumber::iSek, std::to_string(c.iSek));
    stock.showStock(0);
    EXPECT_EQ(boardView.statusText, c.status);
    if (c.status.starts_with("Stock game")) {
      EXPECT_EQ(board.p[0][0], BLACK);
      EXPECT_EQ(stones().size(), 1u);
    } else {
      EXPECT_EQ(board.p[18][18], WHITE);
      EXPECT_EQ(stones().size(), 1u);
      EXPECT_EQ(data.stockRecord[0], 7) << "stockRecord is kept";
    }
  }
  EXPECT_EQ(readClippedCount("go_0u/002.dat", "go_0/002.dat"), 1);
}

// "-1 24" maps the test point back through the flags (exchange, then the second index,
// then the first); "RIS st 21" puts the one black stone.
TEST_F(BrowsingTest, TestStoneMappedBackThroughTheNormalisation) {
  struct Case {
    std::array<uint8_t, 3> flags;  // flipFirst, flipSecond, swapAxes
    int32_t a, b;
    int32_t toA, toB;
  };
  const Case cases[] = {
      {{0, 0, 0}, 3, 5, 3, 5},     {{0, 0, 1}, 3, 5, 5, 3},   {{1, 0, 0}, 2, 7, 16, 7},
      {{0, 1, 0}, 2, 7, 2, 11},    {{1, 1, 1}, 0, 1, 17, 18}, {{1, 0, 1}, 4, 0, 18, 4},
      {{1, 1, 0}, 25, -3, -7, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
    data.flipFirst = c.flags[0];
    data.flipSecond = c.flags[1];
    data.swapAxes = c.flags[2];
    board.p[9][9] = WHITE;
    stock.typeNumber(StockNumber::PointFirst, std::to_string(c.a));
    stock.typeNumber(StockNumber::PointSecond, std::to_string(c.b));
    stock.mapBackAndPlace();
    EXPECT_EQ(data.pointFirst, c.toA);
    EXPECT_EQ(data.pointSecond, c.toB);
    const bool on = c.toA >= 0 && c.toA < 19 && c.toB >= 0 && c.toB < 19;
    EXPECT_EQ(stones().size(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(board.p[c.toA][c.toB], BLACK);
    }
  }
  // Typed extremes wrap in 32 bits instead of overflowing.
  data.flipFirst = data.flipSecond = 1;
  stock.typeNumber(StockNumber::PointFirst, "-2147483648");
  stock.typeNumber(StockNumber::PointSecond, "2147483647");
  stock.mapBackAndPlace();
  EXPECT_EQ(data.pointFirst, static_cast<int32_t>(18u + 2147483648u));
  EXPECT_EQ(data.pointSecond, 18 - 2147483647);
  EXPECT_TRUE(stones().empty());
}

TEST_F(BrowsingTest, TheFourTestPointFieldsReadTheirTextAsAtol) {
  stock.typeNumber(StockNumber::PointFirst, "3");
  stock.typeNumber(StockNumber::PointSecond, "x");
  stock.typeNumber(StockNumber::SpareA, "  -12abc");
  stock.typeNumber(StockNumber::SpareB, "7");
  EXPECT_EQ((std::array<int32_t, 4>{data.pointFirst, data.pointSecond, data.spareA, data.spareB}),
            (std::array<int32_t, 4>{3, 0, -12, 7}));
}

// "Pok qq" draws stockBoard on yellow whatever the modes; "Rdr qq 40" draws it in the
// current view, only in 19 x 19 mode; neither draws the turn indicator.
TEST_F(BrowsingTest, StockBoardDrawnOnYellowAndInEachView) {
  data.stockBoard[2][3] = BLACK;
  data.stockBoard[5][5] = WHITE;
  const std::pair<int, int> turn{473, 19};
  const Color face = canvas.pixel(turn.first, turn.second);

  boardView.board19x19 = false;
  boardView.view = 0;
  stock.drawStockInView();
  EXPECT_EQ(pixelAt(corner(1, 1)), face) << "nothing drawn outside 19 x 19 mode";
  stock.drawStockOnYellow();
  EXPECT_EQ(pixelAt(corner(1, 1)), colors::yellow);
  EXPECT_EQ(pixelAt(centre(2, 3)), colors::black);
  EXPECT_EQ(pixelAt(centre(5, 5)), colors::white);

  struct Case {
    int view;
    Color empty, black, white;
  };
  const Color gray = rgb(127, 127, 127);
  const Case cases[] = {
      {0, kBoardBackground, colors::black, colors::white}, {1, gray, colors::red, colors::green},
      {2, colors::green, colors::green, colors::green},   // a zero field is >= 0 everywhere
      {3, colors::yellow, colors::black, colors::white},  // "3D": nothing drawn
      {-1, colors::yellow, colors::black, colors::white},
  };
  boardView.board19x19 = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    stock.drawStockOnYellow();
    boardView.view = c.view;
    stock.drawStockInView();
    EXPECT_EQ(pixelAt(corner(1, 1)), c.empty);
    EXPECT_EQ(pixelAt(centre(2, 3)), c.black);
    EXPECT_EQ(pixelAt(centre(5, 5)), c.white);
    EXPECT_EQ(canvas.pixel(turn.first, turn.second), face);
  }
}

}  // namespace
}  // namespace wb::testing
