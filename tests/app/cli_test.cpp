// The runner as a program: its exit status and messages for the scripts it is given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/work_dir.h"

namespace wb {
namespace {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a program with the arguments (a shell word each, already quoted), at most 60
// seconds, from the test's folder.
Outcome runProgram(const std::string& program, const std::string& args) {
  const std::string command =
      "QT_QPA_PLATFORM=offscreen timeout 60 " + program + " " + args + " 2>&1 </dev/null";
  Outcome out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int raw = ::pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

Outcome runCli(const std::string& args) { return runProgram(WORKBENCH_CLI, args); }

using CliScript = WorkDirTest;

// A script that is not a regular file of reasonable size is refused with status 2
// and says why; nothing runs.
TEST_F(CliScript, ScriptsThatCannotBeReadStopTheRun) {
  makeDirs({"folder.steps"});
  put("big.steps", {});
  std::filesystem::resize_file("big.steps", (1 << 20) + 1);
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"folder.steps", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {"missing.steps", "no such file"},
      {"big.steps", "is larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome out = runCli(std::string("--script ") + c.script + " \"data nra\"");
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("2048"), std::string::npos) << "a step ran: " << out.output;
  }
}

TEST_F(CliScript, ARegularScriptRunsLineByLine) {
  const std::string text = "# start-up counts\ndata nra\ndata RAZz";
  put("ok.steps", std::vector<uint8_t>(text.begin(), text.end()));
  const Outcome out = runCli("--script ok.steps");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_NE(out.output.find("64\n"), std::string::npos) << out.output;
}

// --board starts with the board ready for play and the test bench closed.
TEST_F(CliScript, BoardOptionStartsWithTheBoardReady) {
  const Outcome out = runCli(
      "--board \"show board Notpaint1\" \"show board RadioGroup1\" \"click board 33 33\" "
      "\"data blackToMove\"");
  EXPECT_EQ(out.status, 0) << out.output;
  EXPECT_EQ(out.output, "Notpaint1 = unchecked\nRadioGroup1 = 0\n0\n");
}

#ifdef WORKBENCH
// The program runs a script through its windows and, with --exit, ends with the
// runner's status, printing what workbench-cli prints; its own options are checked.
TEST_F(CliScript, TheProgramRunsScriptsLikeTheRunner) {
  struct Case {
    const char* script;
    int status;
  } cases[] = {
      {"data nra\nshow board StatusBar1\n", 0},
      {"data RAZz\npress nowhere X\ndata nra\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string text = c.script;
    put("s.steps", std::vector<uint8_t>(text.begin(), text.end()));
    const Outcome cli = runCli("--script s.steps");
    const Outcome windows = runProgram(WORKBENCH, "--script s.steps --exit");
    EXPECT_EQ(cli.status, c.status) << cli.output;
    EXPECT_EQ(windows.status, c.status) << windows.output;
    // Qt may add notes of its own platform; every line the runner printed is there, in order.
    std::string rest = windows.output;
    size_t from = 0;
    for (size_t end; (end = cli.output.find('\n', from)) != std::string::npos; from = end + 1) {
      const std::string line = cli.output.substr(from, end - from + 1);
      const size_t at = rest.find(line);
      ASSERT_NE(at, std::string::npos) << line << " not in " << windows.output;
      rest = rest.substr(at + line.size());
    }
  }
  EXPECT_EQ(runProgram(WORKBENCH, "--exit").status, 2);
  EXPECT_EQ(runProgram(WORKBENCH, "--no-such-option").status, 2);
  EXPECT_EQ(runProgram(WORKBENCH, "--script missing.steps --exit").status, 2);
}
#endif

}  // namespace
}  // namespace wb
