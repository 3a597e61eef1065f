#include "ui/model/runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wb::ui {
namespace {

struct RunResult {
  int status;
  std::string out, err;
};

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
  };
  for (const Case& c : cases) {
    RunResult r = runSteps(c.steps);
    EXPECT_EQ(r.status, 2) << c.steps[0];
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

TEST(Runner, StopsAtTheFirstRefusedStep) {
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
  EXPECT_EQ(splitWords("press bench \"ALL \""),
            (std::vector<std::string>{"press", "bench", "ALL "}));
  EXPECT_EQ(splitWords("  a   b "), (std::vector<std::string>{"a", "b"}));
}

TEST(Runner, TypeMovesAnUpDownAndRunsItsHandler) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"open tree", "type tree UpDown2 4", "show tree NLEV="}), 0) << err.str();
  EXPECT_EQ(runner.app().wb.settings.NLEV, 4);
  EXPECT_EQ(out.str(), "NLEV= = 4\n");
  EXPECT_EQ(runner.run({"type tree UpDown2 four"}), 2);
}

}  // namespace
}  // namespace wb::ui
