// Frame times: real time between frames, never negative, and a stall clamped.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FrameClock, GivesTheTimeBetweenFramesWithStallsClamped) {
  struct Step {
    double now;
    float expected;
  };
  FrameClock clock;
  clock.restart(10.0);
  for (const Step s : {Step{10.0 + 1.0 / 60, 1.0f / 60}, Step{10.05, 0.05f - 1.0f / 60},
                       Step{12.0, FrameClock::kMaxFrame},  // a two-second stall
                       Step{11.5, 0},                      // a clock that went back
                       Step{11.5, 0}, Step{11.6, 0.1f}})
    EXPECT_NEAR(clock.next(s.now), s.expected, 1e-6) << s.now;
}

TEST(FrameClock, TheFirstFrameAndARestartCountFromThen) {
  FrameClock clock;
  EXPECT_EQ(clock.next(500.0), 0) << "no frame before the first";
  EXPECT_NEAR(clock.next(500.02), 0.02f, 1e-6);
  clock.restart(900.0);  // back from the background after minutes
  EXPECT_NEAR(clock.next(900.01), 0.01f, 1e-6);
}

}  // namespace
}  // namespace platform
