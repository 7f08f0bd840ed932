// The command line: every option, both value spellings, and the refusals that exit with 2.
#include "platform/desktop/command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Args = std::vector<std::string>;

// An empty argument list is a valid run. The ASSERT on the action stops the test there on a
// refusal, so the options are compared only for a command line that was accepted.
TEST(CommandLine, DefaultsMatchTheContract) {
  const auto r = CommandLine::parse({});
  ASSERT_EQ(r.action, CommandLine::Action::Run);
  EXPECT_EQ(r.options.width, 1024);
  EXPECT_EQ(r.options.height, 768);
  EXPECT_EQ(r.options.shotsDir, ".");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.fullscreen);
  // The monkey's time is tested for being unset rather than for being 0, since 0 is not a value a
  // run can have: "--monkey 0" is refused in the table below.
  EXPECT_FALSE(r.options.monkeySeconds);
  EXPECT_TRUE(r.options.script.empty());
  EXPECT_TRUE(r.options.assetDir.empty());
  EXPECT_TRUE(r.options.recordFile.empty());
}

TEST(CommandLine, ReadsEveryOption) {
  const auto r = CommandLine::parse({"--assets", "a", "--size", "800x600", "--fullscreen", "--script",
                                     "s.txt", "--shots", "out", "--seed", "4294967295", "--record", "r.txt"});
  ASSERT_EQ(r.action, CommandLine::Action::Run) << r.error;
  EXPECT_EQ(r.options.assetDir, "a");
  EXPECT_EQ(r.options.width, 800);
  EXPECT_EQ(r.options.height, 600);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.script, "s.txt");
  EXPECT_EQ(r.options.shotsDir, "out");
  // 4294967295 is 2^32 - 1, the largest seed taken; one more is refused in the table below.
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.recordFile, "r.txt");

  // A second command line covers the "--name=value" spelling and both ends of the size range, 1
  // and 16384. It has to be a separate parse because --headless cannot go with --fullscreen, nor
  // --monkey with --script.
  const auto m = CommandLine::parse({"--headless", "--monkey=2.5", "--seed=7", "--size=1x16384"});
  ASSERT_EQ(m.action, CommandLine::Action::Run) << m.error;
  EXPECT_TRUE(m.options.headless);
  // 2.5 has an exact binary form, so comparing with EXPECT_EQ instead of a tolerance holds.
  EXPECT_EQ(*m.options.monkeySeconds, 2.5);
  EXPECT_EQ(m.options.seed, 7u);
  EXPECT_EQ(m.options.width, 1);
  EXPECT_EQ(m.options.height, 16384);
}

TEST(CommandLine, ScriptMayComeFromStandardInput) {
  // A lone "-" must be taken as the value of --script although it starts like an option, and it
  // also counts as the script that --headless needs.
  const auto r = CommandLine::parse({"--headless", "--script", "-"});
  ASSERT_EQ(r.action, CommandLine::Action::Run) << r.error;
  EXPECT_EQ(r.options.script, "-");
}

TEST(CommandLine, HelpAndVersionWinOverTheRest) {
  EXPECT_EQ(CommandLine::parse({"--size", "10x10", "--help"}).action, CommandLine::Action::Help);
  // The unknown option stands after --version here, and must not turn the answer into an error.
  EXPECT_EQ(CommandLine::parse({"--version", "--bogus"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, HelpHasALineForEveryOption) {
  const std::string help = CommandLine::help("game");
  // Each option is looked for with a line break and two spaces before it and a space after it. It
  // must therefore start a line of its own; a mention in the middle of a sentence does not count.
  for (const char* opt :
       {"--assets DIR", "--size WxH", "--fullscreen", "--headless", "--script FILE", "--shots DIR",
        "--monkey SECONDS", "--seed N", "--record FILE", "--verbose", "--version", "--help"})
    EXPECT_NE(help.find(std::string("\n  ") + opt + " "), std::string::npos) << opt;
}

// A newcomer learns the script language from --help: every command the parser knows, the grid's
// direction, the lines a run prints and the exit codes.
TEST(CommandLine, HelpDescribesTheScriptLanguage) {
  const std::string help = CommandLine::help("game");
  for (const char* line :
       {"tap X Y", "down X Y [ID]", "move X Y [ID]", "up X Y [ID]", "wait SECONDS", "shot NAME", "dump",
        "background, foreground", "echo TEXT", "quit", "y up", "log TEXT", "sfx FILE", "scene TYPE",
        "missing FILE", "exit codes:", "script:LINE: message"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
  for (const std::string& l : {std::string("\n  0 "), std::string("\n  1 "), std::string("\n  2 ")})
    EXPECT_NE(help.find(l), std::string::npos) << "exit code" << l;
  // Every kind of line a run prints, in the part that lists them.
  const std::string prints = help.substr(help.find("what a run prints"));
  // The search is limited to the text from "what a run prints" up to "exit codes:". "echo TEXT" is
  // also a script command, so a search of the whole help could be satisfied by the wrong section.
  // If the heading is gone, find gives npos and substr throws, which fails the test too.
  for (const char* line : {"log TEXT", "sfx FILE", "music play", "volume music", "ad banner", "scene TYPE",
                           "missing FILE", "dump JSON", "memory ...", "echo TEXT"})
    EXPECT_NE(prints.substr(0, prints.find("exit codes:")).find(line), std::string::npos) << line;
  // The expected text spans a line break and its indentation, so rewrapping this paragraph of the
  // help means changing this line as well.
  EXPECT_NE(prints.find("a shot that\n     still cannot be written"), std::string::npos);
}

struct BadCase {
  Args args;
  const char* error;  // a part of the one-line message
};

// ctest names and failure messages show the arguments, not the case's bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  // The first argument is recognised by its address, so the loop must bind by reference: a copy
  // would never match, and a space would come first. {"--size", "800"} prints as "--size 800".
  for (const std::string& a : c.args) *os << (&a == &c.args.front() ? "" : " ") << a;
}

class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRefuses, WithOneClearLine) {
  // Only a fragment of the message is compared, so its wording can change around that fragment,
  // but it must stay free of line breaks.
  const auto r = CommandLine::parse(GetParam().args);
  ASSERT_EQ(r.action, CommandLine::Action::Error);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// Several cases sit just outside a limit: 16385 is one above the largest side and 4294967296 one
// above the largest seed. 1e300 is a finite number above 0, so it is the upper limit of 10000000
// that refuses it, while "nan" and "inf" are not usable numbers at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"file.txt"}, "unknown option"},
        BadCase{{"-h"}, "unknown option"}, BadCase{{"--size"}, "--size needs WxH"},
        BadCase{{"--size", "800"}, "WIDTHxHEIGHT"}, BadCase{{"--size", "0x600"}, "WIDTHxHEIGHT"},
        BadCase{{"--size", "800x"}, "WIDTHxHEIGHT"}, BadCase{{"--size", "-800x600"}, "WIDTHxHEIGHT"},
        BadCase{{"--size", "800x600x2"}, "WIDTHxHEIGHT"}, BadCase{{"--size", "16385x600"}, "WIDTHxHEIGHT"},
        BadCase{{"--size", "80.5x600"}, "WIDTHxHEIGHT"}, BadCase{{"--monkey", "0"}, "above 0"},
        BadCase{{"--monkey", "-3"}, "above 0"}, BadCase{{"--monkey", "nan"}, "above 0"},
        BadCase{{"--monkey", "inf"}, "above 0"}, BadCase{{"--monkey=1e300"}, "up to 10000000"},
        BadCase{{"--monkey", "3s"}, "above 0"}, BadCase{{"--seed", "-1"}, "whole number"},
        BadCase{{"--seed", "4294967296"}, "whole number"}, BadCase{{"--seed", "x"}, "whole number"},
        BadCase{{"--fullscreen=yes"}, "takes no value"}, BadCase{{"--script="}, "non-empty"},
        BadCase{{"--assets", ""}, "non-empty"},
        BadCase{{"--script", "a", "--monkey", "1"}, "cannot be combined"},
        BadCase{{"--headless"}, "--headless needs"},
        BadCase{{"--headless", "--fullscreen", "--monkey", "1"}, "--fullscreen needs a window"}));

}  // namespace
}  // namespace platform
