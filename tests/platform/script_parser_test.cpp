// The script language, line by line: every command, comments, and the malformed lines.
#include "platform/desktop/script_parser.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;

// Feeds single script lines to ScriptParser::parse and compares the outcome with tables of
// accepted and refused lines. An accepted line must equal a whole ScriptCommand built here, so a
// coordinate, finger, time or text the line leaves out has to come back as zero or empty. A
// refused line must give no command and an error that contains the expected words. Blank and
// comment lines are a third outcome, ok but without a command, and the remaining tests pin float
// round trips, escaped output and exact error wording.
ScriptCommand cmd(Kind k, float x = 0, float y = 0, int finger = 0, double seconds = 0,
                  std::string text = "") {
  ScriptCommand c;
  c.kind = k;
  c.point = {x, y};
  c.finger = finger;
  c.seconds = seconds;
  c.text = std::move(text);
  return c;
}

// The line is a C string and ends at its first NUL, so lines with a NUL inside cannot be cases
// here; RefusalsNameTheRealReason builds those as std::string.
struct GoodCase {
  const char* line;
  ScriptCommand expected;
};

// ctest names and failure messages show the line as plain text, not the case's bytes.
void printLine(const char* line, std::ostream* os) {
  for (const char* p = line; *p; ++p) {
    if (*p == '\t')
      *os << "\\t";
    else if (*p == '\r')
      *os << "\\r";
    else
      *os << *p;
  }
}
// GoogleTest finds this overload by argument-dependent lookup, so it must keep this name and stay
// in GoodCase's namespace.
void PrintTo(const GoodCase& c, std::ostream* os) {
  printLine(c.line, os);
}

class ScriptParserReads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ScriptParserReads, TheCommand) {
  const auto r = ScriptParser::parse(GetParam().line);
  ASSERT_TRUE(r.ok()) << r.error;
  // A blank line is ok too but holds no command, so the optional is checked before it is
  // dereferenced.
  ASSERT_TRUE(r.command);
  EXPECT_EQ(*r.command, GetParam().expected);
}

// The spacing cases fix the rules for blanks: tabs and runs of spaces separate arguments, while
// echo keeps the two spaces inside "hello  world" and drops the one at the end. An omitted finger
// ID reads as 0, and 1e3 as 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserReads,
    ::testing::Values(
        GoodCase{"tap 512 384", cmd(Kind::Tap, 512, 384)},
        GoodCase{"  tap\t-10.5   1e3  ", cmd(Kind::Tap, -10.5f, 1000)},
        GoodCase{"down 1 2", cmd(Kind::Down, 1, 2)}, GoodCase{"down 1 2 3", cmd(Kind::Down, 1, 2, 3)},
        GoodCase{"move 0.1 0.2 12", cmd(Kind::Move, 0.1f, 0.2f, 12)},
        GoodCase{"up 5 6 0", cmd(Kind::Up, 5, 6, 0)}, GoodCase{"up 1e11 6", cmd(Kind::Up, 1e11f, 6)},
        GoodCase{"wait 1.5", cmd(Kind::Wait, 0, 0, 0, 1.5)}, GoodCase{"wait 0", cmd(Kind::Wait)},
        GoodCase{"shot home-1_a.b", cmd(Kind::Shot, 0, 0, 0, 0, "home-1_a.b")},
        GoodCase{"dump", cmd(Kind::Dump)}, GoodCase{"memory", cmd(Kind::Memory)},
        GoodCase{"background", cmd(Kind::Background)}, GoodCase{"foreground # back", cmd(Kind::Foreground)},
        GoodCase{"echo hello  world ", cmd(Kind::Echo, 0, 0, 0, 0, "hello  world")},
        GoodCase{"echo", cmd(Kind::Echo)}, GoodCase{"echo a # not printed", cmd(Kind::Echo, 0, 0, 0, 0, "a")},
        GoodCase{"quit\r", cmd(Kind::Quit)}, GoodCase{"tap 1 2 # tap", cmd(Kind::Tap, 1, 2)}));

// A lone carriage return counts as blank, so the empty lines of a script with CRLF endings pass as
// well.
TEST(ScriptParser, BlankAndCommentLinesAreNoCommand) {
  for (const char* line : {"", "   ", "\t", "# just a note", "   # indented note", "\r"}) {
    const auto r = ScriptParser::parse(line);
    EXPECT_TRUE(r.ok()) << line;
    EXPECT_FALSE(r.command) << line;
  }
}

TEST(ScriptParser, CoordinatesReadBackToTheSameFloat) {
  // A float printed with nine significant digits must come back bit for bit (recorded scripts).
  for (float v : {0.1f, 1.0f / 3, 1023.99994f, 123456.789f, 1e-7f}) {
    char buf[64];
    // Nine significant digits tell any two 32-bit floats apart: 1.0f / 3 is printed as
    // 0.333333343, which reads back to the same value. The negated copy checks the sign on the
    // same line.
    std::snprintf(buf, sizeof buf, "tap %.9g %.9g", static_cast<double>(v), static_cast<double>(-v));
    const auto r = ScriptParser::parse(buf);
    ASSERT_TRUE(r.command) << buf;
    // Exact equality is deliberate; EXPECT_FLOAT_EQ would accept a neighbouring float.
    EXPECT_EQ(r.command->point.x, v) << buf;
    EXPECT_EQ(r.command->point.y, -v) << buf;
  }
}

// The error is only a fragment to be found in the message, so a case can name the reason without
// repeating the usage text.
struct BadCase {
  const char* line;
  const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  printLine(c.line, os);
}

class ScriptParserRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScriptParserRefuses, TheLine) {
  const auto r = ScriptParser::parse(GetParam().line);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.command);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// The number cases separate two reasons. The words nan and inf are not finite numbers, but 1e39,
// too large for a float, and -1e400, too large even for a double, are reported as out of range. A
// dot is fine inside a shot name, as in home-1_a.b above, but not as its first letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserRefuses,
    ::testing::Values(BadCase{"jump 1 2", "unknown command 'jump'"}, BadCase{"TAP 1 2", "unknown command"},
                      BadCase{"tap", "wrong number"}, BadCase{"tap 1", "wrong number"},
                      BadCase{"tap 1 2 3", "wrong number"}, BadCase{"down 1 2 3 4", "wrong number"},
                      BadCase{"tap x 2", "finite numbers"}, BadCase{"tap 1 2px", "finite numbers"},
                      BadCase{"tap nan 2", "finite numbers"}, BadCase{"tap 1 inf", "finite numbers"},
                      BadCase{"tap 1e39 2", "between -1e15"}, BadCase{"tap 1 -1e400", "between -1e15"},
                      BadCase{"tap 3.4e38 1", "between -1e15"}, BadCase{"move 1 -2e15", "between -1e15"},
                      BadCase{"down 1 2 -1", "finger ID"}, BadCase{"down 1 2 1.5", "finger ID"},
                      BadCase{"up 1 2 99999999999", "from 0 to 2147483647"}, BadCase{"wait", "wrong number"},
                      BadCase{"wait -1", "from 0"}, BadCase{"wait 1 2", "wrong number"},
                      BadCase{"wait soon", "from 0"}, BadCase{"wait 1e300", "from 0"},
                      BadCase{"shot", "wrong number"}, BadCase{"shot a b", "wrong number"},
                      BadCase{"shot ../up", "may only hold"}, BadCase{"shot /etc/x", "may only hold"},
                      BadCase{"shot .hidden", "may not start"}, BadCase{"shot a$b", "may only hold"},
                      BadCase{"dump now", "takes no arguments"}, BadCase{"quit 1", "takes no arguments"},
                      BadCase{"memory now", "takes no arguments"},
                      BadCase{"background x", "takes no arguments"}));

TEST(ScriptParser, AnUnknownWordIsShownInPlainText) {
  EXPECT_EQ(ScriptParser::parse("\xff\x01x\x7f 1 2").error, "unknown command '\\xff\\x01x\\x7f'");
  // Of the 60 letters the message keeps the first 40 and marks the cut with dots.
  EXPECT_EQ(ScriptParser::parse(std::string(60, 'z')).error,
            "unknown command '" + std::string(40, 'z') + "...'");
}

// Each refusal names its real reason: a name too long, not its letters; a NUL byte in any command.
TEST(ScriptParser, RefusalsNameTheRealReason) {
  // The line is a std::string built with an explicit length, because a string made from the bare
  // literal would stop at the NUL: "echo a\0b" needs its 8 to keep the b.
  const struct {
    std::string line;
    const char* error;
  } cases[] = {
      {"shot " + std::string(201, 'a'), "the name may be at most 200 bytes long (usage: shot NAME)"},
      {std::string("echo a\0b", 8), "the line holds a NUL byte (usage: echo TEXT)"},
      {std::string("wait 1\0", 7), "the line holds a NUL byte (usage: wait SECONDS)"},
      {std::string("shot a\0b", 8), "the line holds a NUL byte (usage: shot NAME)"},
      {std::string("tap 1 2\0", 8), "the line holds a NUL byte (usage: tap X Y)"},
      {std::string("dump \0", 6), "the line holds a NUL byte (usage: dump)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptParser::parse(c.line).error, c.error);
  // 200 bytes is the longest name accepted, one less than the refused case above.
  EXPECT_TRUE(ScriptParser::parse("shot " + std::string(200, 'a')).ok());
  EXPECT_TRUE(ScriptParser::parse(std::string("echo a # \0 in a comment", 22)).ok());
}

TEST(ScriptParser, ErrorsNameTheUsage) {
  EXPECT_NE(ScriptParser::parse("down 1").error.find("usage: down X Y [ID]"), std::string::npos);
}

}  // namespace
}  // namespace platform
