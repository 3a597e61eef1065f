// The four programs' command lines as a person meets them: --help and --version on
// standard output with status 0 and without a display, wrong options and values stopped
// with a message on standard error and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/version.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// What one run left behind, with the two output streams kept apart so that a test can tell which
// one a message went to. The status is -1 when no pipe could be opened or the shell did not exit
// normally.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs `program args` without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM),
// at most 60 seconds, with `input` on standard input.
ProgramRun runBare(const std::string& program, const std::string& args,
                   const std::string& input = "") {
  // Relative names in the current folder, overwritten by each run, so two runs there must not
  // overlap.
  const std::string errFile = "stderr.txt", inFile = "stdin.txt";
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // shell opens it.
  std::ofstream(inFile) << input;
  // popen hands back one stream, so standard error goes to a file; that also means a long error
  // text cannot fill a second pipe and stall the program. The shell splits the arguments, which is
  // why a step such as 'data nra' carries its own quotes. A run cut off by timeout shows as status
  // 124.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 " +
                              program + " " + args + " 2>" + errFile + " <" + inFile;
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
  // pclose waits for the command to end, so the error file is complete when it is read below. It
  // returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512 and WEXITSTATUS
  // turns it back into 2.
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

// One program under test; its name must match what it prints in its usage and version lines.
struct Program {
  const char* name;
  const char* path;
  const char* help;  // how the program writes --help
};

// The paths are macros set by the build. The window program joins the list only when WORKBENCH is
// defined, so the tests also work in a build without it.
std::vector<Program> programs() {
  std::vector<Program> all = {{"workbench-cli", WORKBENCH_CLI, "--help"},
                              {"workbench-gtp", WORKBENCH_GTP, "--help"},
                              {"workbench-match", WORKBENCH_MATCH, "-help"},
                              {"workbench-learn", WORKBENCH_LEARN, "--help"},
                              {"workbench-predict", WORKBENCH_PREDICT, "--help"}};
#ifdef WORKBENCH
  all.push_back({"workbench", WORKBENCH, "--help"});
#endif
  return all;
}

using ProgramOptions = WorkDirTest;

TEST_F(ProgramOptions, HelpAndVersionNeedNoDisplay) {
  for (const Program& p : programs()) {
    SCOPED_TRACE(p.name);
    // The short form must work too, also for the program that spells its long options with one
    // dash.
    for (const std::string& help : {std::string(p.help), std::string("-h")}) {
      const ProgramRun run = runBare(p.path, help);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_NE(run.out.find(std::string("Usage: ") + p.name), std::string::npos) << run.out;
      EXPECT_EQ(run.err, "");
    }
    const ProgramRun version = runBare(p.path, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    // Equality, not a search: the version line must be the whole output.
    EXPECT_EQ(version.out, std::string(p.name) + " " + kVersion + "\n");
    EXPECT_EQ(version.err, "");
  }
}

// What each program says to a wrong command line; nothing runs (no engine starts, no
// step prints, no window opens).
TEST_F(ProgramOptions, WrongOptionsAndValuesStopWithStatusTwo) {
  // The expected text is searched for within standard error, so a fragment is enough; an entry
  // ending in a newline also pins where the message's line ends.
  struct Case {
    const char* program;
    const char* args;
    const char* says;
  } cases[] = {
      {WORKBENCH_CLI, "--seed abc 'data nra'",
       "workbench-cli: --seed: abc is not a whole number from 0 to 4294967295\n"},
      {WORKBENCH_CLI, "--clock x 'data nra'", "workbench-cli: --clock: x is not a whole number"},
      {WORKBENCH_CLI, "--seed 5x 'data nra'", "--seed: 5x is not a whole number"},
      {WORKBENCH_CLI, "'data nra' --seed", "workbench-cli: --seed needs a value (N)\n"},
      {WORKBENCH_CLI, "--no-such-option 'data nra'", "--no-such-option"},
      {WORKBENCH_GTP, "--seed abc", "workbench-gtp: --seed: abc is not a whole number"},
      {WORKBENCH_GTP, "--player human",
       "workbench-gtp: --player: human is not one of "
       "generator|proposal|random|"},
      {WORKBENCH_GTP, "--player proposal", "workbench-gtp: --player proposal needs --stats FILE"},
      {WORKBENCH_GTP, "--player patterns", "workbench-gtp: --player patterns needs --model MODEL"},
      {WORKBENCH_GTP, "--player patterns --model /no/such.model", "cannot open /no/such.model"},
      {WORKBENCH_GTP, "--temperature -1", "--temperature: -1 is not a number from 0 to 100"},
      {WORKBENCH_GTP, "--verbose", "--verbose"},
      {WORKBENCH_MATCH, "-black a -white b -games ten",
       "workbench-match: -games: ten is not a whole number from 1 to 1000000\n"},
      {WORKBENCH_MATCH, "-black a -white b -komi nan", "-komi: nan is not a number"},
      {WORKBENCH_MATCH, "-black a", "workbench-match: -black and -white are needed\n"},
      {WORKBENCH_MATCH, "-black a -white b -verbose", "-verbose"},
      {WORKBENCH_LEARN, "--games .", "workbench-learn: --games and --out are needed\n"},
      {WORKBENCH_LEARN, "--games . --out m --threads 0", "--threads: 0 is not a whole number"},
      {WORKBENCH_LEARN, "--games . --out m --radii 3,2", "--radii needs increasing radii"},
      {WORKBENCH_LEARN, "--games /no/such --out m", "cannot read the folder /no/such"},
      {WORKBENCH_PREDICT, "--games .", "--games and one of --model or --engine are needed"},
      {WORKBENCH_PREDICT, "--games . --model m --engine e", "one of --model or --engine"},
#ifdef WORKBENCH
      {WORKBENCH, "--seed abc", "workbench: --seed: abc is not a whole number"},
      {WORKBENCH, "--clock x", "workbench: --clock: x is not a whole number"},
      {WORKBENCH, "--exit", "workbench: --exit requires --script\n"},
      {WORKBENCH, "--no-such-option", "--no-such-option"},
      {WORKBENCH, "stray", "stray"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    const ProgramRun run = runBare(c.program, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // An empty standard output shows that no step ran: 'data nra' would have printed its result
    // there.
    EXPECT_EQ(run.out, "");
  }
}

// The version of the build is what the About window and the GTP engine say too.
TEST_F(ProgramOptions, OneVersionEverywhere) {
  const std::string v = kVersion;
  EXPECT_EQ(runBare(WORKBENCH_CLI, "'show about Label4'").out,
            "Label4 = Version " + v + ", " + kReleaseDate + "\n");
  // Three commands give three replies, each closed by an empty line; quit has nothing to report,
  // so its reply is a bare "=". The version reply also names the player, generator when no
  // --player is given.
  EXPECT_EQ(runBare(WORKBENCH_GTP, "--seed 1", "version\nname\nquit\n").out,
            "= " + v + " generator\n\n= Workbench\n\n=\n\n");
}

#ifdef WORKBENCH
// Qt's own options reach Qt: -platform offscreen runs the program without a display.
TEST_F(ProgramOptions, QtOptionsArePassedOnToQt) {
  put("s.steps", std::vector<uint8_t>{'d', 'a', 't', 'a', ' ', 'n', 'r', 'a', '\n'});
  // runBare removes QT_QPA_PLATFORM, so the platform can come only from this option.
  const ProgramRun run = runBare(WORKBENCH, "-platform offscreen --script s.steps --exit");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("64\n"), std::string::npos) << run.out;
}
#endif

// The move model's programs end to end on the three fixture games: a model learned,
// measured, refused when damaged, and the feature table written.
TEST_F(ProgramOptions, LearnAndPredictOnAFolderOfGames) {
  // The model lands in the test's folder under a relative name, where the predict run below picks
  // it up.
  const ProgramRun learn = runBare(
      WORKBENCH_LEARN, std::string("--games ") + PATTERN_GAMES + " --out m.model --table t.csv");
  // Fatal on failure, because without a model the rest of the test has nothing to measure.
  ASSERT_EQ(learn.status, 0) << learn.err;
  // The progress and summary lines checked below belong on standard error.
  EXPECT_EQ(learn.out, "");
  EXPECT_NE(learn.err.find("3 games read"), std::string::npos) << learn.err;
  EXPECT_NE(learn.err.find("skipped"), std::string::npos) << "the 9 x 9 record is named";
  EXPECT_NE(learn.err.find("MM sweep 1:"), std::string::npos) << learn.err;
  EXPECT_NE(learn.err.find("written to t.csv"), std::string::npos) << learn.err;
  const ProgramRun predict =
      runBare(WORKBENCH_PREDICT, std::string("--games ") + PATTERN_GAMES + " --model m.model");
  ASSERT_EQ(predict.status, 0) << predict.err;
  // rfind with position 0 can match only at the very start, so this tests how the output begins.
  EXPECT_EQ(predict.out.rfind("games 3, positions ", 0), 0u) << predict.out;
  EXPECT_NE(predict.out.find("\ntop-1 "), std::string::npos) << predict.out;
  // The minus sign is part of the expected text: the mean must come out negative.
  EXPECT_NE(predict.out.find("\nmean log-evidence -"), std::string::npos) << predict.out;
  // Three games with 50 moves each in this range give the 150 positions.
  EXPECT_NE(predict.out.find("\nmoves 1-50: 150 positions, top-1 "), std::string::npos)
      << predict.out;
  // A model file that stops after its first two lines.
  std::ofstream("cut.model") << "workbench-move-model 1\ntrained 3 4\n";
  const ProgramRun damaged =
      runBare(WORKBENCH_PREDICT, std::string("--games ") + PATTERN_GAMES + " --model cut.model");
  // Status 1 here, unlike the 2 that the wrong command lines above end with: the options are fine
  // and the file's content is not.
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("cut.model"), std::string::npos) << damaged.err;
  // The model must be refused before any result is printed.
  EXPECT_EQ(damaged.out, "");
}

}  // namespace
}  // namespace wb
