// Free jam: its stage from the first tick, the six pads with their own sounds (not the lessons'),
// overlapping rapid taps, and none of the lessons' pieces: no replay, count, try-again or lock.
#include "drum_fixture.h"

namespace scenetest {
namespace {

// Checks free jam from the tap on its entry to the way back to the lesson menu. The first fixture
// replays its tests at each size in kScreenSizes and taps the entry inside the tests, so the
// frames before the first tick can be examined. The second fixture reaches the open stage in its
// SetUp through open_lesson(4), which also drops the lines logged so far. Both set the lock
// globals before the stage is created, and the tests then compare logged sounds, grid positions
// and running actions.
class DrumFreejamTest : public DrumTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    // Skips DrumTest::SetUp on purpose: that would start a stage before the locks and the screen
    // size are set.
    SceneTest::SetUp();
    locklesson1 = locklesson2 = lockfreejam = 1;
    use_size(GetParam());
    start_drum();
    harness->advance(0.5f);
  }
};

TEST_P(DrumFreejamTest, ThePadsAnswerFromTheFirstTickWithTheirOwnSounds) {
  drumview& d = drum();
  tap(d.freejam_btn);  // frames 0 and 1
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_TRUE(at_grid(d.menu_backdrop, -2100, 384));
  // Runs frames 2 to 57, so the two-frame tap that follows ends on frame 59, one short of the
  // tick.
  harness->frames(56);
  harness->clearLines();
  play("f");  // frames 58 and 59: before the first tick
  EXPECT_EQ(events(), std::vector<std::string>{});
  harness->frames(1);  // frame 60
  EXPECT_EQ(d.freejam_active, 1);
  play("fgdsxz");
  EXPECT_EQ(sounds(),
            (std::vector<std::string>{"sfx smotthdrum.mp3", "sfx loop1.mp3", "sfx loop2.mp3",
                                      "sfx less2loop1.mp3", "sfx roll.mp3", "sfx lesso2loop2.mp3"}));
  // The six taps take twelve frames, so even the first pad's pulse must still be above rest here.
  for (char c : std::string("fgdsxz")) EXPECT_GT(pad(c)->scaleX(), button_scale()) << c << " pulses";
  const auto& effects = harness->effects();
  for (const auto& e : effects) {
    EXPECT_FALSE(e.loop) << e.name;
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
  }
}

TEST_P(DrumFreejamTest, ItsStageHasTheBackButtonAndThePopOutMenuOnlyAndItsTargetsFit) {
  drumview& d = drum();
  tap(d.freejam_btn);
  harness->advance(1);
  EXPECT_TRUE(at_grid(d.back_btn, 59, 142));
  EXPECT_TRUE(at_grid(d.popout.toggle, 980, 620));
  EXPECT_TRUE(at_grid(d.popout.home_menu, 980, 500));
  EXPECT_TRUE(at_grid(d.popout.restart_menu, 980, 380));
  EXPECT_TRUE(at_grid(d.popout.sound_menu, 980, 260));
  // At this distance at_grid allows x * 1e-6, about 92300 grid units, because neighbouring floats
  // are thousands apart and a hundredth could not be met.
  EXPECT_TRUE(at_grid(d.home_btn, 92300000000.0f, 683));
  for (const engine::Sprite* n : {d.replay_btn, d.count_backdrop, d.count_line, d.count_total, d.count_done})
    EXPECT_TRUE(parked(n)) << *n->imageName();
  // Opens the pop-out and gives it a second, so its items are measured in their open state.
  harness->tap(980, 620);
  harness->advance(1);
  expect_on_screen({d.pad_f, d.pad_g, d.pad_d, d.pad_s, d.pad_x, d.pad_z, d.back_btn, d.popout.toggle,
                    d.popout.home_item, d.popout.restart_item, d.popout.sound_item},
                   harness->visibleSize(), "free jam");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrumFreejamTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& info) { return size_name(info.param); });

class DrumFreejamPlayTest : public DrumTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    locklesson1 = locklesson2 = lockfreejam = 1;
    start_drum();
    harness->advance(0.5f);
    open_lesson(4);
  }
};

TEST_F(DrumFreejamPlayTest, RapidTapsOnOnePadEachStartANewPulseAndANewSound) {
  drumview& d = drum();
  for (int i = 0; i < 3; ++i) tap(d.pad_x);  // six frames: each pulse restarts before the last ends
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx roll.mp3", "sfx roll.mp3", "sfx roll.mp3"}));
  // Three running actions show that a new pulse is added to the earlier ones and does not replace
  // them.
  EXPECT_EQ(d.pad_x->runningActionCount(), 3u);
  harness->advance(0.5f);
  EXPECT_FLOAT_EQ(d.pad_x->scaleX(), button_scale()) << "the newest pulse ends at the button scale";
}

TEST_F(DrumFreejamPlayTest, NoReplayNoCountNoTryAgainAndNoLockChanges) {
  drumview& d = drum();
  locklesson1 = 7;       // free jam reads and writes no lock
  harness->tap(61, 45);  // where the replay button would be
  for (int round = 0; round < 20; ++round) play("zxsdgf");
  harness->advance(30);
  EXPECT_FALSE(try_again_up());
  EXPECT_TRUE(parked(d.replay_btn));
  EXPECT_TRUE(parked(d.count_done));
  EXPECT_EQ(d.count_done->imageName(), "no0.png");
  EXPECT_EQ(locklesson1, 7);
  EXPECT_EQ(locklesson2, 1);
  EXPECT_EQ(lockfreejam, 1);
  // open_lesson dropped the entry's own click, so a click counted here could only come from a
  // later tap.
  EXPECT_EQ(count("sfx button1.mp3"), 0u) << "the replay place did nothing";
  EXPECT_EQ(running(), "drumview");
  EXPECT_EQ(d.lesson1.active + d.lesson2.active + d.lesson3.active, 0);
  // Its ticks start nothing and sound nothing.
  harness->clearLines();
  // Five seconds cover five ticks, and also let the last pulses end before the action counts are
  // read.
  harness->advance(5);
  EXPECT_EQ(events(), std::vector<std::string>{});
  for (char c : std::string("fgdsxz")) EXPECT_EQ(pad(c)->runningActionCount(), 0u) << c;
}

TEST_F(DrumFreejamPlayTest, TheBackButtonLeadsToTheLessonMenuWithFreeJamStillOpen) {
  tap(drum().back_btn);
  harness->advance(1);
  EXPECT_EQ(running(), "drumview");
  EXPECT_EQ(drum().freejam_active, 0);
  harness->advance(0.5f);
  EXPECT_TRUE(parked(drum().lock_sprites[3]));
}

}  // namespace
}  // namespace scenetest
