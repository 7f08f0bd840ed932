// Timers: first call one interval after scheduling, phase kept on re-scheduling, gone with the node.
#include <gtest/gtest.h>

#include <vector>

#include "engine/touch.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Checks when and how often the scheduler calls a node's member functions, by stepping frames or
// ticking the director by hand. A Ticker stores the dt of its calls and can unschedule itself from
// within one. The fixture creates it on first use and keeps a raw pointer, so a test schedules,
// steps and reads the counters through the same node.
class Ticker : public Node {
 public:
  void tickOnce(float dt) {
    calls.push_back(dt);
    // The size is read after the push, so stopAfter = 2 unschedules during the second call; 0 lets
    // the timer run on.
    if (stopAfter && static_cast<int>(calls.size()) == stopAfter) unschedule(&Ticker::tickOnce);
  }
  void other(float) { ++others; }
  std::vector<float> calls;
  int stopAfter = 0;
  int others = 0;
};

class TimerTest : public EngineTest {
 protected:
  Ticker* ticker() {
    if (!ticker_) ticker_ = add(std::make_unique<Ticker>());
    return ticker_;
  }
  Ticker* ticker_ = nullptr;
};

TEST_F(TimerTest, FirstCallComesOneIntervalAfterScheduling) {
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  harness->frames(59);
  EXPECT_TRUE(ticker()->calls.empty());
  harness->frames(1);
  ASSERT_EQ(ticker()->calls.size(), 1u);
  EXPECT_FLOAT_EQ(ticker()->calls[0], 1.0f);
  harness->frames(60);
  EXPECT_EQ(ticker()->calls.size(), 2u);
}

TEST_F(TimerTest, SchedulingAgainKeepsTheOneTimerAndItsPhase) {
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  harness->frames(30);
  // Half the interval has passed here. Had these calls restarted the phase, the next 30 frames
  // would reach only 0.5 s and bring no call.
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
  harness->frames(30);
  EXPECT_EQ(ticker()->calls.size(), 1u) << "the phase restarted";
  harness->frames(120);
  EXPECT_EQ(ticker()->calls.size(), 3u) << "a second timer was added";
}

TEST_F(TimerTest, DifferentMemberFunctionsAreDifferentTimers) {
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  ticker()->schedule(&Ticker::other, 0.5f);
  EXPECT_TRUE(ticker()->isScheduled(&Ticker::other));
  harness->frames(60);
  EXPECT_EQ(ticker()->calls.size(), 1u);
  EXPECT_EQ(ticker()->others, 2);
}

TEST_F(TimerTest, ALongFrameMakesSeveralCallsAndKeepsThePhase) {
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  // This one step holds the calls due at 1, 2 and 3 s. The 0.5 s left over must carry, so a
  // further 0.5 s brings the fourth.
  harness->director().tick(3.5f);
  EXPECT_EQ(ticker()->calls.size(), 3u);
  harness->director().tick(0.5f);
  EXPECT_EQ(ticker()->calls.size(), 4u);
}

TEST_F(TimerTest, UnschedulingInsideTheCallbackStopsIt) {
  ticker()->stopAfter = 2;
  ticker()->schedule(&Ticker::tickOnce, 0.5f);
  harness->director().tick(5.0f);  // would be ten calls
  EXPECT_EQ(ticker()->calls.size(), 2u);
  EXPECT_FALSE(ticker()->isScheduled(&Ticker::tickOnce));
}

TEST_F(TimerTest, TimersGoWithTheirNode) {
  ticker()->schedule(&Ticker::tickOnce, 1.0f);
  layer->removeChild(ticker());
  // The removed node is freed, so the pointer is cleared before ticker() can hand it out again.
  ticker_ = nullptr;
  EXPECT_EQ(harness->director().scheduler().timerCount(), 0u);
  harness->advance(3.0f);  // would call into a freed node under ASan if it stayed
}

TEST_F(TimerTest, ATimerScheduledDuringATouchCountsFromTheNextFrame) {
  auto l = TouchListener::create();
  l->onTouchBegan = [this](Touch&, TouchEvent&) {
    ticker()->schedule(&Ticker::tickOnce, 1.0f);
    return true;
  };
  harness->director().eventDispatcher().addListener(std::move(l), layer);
  harness->down(10, 10);  // frame k: scheduled inside dispatch
  // If frame k counted towards the interval, the call would already come within these 59 frames.
  harness->frames(59);
  EXPECT_TRUE(ticker()->calls.empty());
  harness->frames(1);
  EXPECT_EQ(ticker()->calls.size(), 1u);
}

}  // namespace
}  // namespace enginetest
