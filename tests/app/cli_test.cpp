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

// Runs workbench-cli with the arguments (a shell word each, already quoted), at most
// 60 seconds, from the test's folder.
Outcome runCli(const std::string& args) {
  const std::string command =
      std::string("timeout 60 ") + WORKBENCH_CLI + " " + args + " 2>&1 </dev/null";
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

}  // namespace
}  // namespace wb
