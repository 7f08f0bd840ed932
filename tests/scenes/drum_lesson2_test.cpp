// Lesson 2: its demonstration and judging from tick 9, the rhythm played right hit by hit with its
// shared state, the wrong hits (always with the beep), the repeats it accepts, replay, and the
// pass at two timer phases with the 8 of 8 display holding through the fade.
#include "drum_fixture.h"

namespace scenetest {
namespace {

class DrumLesson2Test : public DrumTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    locklesson1 = 1;
    start_drum();
    harness->advance(0.5f);
  }

 public:
  struct state {
    std::int32_t xgate, x_state, s_state, d, g, fresh;
    bool operator==(const state&) const = default;
  };

 protected:
  // Of the running stage, or of `d` (an outgoing one during its fade).
  state now(const drumview* stage = nullptr) const {
    const drumview& d = stage ? *stage : drum();
    return {d.lesson2.xgate, d.lesson2.x_state, d.lesson2.s_state,
            d.lesson2.d_hit, d.lesson2.g_hit,   d.lesson2.fresh};
  }
};

void PrintTo(const DrumLesson2Test::state& s, std::ostream* os) {
  *os << "xgate " << s.xgate << " x " << s.x_state << " s " << s.s_state << " d " << s.d << " g " << s.g
      << " fresh " << s.fresh;
}

TEST_F(DrumLesson2Test, TheDemonstrationPulsesFXSXDSGXSilentlyAndJudgingOpensAtTickNine) {
  drumview& d = drum();
  tap(d.lesson2_btn);  // frames 0 and 1; tick k in frame 60 k
  harness->clearLines();
  const std::string rhythm = "fxsxdsgx";
  for (int tick = 1; tick <= 8; ++tick) {
    harness->frames(tick == 1 ? 71 : 56);  // 0.2 s into the tick (frame 60 k + 12): the top of its pulse
    std::string up;
    for (char c : std::string("fgdsxz"))
      if (pad(c)->scaleX() > button_scale() * 1.001f) up += c;
    EXPECT_EQ(up, std::string(1, rhythm[tick - 1])) << "tick " << tick;
    EXPECT_EQ(d.lesson2.tick, tick);
    EXPECT_EQ(d.lesson2.ready, 0);
    play("fz");  // ignored while it demonstrates; 4 frames
  }
  EXPECT_EQ(d.count_total->imageName(), "no8.png");
  EXPECT_TRUE(parked(d.count_no8));
  harness->frames(539 - 496);  // tick 9 comes in frame 540
  EXPECT_EQ(d.lesson2.ready, 0);
  harness->frames(1);
  EXPECT_EQ(d.lesson2.tick, 9);
  EXPECT_EQ(d.lesson2.ready, 1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  harness->advance(5);
  EXPECT_EQ(d.lesson2.ready, 1) << "the judging stays open";
}

TEST_F(DrumLesson2Test, TheRhythmPlayedRightStepByStep) {
  drumview& d = drum();
  open_lesson(2);
  struct step {
    char hit;
    const char* sound;
    const char* display;
    state after;
  };
  const step steps[] = {
      {'f', "smotthdrum", "no1.png", {1, 0, 0, 0, 0, 1}},  {'x', "loop2", "no2.png", {1, 1, 0, 0, 0, 0}},
      {'s', "less2loop1", "no3.png", {1, 2, 1, 0, 0, 0}},  {'x', "loop2", "no4.png", {1, 2, 1, 0, 0, 0}},
      {'d', "lesso2loop2", "no5.png", {2, 1, 1, 1, 0, 0}}, {'s', "less2loop1", "no6.png", {2, 2, 2, 1, 0, 0}},
      {'g', "roll", "no7.png", {1, 2, 2, 1, 1, 0}},
  };
  EXPECT_EQ(now(), (state{0, 0, 0, 0, 0, 1}));
  for (const step& s : steps) {
    harness->clearLines();
    play(std::string(1, s.hit));
    EXPECT_EQ(sounds(), std::vector<std::string>{std::string("sfx ") + s.sound + ".mp3"}) << s.hit;
    EXPECT_EQ(d.count_done->imageName(), s.display) << s.hit;
    EXPECT_TRUE(at_grid(d.count_done, 161, 598));
    EXPECT_EQ(now(), s.after) << s.hit;
    EXPECT_FALSE(try_again_up()) << s.hit;
  }
  // The eighth beat passes: the same "loop2.mp3" as every accepted x, and 8 of 8.
  harness->clearLines();
  down_on(d.pad_x);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop2.mp3"});
  EXPECT_EQ(now(&d), (state{1, 1, 2, 1, 1, 0}));
  EXPECT_EQ(locklesson2, 1);
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_FALSE(try_again_up());
  EXPECT_TRUE(at_grid(d.count_no8, 161, 598));
  EXPECT_EQ(d.count_done->position(), engine::Vec2(harness->visibleSize().width / 1024 * 2000000.0f,
                                                   harness->visibleSize().height / 2));
}

// The passing display holds through the fade wherever the timer's phase puts the tap: with a tick
// due in the very frame of the tap, and half a second away from one.
class DrumLesson2PassTest : public DrumLesson2Test, public ::testing::WithParamInterface<int> {};

TEST_P(DrumLesson2PassTest, EightOfEightHoldsThroughTheFadeIntoAStageWithLessonThreeOpen) {
  drumview& d = drum();
  tap(d.lesson2_btn);                     // frames 0 and 1
  harness->frames(9 * kSecond - 1 + 60);  // frame 600: tick 10
  play("fxsxdsg");                        // frames 601 to 614
  harness->frames(GetParam());            // the passing x goes down in frame 615 + this
  const int down_frame = 615 + GetParam();
  down_on(d.pad_x);
  ASSERT_TRUE(harness->director().inTransition());
  const std::int32_t ticks = d.lesson2.tick;
  EXPECT_EQ(ticks, (down_frame - 1) / kSecond) << "a tick ran on the passing stage";
  // 0.5 s and 0.9 s into the 2 s fade, the outgoing stage on screen.
  for (int frames : {30, 24}) {
    harness->frames(frames);
    EXPECT_EQ(harness->director().sceneOnScreen(), static_cast<const engine::Node*>(d.parent()));
    EXPECT_TRUE(at_grid(d.count_no8, 161, 598));
    EXPECT_TRUE(parked(d.count_done));
    EXPECT_EQ(d.lesson2.tick, ticks) << "the outgoing stage's timer ran during the fade";
  }
  harness->advance(1.1f);
  EXPECT_FALSE(harness->director().inTransition());
  drumview& next = drum();
  EXPECT_NE(&next, &d);
  EXPECT_TRUE(parked(next.lock_sprites[2])) << "lesson 3's lock shot away";
  EXPECT_FALSE(parked(next.lock_sprites[3]));
  tap(next.lesson3_btn);
  EXPECT_EQ(&drum(), &next);
  harness->advance(1);
  EXPECT_EQ(next.lesson3.active, 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, DrumLesson2PassTest, ::testing::Values(45, 15), [](const auto& info) {
  return info.param == 45 ? "TickInTheSameFrame" : "HalfASecondOff";
});

// Wrong hits, each with the beep and the item at grid scale; a wrong f still sounds first.
class DrumLesson2WrongTest : public DrumLesson2Test, public ::testing::WithParamInterface<wrong_case> {};

TEST_P(DrumLesson2WrongTest, TheLastHitBringsTheTryAgainScreenWithTheBeep) {
  expect_try_again_on_last_hit(2, GetParam());
  if (HasFatalFailure()) return;
  const std::string hits = GetParam().hits;
  // z brings the screen at once, unpulsed; every other pad pulses before it is judged.
  if (hits.back() == 'z') {
    EXPECT_FLOAT_EQ(drum().pad_z->scaleX(), button_scale()) << "z pulsed";
  } else {
    EXPECT_GT(pad(hits.back())->scaleX(), button_scale()) << "the pad pulses first";
  }
  EXPECT_EQ(locklesson2, 0);
}

const std::vector<std::string> kBeep = {"sfx beep3.mp3"};
INSTANTIATE_TEST_SUITE_P(Hits, DrumLesson2WrongTest,
                         ::testing::Values(wrong_case{"z", kBeep}, wrong_case{"fxsz", kBeep},
                                           wrong_case{"x", kBeep}, wrong_case{"s", kBeep},
                                           wrong_case{"d", kBeep}, wrong_case{"g", kBeep},
                                           wrong_case{"fxf", {"sfx smotthdrum.mp3", "sfx beep3.mp3"}},
                                           wrong_case{"fs", kBeep}, wrong_case{"fxd", kBeep},
                                           wrong_case{"fxsg", kBeep}, wrong_case{"fxss", kBeep},
                                           wrong_case{"fxsxdx", kBeep},
                                           wrong_case{"fxsxdsf", {"sfx smotthdrum.mp3", "sfx beep3.mp3"}}),
                         [](const auto& info) { return std::string(info.param.hits); });

// The repeats its rules accept: f until another pad is hit, and x right after x.
class DrumLesson2RepeatTest : public DrumLesson2Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(DrumLesson2RepeatTest, PassesAllTheSame) {
  open_lesson(2);
  play(GetParam());
  EXPECT_FALSE(try_again_up());
  EXPECT_EQ(locklesson2, 1);
}

INSTANTIATE_TEST_SUITE_P(Accepted, DrumLesson2RepeatTest,
                         ::testing::Values("fxsxdsgx", "ffxsxdsgx", "fffxsxdsgx", "fxxsxdsgx"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(DrumLesson2Test, GDXAtTheEndPassesWithoutRaisingTheTryAgainScreenOnThePassingStage) {
  drumview& d = drum();
  open_lesson(2);
  play("fxsxdsgd");  // d between the seventh and the eighth beat: the gate is 2 now
  ASSERT_FALSE(try_again_up());
  EXPECT_EQ(d.lesson2.xgate, 2);
  harness->clearLines();
  down_on(d.pad_x);
  EXPECT_EQ(locklesson2, 1);
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_FALSE(try_again_up()) << "a try-again screen over the passing stage";
  EXPECT_EQ(sounds(), std::vector<std::string>{}) << "no beep on the pass";
  harness->advance(0.9f);
  EXPECT_TRUE(at_grid(d.count_no8, 161, 598));
  EXPECT_TRUE(parked(d.wrong_backdrop));
  harness->advance(1.1f);
  EXPECT_NE(&drum(), &d);
  EXPECT_TRUE(parked(drum().lock_sprites[2]));
}

TEST_F(DrumLesson2Test, ReplayRestoresTheStateKeepsThePhaseAndFIsAgainTheOnlyFirstHit) {
  drumview& d = drum();
  tap(d.lesson2_btn);                     // frames 0 and 1
  harness->frames(9 * kSecond - 1 + 20);  // frame 560
  play("fxsx");                           // frames 561 to 568
  EXPECT_EQ(d.count_done->imageName(), "no4.png");
  harness->clearLines();
  tap(d.replay_btn);  // frames 569 and 570
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_EQ(now(), (state{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(d.lesson2.tick, 0);
  EXPECT_EQ(d.lesson2.ready, 1) << "until the next tick";
  EXPECT_EQ(d.count_done->imageName(), "no4.png") << "the display keeps its image";
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
  harness->frames(600 - 571);
  EXPECT_EQ(d.lesson2.tick, 0);
  harness->frames(1);  // frame 600: the old phase
  EXPECT_EQ(d.lesson2.tick, 1);
  EXPECT_EQ(d.lesson2.ready, 0);
  harness->advance(8);
  ASSERT_EQ(d.lesson2.ready, 1);
  harness->clearLines();
  play("x");
  EXPECT_TRUE(try_again_up()) << "x first after replay";
}

TEST_F(DrumLesson2Test, AfterReplayTheRhythmPassesFromTheStart) {
  drumview& d = drum();
  open_lesson(2);
  play("fxsxds");
  tap(d.replay_btn);
  harness->advance(9);
  ASSERT_EQ(d.lesson2.ready, 1);
  play("fxsxdsgx");
  EXPECT_FALSE(try_again_up());
  EXPECT_EQ(locklesson2, 1);
}

}  // namespace
}  // namespace scenetest
