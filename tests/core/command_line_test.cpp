// The shared command line: values checked before they are stored, the exit statuses of
// --help, --version and wrong input, one-dash options and the order of repeated ones.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/version.h"

namespace wb {
namespace {

struct Parsed {
  std::optional<int> status;
  std::string out, err;
};

// A program with one option of each kind.
struct Program {
  std::string name = "-";
  std::string mode = "fast";
  std::optional<uint32_t> seed;
  int64_t clock = -1;
  double komi = 6.5;
  bool verbose = false;
  std::vector<std::string> order;  // the --add values and the words, as taken

  Parsed parse(const std::vector<std::string>& args,
               CommandLine::Dashes dashes = CommandLine::Dashes::Two) {
    CommandLine line("prog", "A program.", dashes);
    line.text("--name", name, "TEXT", "a name")
        .choice("--mode", mode, {"fast", "slow"}, "a mode")
        .whole("--seed", seed, 0, UINT32_MAX, "N", "a seed")
        .whole("--clock", clock, -5, 5, "T", "a small number")
        .decimal("--komi", komi, -10, 10, "K", "a komi")
        .flag("--verbose", verbose, "more")
        .each("--add", "WORD", "adds a word",
              [this](const std::string& v, std::ostream& why) {
                if (v == "bad") {
                  why << "cannot add " << v;
                  return false;
                }
                order.push_back("add:" + v);
                return true;
              })
        .needs("--verbose", "--name");
    if (dashes == CommandLine::Dashes::Two) {
      line.words("words", "the rest", [this](const std::string& v, std::ostream&) {
        order.push_back(v);
        return true;
      });
      line.passOn({"platform"}, {"reverse"});
    }
    Parsed p;
    std::ostringstream out, err;
    p.status = line.parse(args, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
  }
};

TEST(CommandLine, ReadsEveryKindOfValue) {
  Program p;
  const Parsed r = p.parse({"--name", "a b", "--mode=slow", "--seed", "4294967295", "--clock", "-5",
                            "--komi", "-0.5", "--name", "last", "--verbose"});
  ASSERT_EQ(r.status, std::nullopt) << r.err;
  EXPECT_EQ(p.name, "last");  // a value given twice: the last one counts
  EXPECT_EQ(p.mode, "slow");
  EXPECT_EQ(p.seed, 4294967295u);
  EXPECT_EQ(p.clock, -5);
  EXPECT_EQ(p.komi, -0.5);
  EXPECT_TRUE(p.verbose);
  EXPECT_EQ(r.out + r.err, "");
}

// Each wrong command line stops with status 2, one line naming the option and the value,
// and a pointer to the help; nothing is stored from a refused value.
TEST(CommandLine, WrongInputStopsWithStatusTwoAndSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--seed", "abc"}, "prog: --seed: abc is not a whole number from 0 to 4294967295\n"},
      {{"--seed", "4294967296"}, "--seed: 4294967296 is not a whole number"},
      {{"--seed", "-1"}, "--seed: -1 is not a whole number"},
      {{"--seed", "12x"}, "--seed: 12x is not a whole number"},
      {{"--seed", ""}, "--seed:  is not a whole number"},
      {{"--seed", " 5"}, "is not a whole number"},
      {{"--seed", "99999999999999999999999"}, "is not a whole number"},
      {{"--clock", "6"}, "--clock: 6 is not a whole number from -5 to 5"},
      {{"--komi", "nan"}, "--komi: nan is not a number from -10 to 10"},
      {{"--komi", "inf"}, "--komi: inf is not a number"},
      {{"--komi", "10.5"}, "--komi: 10.5 is not a number"},
      {{"--komi", "1,5"}, "--komi: 1,5 is not a number"},
      {{"--mode", "quick"}, "--mode: quick is not one of fast|slow"},
      {{"--seed"}, "prog: --seed needs a value (N)\n"},
      {{"--no-such"}, "--no-such"},
      {{"--verbose"}, "--verbose requires --name"},
      {{"--add", "x", "--add", "bad"}, "prog: cannot add bad\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    Program p;
    const Parsed r = p.parse(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(p.seed.has_value());
    EXPECT_EQ(p.komi, 6.5);
    EXPECT_EQ(p.mode, "fast");
  }
  Program p;
  EXPECT_NE(p.parse({"--seed", "x"}).err.find("Run 'prog --help' for the options.\n"),
            std::string::npos);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  for (const char* word : {"--help", "-h"}) {
    Program p;
    const Parsed r = p.parse({"--seed", "1", word});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part :
         {"A program.", "Usage: prog", "--seed N", "a seed", "--version", "--mode fast|slow"})
      EXPECT_NE(r.out.find(part), std::string::npos) << part << " in " << r.out;
    // Options passed on to another reader are not listed.
    EXPECT_EQ(r.out.find("platform"), std::string::npos) << r.out;
  }
  Program p;
  const Parsed r = p.parse({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("prog ") + kVersion + "\n");
}

// Repeated options and the other words are taken in the order given.
TEST(CommandLine, RepeatedOptionsAndWordsKeepTheirOrder) {
  Program p;
  const Parsed r = p.parse({"a", "--add", "x", "b", "c", "--add", "y", "d"});
  ASSERT_EQ(r.status, std::nullopt) << r.err;
  EXPECT_EQ(p.order, (std::vector<std::string>{"a", "add:x", "b", "c", "add:y", "d"}));
}

// Options written with one dash: "-name" is the option, "--name" too, and the help and
// the messages write it the way the program does.
TEST(CommandLine, OneDashOptions) {
  Program p;
  Parsed r =
      p.parse({"-name", "n", "--komi", "1", "-seed=7", "-verbose"}, CommandLine::Dashes::OneDash);
  ASSERT_EQ(r.status, std::nullopt) << r.err;
  EXPECT_EQ(p.name, "n");
  EXPECT_EQ(p.komi, 1);
  EXPECT_EQ(p.seed, 7u);
  EXPECT_TRUE(p.verbose);

  r = Program().parse({"-seed", "x"}, CommandLine::Dashes::OneDash);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("prog: -seed: x is not"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Run 'prog -help'"), std::string::npos) << r.err;
  r = Program().parse({"-help"}, CommandLine::Dashes::OneDash);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("  -seed N"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("--seed"), std::string::npos) << r.out;
  EXPECT_EQ(Program().parse({"-version"}, CommandLine::Dashes::OneDash).status, 0);
  EXPECT_EQ(Program().parse({"-nosuch", "1"}, CommandLine::Dashes::OneDash).status, 2);
  // A value that looks like an option name is still a value.
  Program q;
  EXPECT_EQ(q.parse({"-name", "-komi"}, CommandLine::Dashes::OneDash).status, std::nullopt);
  EXPECT_EQ(q.name, "-komi");
}

// Options another reader takes after this one (Qt's -platform NAME) are accepted with
// one dash or two; after "--" every word is a word.
TEST(CommandLine, PassedOnOptionsAndTheEndOfOptions) {
  Program p;
  Parsed r = p.parse({"-platform", "offscreen", "--reverse", "w", "--", "--seed", "-platform"});
  ASSERT_EQ(r.status, std::nullopt) << r.err;
  EXPECT_EQ(p.order, (std::vector<std::string>{"w", "--seed", "-platform"}));
  EXPECT_FALSE(p.seed.has_value());
  EXPECT_EQ(Program().parse({"-platform"}).status, 2);
}

}  // namespace
}  // namespace wb
