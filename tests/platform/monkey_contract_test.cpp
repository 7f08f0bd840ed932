// The monkey from outside, on the probe game: a fault it finds stops the run with the script that
// replays it, the replay prints the very same lines, the report names the states reached, and a
// preamble script leads the way before the random gestures start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "probe/probe_assets.h"
#include "process.h"
#include "temp_dir.h"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// Starts the probe game as a separate process and judges it by its exit code, its two output
// streams and the files it leaves. run() puts the headless switch and the assets folder, filled by
// SetUp, ahead of a test's own arguments. scratch_ stays apart from the assets because it takes
// what a run writes, so a test can tell whether anything was left there. Two tests pair their
// runs: the first yields a script, and the second plays it and must print the same lines.
class MonkeyContract : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(probe::writeAssets(assets_.path())); }
  ProcessResult run(std::vector<std::string> args, const ProcessOptions& o = {}) {
    args.insert(args.begin(), {PROBE_GAME, "--headless", "--assets", assets_.path()});
    return runProcess(args, o);
  }
  TempDir assets_, scratch_;
};

TEST_F(MonkeyContract, AFaultComesWithTheScriptThatReplaysItLineForLine) {
  ProcessOptions planted;
  // The environment plants the fault for this run alone. The replay below starts without it, which
  // is why it exits with 0 although it repeats the same output.
  planted.env = {{"PROBE_FAULT_AFTER", "3"}};
  const ProcessResult failed = run({"--monkey", "120", "--seed", "5", "--shots", scratch_.path()}, planted);
  ASSERT_EQ(failed.exitCode, 1) << failed.err;
  EXPECT_NE(failed.err.find("monkey: failed after "), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("planted fault at touch 3 on the second screen"), std::string::npos)
      << failed.err;
  // The number in the script's name is the seed given on the command line, so the two must be
  // changed together.
  const std::string replayFile = scratch_.file("monkey-seed-5.txt");
  const std::string replayLine = "monkey: replay: game --headless --size 1024x768 --assets '" +
                                 assets_.path() + "' --script '" + replayFile + "'";
  EXPECT_EQ(failed.errLines().back(), replayLine);
  ASSERT_TRUE(std::filesystem::exists(replayFile));

  const ProcessResult replay = run({"--script", replayFile});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, failed.out);
  EXPECT_NE(replay.out.find("scene second"), std::string::npos);
}

TEST_F(MonkeyContract, ACleanRunLeavesNoReplayAndNamesTheStatesItReached) {
  const ProcessResult r = run({"--monkey", "20", "--seed", "5", "--shots", scratch_.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The folder was offered through --shots and is still empty: a run without a fault saves no
  // script.
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.path()));
  ASSERT_EQ(r.errLines().size(), 1u) << r.err;
  // A search from the back that starts at position 0 can match only there, so this asks whether
  // the text begins with the seed.
  EXPECT_EQ(r.err.rfind("monkey: seed 5, ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(" events, "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("states: second-touched*1"), std::string::npos) << r.err;
}

TEST_F(MonkeyContract, APreambleLeadsTheWayAndIsRecordedWithTheRest) {
  std::ofstream(scratch_.file("pre.txt")) << "# to the second screen\ntap 256 192\nwait 0.1\necho ready\n";
  const std::string record = scratch_.file("run.txt");
  const ProcessResult r =
      run({"--monkey", "3", "--seed", "2", "--preamble", scratch_.file("pre.txt"), "--record", record});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Lines out = r.outLines();
  const auto ready = std::find(out.begin(), out.end(), "echo ready");
  ASSERT_NE(ready, out.end());
  // The search ends at the echo, so getting ready back means not found. A line that came only
  // after the echo would fail here, which proves the order and not just the presence.
  EXPECT_NE(std::find(out.begin(), ready, "scene second"), ready)
      << "the preamble's tap opened the second screen";
  EXPECT_NE(std::find(out.begin(), ready, "log tapped"), ready);

  const ProcessResult replay = run({"--script", record});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  Lines expected = out;
  expected.erase(std::remove(expected.begin(), expected.end(), "echo ready"), expected.end());
  EXPECT_EQ(replay.outLines(), expected) << "everything but the echo is input, and recorded";
}

TEST_F(MonkeyContract, AMalformedPreambleLineStopsTheRunBeforeTheMonkey) {
  // The first line is valid and the second is not, so the 2 in the message shows that lines are
  // counted from one. The exit code is 2 for wrong input, against 1 for a fault the monkey finds.
  std::ofstream(scratch_.file("pre.txt")) << "tap 256 192\nwait forever\n";
  const ProcessResult r = run({"--monkey", "3", "--preamble", scratch_.file("pre.txt")});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.errLines().front(),
            "preamble:2: seconds must be a number from 0 to 10000000 (usage: wait SECONDS)");
  const ProcessResult alone = run({"--script", "-", "--preamble", scratch_.file("pre.txt")});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_NE(alone.err.find("--preamble goes with --monkey"), std::string::npos) << alone.err;
}

}  // namespace
}  // namespace platform::testing
