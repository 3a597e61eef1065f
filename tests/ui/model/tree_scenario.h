#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/work_dir.h"
#include "ui/model/runner.h"

namespace wb::ui {

// The program started by the runner in a fresh working folder, with the tree window
// open. startProgram() may run again within a test to start anew.
class TreeScenarioTest : public WorkDirTest {
 protected:
  void TearDown() override {
    runner_.reset();
    WorkDirTest::TearDown();
  }
  void startProgram() {
    runner_.reset();
    runner_ = std::make_unique<Runner>(out_, err_, 1u);
    ASSERT_TRUE(runner_->step("open tree"));
  }
  // Runs the steps and returns what they printed.
  std::string run(const std::vector<std::string>& steps) {
    out_.str("");
    EXPECT_EQ(runner_->run(steps), 0) << err_.str();
    return out_.str();
  }
  Application& app() { return runner_->app(); }
  TreeWindow& tree() { return runner_->app().tree; }

  std::ostringstream out_, err_;
  std::unique_ptr<Runner> runner_;
};

}  // namespace wb::ui
