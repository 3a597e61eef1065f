// A step script through the real windows prints what the headless runner prints.
#include <filesystem>
#include <sstream>

#include "support/script_lines.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"
#include "ui/qt/qt_program.h"

namespace wb::ui {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ScriptParity : public WorkDirTest {
 protected:
  // A working folder with every folder the examples use and a copy of the shipped games.
  static void prepare(const fs::path& dir) {
    for (const char* d : {"TR/data", "TRR", "XXX/PR", "XXX/data", "RESUL", "video", "go_0", "go_0u",
                          "go_1", "go_1u"})
      fs::create_directories(dir / d);
    for (const char* shipped : {"games", "velmaran"})
      fs::copy(fs::path(WB_EXAMPLES_DIR) / shipped, dir / shipped, fs::copy_options::recursive);
  }
  static RunOptions options(const std::vector<std::string>& steps) {
    RunOptions o;
    o.seed = 5;
    o.clock = 1700000001;
    o.steps = steps;
    o.script = true;
    o.exitAfter = true;
    return o;
  }
  static Outcome headless(const fs::path& dir, const std::vector<std::string>& steps) {
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    Outcome r;
    std::ostringstream out, err;
    const RunOptions o = options(steps);
    {
      Runner runner(out, err, o.seed, o.clock);
      r.status = runner.run(steps);
    }
    fs::current_path(back);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  static Outcome windows(const fs::path& dir, const std::vector<std::string>& steps) {
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    Outcome r;
    std::ostringstream out, err;
    r.status = runWorkbench(options(steps), out, err);
    fs::current_path(back);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
};

// Every example script: the same lines, the same status, and the same files written.
TEST_F(ScriptParity, EveryExampleScriptPrintsTheSameThroughBothHosts) {
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(WB_EXAMPLES_DIR))
    if (e.path().extension() == ".steps") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_GE(scripts.size(), 5u);
  for (const fs::path& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    const std::string name = script.stem().string();
    prepare("cli_" + name);
    prepare("qt_" + name);
    const std::vector<std::string> steps = wb::testing::scriptLines(script.string());
    const Outcome cli = headless("cli_" + name, steps);
    const Outcome qt = windows("qt_" + name, steps);
    EXPECT_EQ(qt.status, cli.status);
    EXPECT_EQ(qt.err, cli.err);
    EXPECT_EQ(qt.out, cli.out);
    EXPECT_FALSE(cli.out.empty());
    // The files the two runs wrote are the same, byte for byte.
    for (const auto& e : fs::recursive_directory_iterator("cli_" + name)) {
      if (!e.is_regular_file()) continue;
      const fs::path twin = fs::path("qt_" + name) / fs::relative(e.path(), "cli_" + name);
      EXPECT_EQ(bytesOf(twin.string()), bytesOf(e.path().string())) << twin;
    }
  }
}

// A refused step ends the scripted windows with the runner's status and reason, the
// steps after it not run.
TEST_F(ScriptParity, ARefusedStepEndsTheRunWithStatusTwo) {
  prepare("a");
  prepare("b");
  const std::vector<std::string> steps = {"data nra", "press nowhere X", "data RAZz"};
  const Outcome cli = headless("a", steps);
  const Outcome qt = windows("b", steps);
  EXPECT_EQ(qt.status, 2);
  EXPECT_EQ(qt.out, cli.out);
  EXPECT_EQ(qt.err, cli.err);
  EXPECT_NE(qt.err.find("unknown window 'nowhere'"), std::string::npos) << qt.err;
}

}  // namespace
}  // namespace wb::ui
