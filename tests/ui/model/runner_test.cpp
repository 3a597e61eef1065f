#include "ui/model/runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wb::ui {
namespace {

struct RunResult {
  int status;
  std::string out, err;
};

// The Runner ends with this call, so no window state carries over from one call to the next.
RunResult runSteps(const std::vector<std::string>& steps) {
  std::ostringstream out, err;
  Runner runner(out, err);
  int status = runner.run(steps);
  return {status, out.str(), err.str()};
}

TEST(Runner, StartsLikeTheProgramWithTheBenchOverTheBoard) {
  std::ostringstream out, err;
  Runner runner(out, err);
  EXPECT_TRUE(runner.app().board.shown());
  EXPECT_TRUE(runner.app().bench.shown());
  EXPECT_TRUE(runner.app().bench.modal());
  EXPECT_FALSE(runner.app().table.shown());
}

TEST(Runner, RefusesUnknownWindowsControlsAndStepsWithStatusTwo) {
  struct Case {
    std::vector<std::string> steps;
    std::string error;
  } cases[] = {
      {{"press nowhere X"}, "unknown window 'nowhere'"},
      {{"press board NoSuchButton"}, "has no control 'NoSuchButton'"},
      {{"jump board"}, "unknown step 'jump'"},
      {{"data noSuchTable"}, "unknown data 'noSuchTable'"},
      {{"click board 3"}, "click needs X and Y"},
      // Numbers past what a step takes are refused, never wrapped onto an item.
      {{"choose board RadioGroup1 4294967296"}, "item 4294967296 is out of range"},
      {{"type table UpDown3 99999999999"}, "an up-down takes a number"},
      {{"tick board Timer1 many"}, "tick takes a number of ticks"},
      {{"settle 1e3"}, "settle takes a number of ticks"},
  };
  for (const Case& c : cases) {
    RunResult r = runSteps(c.steps);
    EXPECT_EQ(r.status, 2) << c.steps[0];
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

// A click or move off the window's client area is a bad step value like any other:
// status 2 and a message, never a point reached by wrap-around or rounding.
TEST(Runner, RefusesClicksAndMovesOutsideTheClientArea) {
  const char* outside[] = {"click board -10 -10",
                           "click board 4294967306 10",
                           "click board 10 -1 right",
                           "move board -1 5",
                           "click board 1358 10",
                           "move board 10 680",
                           "click board 99999999999999999999 0"};
  for (const char* step : outside) {
    std::ostringstream out, err;
    Runner runner(out, err, std::nullopt, std::nullopt, StartMode::Board);
    EXPECT_EQ(runner.run({step}), 2) << step;
    EXPECT_NE(err.str().find("is outside the client area of board (X 0 to 1357, Y 0 to 679)"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(runner.app().wb.record.lines.empty()) << step;
    EXPECT_EQ(runner.app().wb.board.p[0][0], 0) << step;
  }
  // The client's corner pixels are inside.
  std::ostringstream out, err;
  Runner runner(out, err, std::nullopt, std::nullopt, StartMode::Board);
  EXPECT_EQ(runner.run({"move board 1357 679", "click board 0 0"}), 0) << err.str();
  EXPECT_EQ(runner.app().wb.record.lines, std::vector<std::string>{"B[aa]"});
}

TEST(Runner, StopsAtTheFirstRefusedStep) {
  // The third step repeats the first: had the runner gone on after the refusal, the line would
  // stand twice in the output.
  RunResult r = runSteps({"show board About", "press board Nope", "show board About"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "About = unchecked\n");
}

TEST(Runner, ClosingTheBenchEndsTheProgram) {
  std::ostringstream out, err;
  Runner runner(out, err);
  runner.app().bench.close();
  EXPECT_FALSE(runner.app().board.shown());
  EXPECT_TRUE(runner.app().quitRequested());
}

TEST(SplitWords, QuotedWordsKeepTheirSpaces) {
  // The blank before the closing quote has to survive, because the bench has a button named "ALL
  // ". Outside quotes, runs of blanks only separate and give no empty words.
  EXPECT_EQ(splitWords("press bench \"ALL \""),
            (std::vector<std::string>{"press", "bench", "ALL "}));
  EXPECT_EQ(splitWords("  a   b "), (std::vector<std::string>{"a", "b"}));
}

TEST(Runner, TypeMovesAnUpDownAndRunsItsHandler) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"open tree", "type tree UpDown2 4", "show tree NLEV="}), 0) << err.str();
  EXPECT_EQ(runner.app().wb.settings.NLEV, 4);
  // The control's own name ends in an equals sign, hence the two in the output.
  EXPECT_EQ(out.str(), "NLEV= = 4\n");
  EXPECT_EQ(runner.run({"type tree UpDown2 four"}), 2);
}

// The start-up function (6 bits): its best order (14 inner nodes, confirmed by the
// brute-force test of the bench) and sifting's, through the data names and the
// buttons; the table stays and "ALL " returns to the bench's own order.
TEST(Runner, BestOrderAndSiftThroughDataAndButtons) {
  RunResult r = runSteps({"data bestOrder", "data siftOrder", "data dt",
                          "press bench \"Best order\"", "show bench Order", "show bench StatusBar1",
                          "data levelCount", "data dt", "press bench Sift1",
                          "show bench StatusBar1", "press bench \"ALL \"", "show bench Order"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string data = "2 1 5 3 6 4\n14\n1 5 4 3 6 2\n16\n";
  ASSERT_EQ(r.out.substr(0, data.size()), data);
  EXPECT_NE(r.out.find("Order = 2 1 5 3 6 4\n"
                       "StatusBar1 = Best order 2 1 5 3 6 4: 14 inner nodes; S= 16 counts them "
                       "with the leaves; 3= to 11= (levels 3 to 11) add up to 13\n"
                       "1 2 3 3 3 2 2 0 0 0 0 0\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("StatusBar1 = Sift 1 5 4 3 6 2: 16 inner nodes; S= "), std::string::npos)
      << r.out;
  // The table printed before and after "Best order" is the same.
  const size_t before = data.size(), marker = r.out.find("Order = ");
  const size_t after = r.out.find("1 2 3 3 3 2 2 0 0 0 0 0\n") + 24;
  const std::string dt1 = r.out.substr(before, marker - before);
  EXPECT_EQ(r.out.substr(after, dt1.size()), dt1);
}

}  // namespace
}  // namespace wb::ui
