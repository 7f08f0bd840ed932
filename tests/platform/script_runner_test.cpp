// Playing scripts: each command's effect on the target, flushing after every command, and where a
// run stops (end, quit, a closed window, a malformed line, a failed command).
#include "platform/desktop/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/desktop/script_target.h"

namespace platform {
namespace {

// Writes down every call, in order.
class FakeTarget final : public ScriptTarget {
 public:
  // The tests compare this whole log, so an extra, missing or reordered call fails them.
  std::vector<std::string> calls;
  bool failShots = false;
  // Any negative value keeps the window open for the whole script.
  int closeAfterFrames = -1;  // the window closes once this many frames have run
  long long framesRun = 0;

  void touch(engine::TouchPhase phase, int finger, engine::Vec2 g) override {
    // The phase's integer value is the index, so the names must stand in the order of the
    // TouchPhase enumerators.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    char buf[96];
    std::snprintf(buf, sizeof buf, "touch %s %d %g %g", names[static_cast<int>(phase)], finger,
                  static_cast<double>(g.x), static_cast<double>(g.y));
    calls.push_back(buf);
    // A touch counts as one frame here, so a tap's first touch is enough to reach closeAfterFrames
    // = 1.
    ++framesRun;
  }
  void frames(long long n) override {
    calls.push_back("frames " + std::to_string(n));
    framesRun += n;
  }
  bool shot(const std::string& name, std::string* error) override {
    calls.push_back("shot " + name);
    if (failShots) *error = "cannot write " + name + ".png";
    return !failShots;
  }
  // Neither this nor memory() logs its call; the text shows up in the log only when the runner
  // prints it behind the command's name.
  std::string dump() override { return "{\"type\":\"Scene\"}"; }
  std::string memory() override { return "rss_kb 1 peak_kb 2 textures 3 texture_bytes 4"; }
  void background() override { calls.push_back("background"); }
  void foreground() override { calls.push_back("foreground"); }
  void print(std::string_view line) override { calls.push_back("print " + std::string(line)); }
  void flush() override { calls.push_back("flush"); }
  // Without the first test the default of -1 would ask to quit at once, since 0 frames run is
  // already more than -1.
  bool quitRequested() const override { return closeAfterFrames >= 0 && framesRun >= closeAfterFrames; }
};

struct Played {
  int code;
  std::string errors;
  std::vector<std::string> calls;
};

// The target is a copy, so a test sets up its own fake beforehand but must read the calls from the
// returned Played; the caller's object stays untouched.
Played play(const std::string& script, FakeTarget target = {}) {
  ScriptRunner runner(target);
  std::istringstream in(script);
  std::ostringstream err;
  const int code = runner.run(in, err);
  return {code, err.str(), target.calls};
}

using Calls = std::vector<std::string>;

TEST(ScriptRunner, EveryCommandReachesTheTargetAndIsFlushed) {
  const Played r = play(
      "tap 10 20\ndown 1 2 3\nmove 4 5 3\nup 6 7 3\nwait 1\nshot "
      "a\ndump\nmemory\nbackground\nforeground\necho hi\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.errors, "");
  // A tap is two touches with finger 0 and a single flush after both. The last flush belongs to no
  // command: it comes at the end of the run.
  EXPECT_EQ(r.calls, (Calls{"touch began 0 10 20",
                            "touch ended 0 10 20",
                            "flush",
                            "touch began 3 1 2",
                            "flush",
                            "touch moved 3 4 5",
                            "flush",
                            "touch ended 3 6 7",
                            "flush",
                            "frames 60",
                            "flush",
                            "shot a",
                            "flush",
                            "print dump {\"type\":\"Scene\"}",
                            "flush",
                            "print memory rss_kb 1 peak_kb 2 textures 3 texture_bytes 4",
                            "flush",
                            "background",
                            "flush",
                            "foreground",
                            "flush",
                            "print echo hi",
                            "flush",
                            "flush"}));
}

TEST(ScriptRunner, WaitsRoundToWholeFrames) {
  struct Case {
    double seconds;
    long long frames;
  };
  // At 60 frames a second, 0.008 s is 0.48 of a frame and rounds to 0, while 0.009 s is 0.54 and
  // rounds to 1.
  for (const Case c : {Case{0, 0}, Case{0.008, 0}, Case{0.009, 1}, Case{1.0 / 60, 1}, Case{0.5, 30},
                       Case{2.0, 120}, Case{10.0 / 3, 200}})
    EXPECT_EQ(ScriptRunner::framesFor(c.seconds), c.frames) << c.seconds;
}

TEST(ScriptRunner, CountsTheFramesItSteps) {
  FakeTarget target;
  ScriptRunner runner(target);
  std::istringstream in("tap 1 1\nwait 0.5\ndown 1 1\nup 1 1\n");
  std::ostringstream err;
  ASSERT_EQ(runner.run(in, err), 0);
  // The tap steps two frames, one per touch, the half second 30, and down and up one each: 34.
  EXPECT_EQ(runner.framesRun(), 2 + 30 + 1 + 1);
}

TEST(ScriptRunner, QuitStopsBeforeTheRest) {
  const Played r = play("echo a\nquit\necho b\n");
  EXPECT_EQ(r.code, 0);
  // After echo's own flush only one more follows, so quit does not add a flush on top of the final
  // one.
  EXPECT_EQ(r.calls, (Calls{"print echo a", "flush", "flush"}));
}

TEST(ScriptRunner, AClosedWindowStopsTheScript) {
  FakeTarget target;
  target.closeAfterFrames = 1;
  const Played r = play("tap 1 1\necho never\n", target);
  EXPECT_EQ(r.code, 0);
  // The window closes during the tap's first touch, yet the touch is still ended, so no finger
  // stays down. The echo is not reached, and the exit code is 0 as for a normal end.
  EXPECT_EQ(r.calls, (Calls{"touch began 0 1 1", "touch ended 0 1 1", "flush", "flush"}));
}

TEST(ScriptRunner, AMalformedLineStopsWithItsNumber) {
  const Played r = play("# comment\n\necho before\ntap 1\necho after\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.errors, "script:4: wrong number of arguments (usage: tap X Y)\n");
  EXPECT_EQ(r.calls, (Calls{"flush", "flush", "print echo before", "flush", "flush"}));
}

TEST(ScriptRunner, AFailedShotStopsTheScript) {
  FakeTarget target;
  target.failShots = true;
  const Played r = play("echo a\nshot home\necho b\n", target);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.errors, "script:2: cannot write home.png\n");
  // The failed shot ends the run with just one flush after it, and with the same code 2 as a
  // malformed line.
  EXPECT_EQ(r.calls, (Calls{"print echo a", "flush", "shot home", "flush"}));
}

TEST(ScriptRunner, ALastLineWithoutNewlineStillRuns) {
  // The carriage return of the first line must not reach the echoed text.
  const Played r = play("echo a\r\necho b");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.calls, (Calls{"print echo a", "flush", "print echo b", "flush", "flush"}));
}

// An editor's byte-order mark opens line 1 only; echo prints control bytes as \xNN, on one line.
TEST(ScriptRunner, AByteOrderMarkOpensTheScriptAndEchoPrintsControlBytesEscaped) {
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the e of echo is one.
  const Played r = play(
      "\xef\xbb\xbf"
      "echo a\x01\x1b[2Jb\\c\n");
  EXPECT_EQ(r.code, 0) << r.errors;
  // The backslash is escaped too, as \x5c, so a printed \x01 cannot be confused with the same four
  // characters typed in the script.
  EXPECT_EQ(r.calls, (Calls{"print echo a\\x01\\x1b[2Jb\\x5cc", "flush", "flush"}));
  EXPECT_EQ(ScriptRunner::check(*std::make_unique<std::istringstream>("\xef\xbb\xbfwait 1\n")), "");
  const Played second = play(
      "echo a\n\xef\xbb\xbf"
      "echo b\n");
  EXPECT_EQ(second.code, 2) << "a mark within the script is no mark";
}

TEST(ScriptRunner, ACheckOfTheWholeScriptNamesItsFirstBadLine) {
  struct Case {
    std::string script;
    std::string error;
  } cases[] = {
      {"", ""},
      {"tap 1 2\n# note\n\nwait 1\nquit\n", ""},
      {"tap 1 2\r\nwait 1", ""},
      {"tap 1 2\nhop\nbad\n", "script:2: unknown command 'hop'"},
      {"tap 1 2\nwait", "script:2: wrong number of arguments (usage: wait SECONDS)"},
      {"quit\ndown 1 2 x\n",
       "script:2: the finger ID must be a whole number from 0 to 2147483647 (usage: down X Y [ID])"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.script);
    EXPECT_EQ(ScriptRunner::check(in), c.error) << c.script;
  }
}

}  // namespace
}  // namespace platform
