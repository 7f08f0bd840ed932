// Recording: the grid conversion inverts to the bit, waits count frames exactly, and the written
// script has the steps a replay needs.
#include "platform/desktop/script_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "memory_file.h"
#include "platform/desktop/script_parser.h"
#include "platform/desktop/script_runner.h"

namespace platform {
namespace {

// Checks that recorded input replays exactly: GridMapping converts scene points to the script's
// grid and back, ScriptWriter puts touches and waits into lines, and the parser and framesFor read
// them again. The mapping tests go through all these sizes, wide and tall, with fixed random seeds
// so that a failure repeats.
const engine::Size kSizes[] = {{1024, 768}, {1280, 720}, {800, 600}, {2048, 1536}, {1366, 768}, {333, 999}};

TEST(GridMapping, GridPointsComeBackToTheSameScenePoint) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> grid(-50, 1100);
  for (const engine::Size s : kSizes) {
    const GridMapping m(s);
    for (int i = 0; i < 2000; ++i) {
      // The point starts on the grid because not every scene point can be reached from there; an
      // arbitrary one would have to go through snap first.
      const engine::Vec2 scene = m.toScene({grid(rng), grid(rng)});
      EXPECT_EQ(m.toScene(m.toGrid(scene)), scene) << s.width << "x" << s.height;
    }
  }
}

TEST(GridMapping, SnapIsTheNearestReachablePointAndStaysPut) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> pixel(-20, 2100);
  for (const engine::Size s : kSizes) {
    const GridMapping m(s);
    for (int i = 0; i < 2000; ++i) {
      const engine::Vec2 p{pixel(rng), pixel(rng)};
      const engine::Vec2 snapped = m.snap(p);
      // Snapping twice must change nothing, or a recorded point could drift from the one the game
      // saw.
      EXPECT_EQ(m.snap(snapped), snapped);
      // No farther than the spacing of the grid's own steps (a few units in the last place).
      EXPECT_NEAR(snapped.x, p.x, std::abs(p.x) * 1e-6f + 1e-6f);
      EXPECT_NEAR(snapped.y, p.y, std::abs(p.y) * 1e-6f + 1e-6f);
    }
  }
}

TEST(ScriptWriter, WaitLinesReadBackToTheirFrameCount) {
  for (long long n : {1LL, 2LL, 7LL, 59LL, 60LL, 61LL, 3599LL, 123457LL, 10000000LL, 599999999LL}) {
    const auto parsed = ScriptParser::parse(ScriptWriter::waitLine(n));
    ASSERT_TRUE(parsed.command) << n;
    // Seven frames are 0.11666... seconds, which no decimal holds exactly; the line needs enough
    // digits for framesFor to round back to 7, even at 599999999 frames.
    EXPECT_EQ(ScriptRunner::framesFor(parsed.command->seconds), n) << ScriptWriter::waitLine(n);
  }
}

using Written = testing::MemoryFile;

TEST(ScriptWriter, WritesTouchesLifecycleAndTheFramesBetween) {
  Written out;
  const GridMapping grid({2048, 1536});
  ScriptWriter w(out.file(), grid);
  w.frame();
  w.frame();
  w.touch(engine::TouchPhase::Began, 0, {1024, 768});
  w.frame();  // delivers the touch: no wait
  w.frame();
  w.lifecycle(true);
  w.lifecycle(false);
  w.touch(engine::TouchPhase::Moved, 2, {1.5f, 3});
  w.frame();
  w.touch(engine::TouchPhase::Ended, 2, {2, 4});
  w.frame();
  for (int i = 0; i < 90; ++i) w.frame();
  // No event follows the last 90 frames, so their wait of 1.5 seconds is the closing line.
  w.finish();
  const auto lines = out.lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "# input recorded by the game; replay with --script at --size 2048x1536");
  EXPECT_EQ(lines[1], ScriptWriter::waitLine(2));
  // The scene is twice the 1024x768 grid, so (1024, 768) becomes 512 384. Finger 0 is left out,
  // finger 2 below is written.
  EXPECT_EQ(lines[2], "down 512 384");
  EXPECT_EQ(lines[3], ScriptWriter::waitLine(1));
  EXPECT_EQ(lines[4], "background");
  EXPECT_EQ(lines[5], "foreground");
  EXPECT_EQ(lines[6], "move 0.75 1.5 2");
  EXPECT_EQ(lines[7], "up 1 2 2");
  EXPECT_EQ(lines[8], "wait 1.5");
}

TEST(ScriptWriter, EveryLineItWritesParses) {
  Written out;
  ScriptWriter w(out.file(), GridMapping({1366, 768}));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pixel(0, 1366);
  for (int i = 0; i < 200; ++i) {
    // The phases cycle through the first three values whatever the finger, so these are not real
    // gestures; only the form of the lines is tested.
    w.touch(static_cast<engine::TouchPhase>(i % 3), i % 5, {pixel(rng), pixel(rng)});
    w.frame();
    if (i % 7 == 0) w.frame();
  }
  w.finish();
  const auto lines = out.lines();
  ASSERT_GT(lines.size(), 200u);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_TRUE(ScriptParser::parse(lines[i]).command) << lines[i];
}

}  // namespace
}  // namespace platform
