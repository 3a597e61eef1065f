#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "stock/stock_files.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

// Random steps over every control of every window, with hostile numbers typed into
// the fields: each session must run to its end without a refused step, and the board
// must stay consistent. Sanitizer builds of this test catch reads outside a table.
class RandomSteps : public WorkDirTest {};

std::vector<std::string> randomSession(Application& app, std::mt19937& gen, int count) {
  static const char* kNumbers[] = {"0",    "1",    "-1",    "5",        "13",          "64",
                                   "1023", "2048", "65536", "99999999", "-2147483648", "abc"};
  std::vector<std::string> steps;
  auto pick = [&gen](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
  std::vector<Window*> windows = app.windows();
  while (static_cast<int>(steps.size()) < count) {
    Window* w = windows[pick(windows.size())];
    const Control& c = *w->controls()[pick(w->controls().size())];
    const std::string target = w->id() + " " + c.name();
    switch (c.kind()) {
      case ControlKind::Button:
      case ControlKind::MenuItem:
      case ControlKind::CheckBox:
        // The folder dialog of the stock is answered now and then with the games folder.
        if (c.name() == "StockFromSGFFolder1" && pick(2)) steps.push_back("answer games");
        steps.push_back("press " + target);
        break;
      case ControlKind::Edit:
        steps.push_back("type " + target + " " + kNumbers[pick(12)]);
        break;
      case ControlKind::UpDown:
        steps.push_back("type " + target + " " + kNumbers[pick(8)]);
        break;
      case ControlKind::RadioGroup:
        if (!c.items().empty())
          steps.push_back("choose " + target + " " + std::to_string(pick(c.items().size())));
        break;
      case ControlKind::Timer:
        steps.push_back("tick " + target + " 3");
        break;
      case ControlKind::Canvas:
        steps.push_back("click " + w->id() + " " + std::to_string(pick(520)) + " " +
                        std::to_string(pick(460)) + (pick(2) ? " right" : " left"));
        break;
      default:
        break;
    }
  }
  steps.push_back("settle 2000");
  return steps;
}

// Two small stock games, so that the table from the stock and the proposal have
// records to read.
void writeSmallStock() {
  for (int game = 0; game < 2; game++)
    for (int stream = 0; stream < 2; stream++) {
      const int records = 14 + 5 * game + stream;
      std::vector<uint8_t> bytes(static_cast<size_t>(records) * kStockRecordBytes, 0);
      for (int i = 0; i < records; i++)
        for (int k = 0; k < 361; k += 3 + i % 5)
          bytes[i * kStockRecordBytes + 2 * k + (k + i) % 2] = 1;
      const auto names = stockFileNames(StockFamily::Go, game);
      ASSERT_TRUE(files::writeCreate(names[stream == 0 ? 0 : 2], bytes));
      ByteWriter count;
      count.i32(records);
      ASSERT_TRUE(files::writeCreate(names[stream == 0 ? 1 : 3], count.bytes()));
    }
}

TEST_F(RandomSteps, SessionsRunToTheirEndWithTheBoardConsistent) {
  makeDirs({"XXX/PR", "XXX/data", "TR/data", "TRR", "RESUL", "go_0", "go_0u", "go_1", "go_1u",
            "velmaran", "games", "BB/001/pp", "BB/001/go_0", "BB/001/go_0u", "BB/001/go_1",
            "BB/001/go_1u"});
  // Games for the stock commands: velmaran and strict games 0, 1 and 5, and a folder of
  // standard files with one that is no game.
  for (const char* n : {"000", "001", "005"})
    std::ofstream(std::string("velmaran/velmaran") + n + ".sgf")
        << "Comment[B+R] a b c d Black[pd] White[dd] Black[pq] White[qq] Black[ss] White[tt]\n";
  for (const char* n : {"00", "01", "05"})
    std::ofstream(std::string("BB/001/pp/") + n + ".sgf")
        << "(;GM[1]\n;RE[W+R];B[pd];W[dd];B[pq];W[])\n";
  std::ofstream("games/a.sgf") << "(;GM[1]SZ[19]RE[B+R];B[pd];W[dd];B[dc];W[ec];B[cd];W[])";
  std::ofstream("games/b.sgf") << "not a game";
  writeSmallStock();
  std::mt19937 gen(20261215);
  for (int session = 0; session < 8; session++) {
    std::ostringstream out, err;
    Runner runner(out, err, static_cast<uint32_t>(session));
    std::vector<std::string> steps = randomSession(runner.app(), gen, 80);
    ASSERT_EQ(runner.run(steps), 0) << err.str();
    std::string why;
    EXPECT_TRUE(runner.app().wb.board.checkConsistency(&why)) << why;
  }
}

}  // namespace
}  // namespace wb::ui
