// The game's own monkey checks: each holds in the start state and fails on a state the game must
// never reach (out of range, progress lost or out of order, the sound switch and volumes apart).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "app/game_navigation.h"
#include "app/globals.h"
#include "engine/testing/harness.h"
#include "platform/desktop/monkey_game_checks.h"
#include "scenes/drum/drumview.h"

namespace {

void resetGlobals() {
  for (const game_global& g : kGameGlobals) *g.value = 0;
}

class GameChecks : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
  // The state check as the monkey makes it, on the harness's director.
  std::string stateError(const platform::GameChecks& checks) {
    return checks.stateError(harness_.director());
  }
  game_navigation navigation_;  // where the screens go, as the app answers
  engine::testing::Harness harness_{{1024, 768}, LUMARINE_ASSET_DIR};
};

struct BadState {
  const char* what;
  std::function<void()> make;
  const char* error;  // a part of the message
};

TEST_F(GameChecks, EachBadStateIsNamed) {
  const BadState cases[] = {
      {"MUSIC 2", [] { MUSIC = 2; }, "MUSIC is 2, outside 0..1"},
      {"Girl_No 4", [] { Girl_No = 4; }, "Girl_No is 4, outside 0..3"},
      {"lips 13", [] { lips_flag = 13; }, "lips_flag is 13, outside 0..12"},
      {"eyebrow -1", [] { eyebrow_flag = -1; }, "eyebrow_flag is -1"},
      {"lesson 3 open before 2", [] { locklesson1 = 1, lockfreejam = 1; }, "lesson locks out of order"},
      {"muted, volumes up", [] { MUSIC = 1; }, "MUSIC is 1 but the volumes are 1"},
  };
  for (const BadState& c : cases) {
    resetGlobals();
    const platform::GameChecks checks = lumarineMonkeyChecks();
    ASSERT_EQ(stateError(checks), "") << c.what;
    c.make();
    EXPECT_NE(stateError(checks).find(c.error), std::string::npos) << c.what << ": " << stateError(checks);
  }
}

// Every global of the table is checked, at both ends of its range and one past each.
TEST_F(GameChecks, EveryGlobalIsCheckedAtBothEndsOfItsRange) {
  engine::AudioEngine& audio = harness_.director().audio();
  for (const game_global& g : kGameGlobals) {
    for (const std::int32_t ok : {g.lo, g.hi}) {
      resetGlobals();
      *g.value = ok;
      // A lock is only ever open with the ones before it, and muted goes with both volumes at 0.
      if (lockfreejam == 1) locklesson2 = 1;
      if (locklesson2 == 1) locklesson1 = 1;
      const float volume = MUSIC == 1 ? 0.0f : 1.0f;
      audio.setBackgroundMusicVolume(volume);
      audio.setEffectsVolume(volume);
      EXPECT_EQ(stateError(lumarineMonkeyChecks()), "") << g.name << " at " << ok;
    }
    for (const std::int32_t bad : {g.lo - 1, g.hi + 1}) {
      resetGlobals();
      *g.value = bad;
      const std::string want = std::string(g.name) + " is " + std::to_string(bad) + ", outside " +
                               std::to_string(g.lo) + ".." + std::to_string(g.hi);
      EXPECT_EQ(stateError(lumarineMonkeyChecks()), want);
    }
  }
}

TEST_F(GameChecks, APassedLessonThatLocksAgainIsProgressLost) {
  const platform::GameChecks checks = lumarineMonkeyChecks();
  locklesson1 = 1;
  EXPECT_EQ(stateError(checks), "");
  locklesson1 = 0;
  EXPECT_EQ(stateError(checks), "lesson 1 was passed, and is locked again");
  // Another run's checks remember nothing of this one.
  EXPECT_EQ(stateError(lumarineMonkeyChecks()), "");
}

TEST_F(GameChecks, TheSoundSwitchAndBothVolumesGoTogether) {
  const platform::GameChecks checks = lumarineMonkeyChecks();
  engine::AudioEngine& audio = harness_.director().audio();
  MUSIC = 1;
  audio.setBackgroundMusicVolume(0);
  audio.setEffectsVolume(0);
  EXPECT_EQ(stateError(checks), "");
  audio.setEffectsVolume(1);
  EXPECT_NE(stateError(checks).find("MUSIC is 1 but the volumes are 0"), std::string::npos)
      << stateError(checks);
}

TEST_F(GameChecks, TheDrumStageNamesItsMenuAndProgress) {
  const platform::GameChecks checks = lumarineMonkeyChecks();
  harness_.run(drumview::createScene());
  harness_.frames(1);
  std::set<std::string> states;
  checks.states(*harness_.director().sceneOnScreen(), states);
  EXPECT_EQ(states, std::set<std::string>{"drum:menu"});
  locklesson1 = 1;
  // No volume is changed here, a mismatch stateError() reports, so "sound-off" has to come from
  // MUSIC alone.
  MUSIC = 1;
  // Emptied so that "drum:menu" must be reported again; left over from the first call, it could
  // hide that it is missing.
  states.clear();
  checks.states(*harness_.director().sceneOnScreen(), states);
  EXPECT_EQ(states, (std::set<std::string>{"drum:menu", "passed:lesson1", "sound-off"}));
}

}  // namespace
