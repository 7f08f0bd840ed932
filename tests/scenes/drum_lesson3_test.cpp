// Lesson 3: judging from tick 11, the rhythm played right hit by hit with its number sprites, the
// silent wrong hits, the z phase following the flags of earlier hits, replays from beats 5, 7 and 9,
// and the pass with 10 drawn above 7 through the fade.
#include "drum_fixture.h"

namespace scenetest {
namespace {

class DrumLesson3Test : public DrumTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    locklesson1 = locklesson2 = 1;
    start_drum();
    harness->advance(0.5f);
  }

 public:
  struct state {
    std::int32_t gate, phase, f, g, d, s;
    bool operator==(const state&) const = default;
  };

 protected:
  state now(const drumview* stage = nullptr) const {
    const drumview& d = stage ? *stage : drum();
    return {d.lesson3.xs_gate, d.lesson3.z_phase, d.lesson3.f_hit,
            d.lesson3.g_hit,   d.lesson3.d_hit,   d.lesson3.s_hit};
  }
  // What the display reads left of the line: the number sprite shown at (161, 598) drawn last,
  // or the image of a visible `count_done`.
  std::string display(const drumview* stage = nullptr) const {
    const drumview& d = stage ? *stage : drum();
    std::string shown;
    for (const engine::Sprite* n :
         {d.count_done, d.count_no8, d.count_no5, d.count_no7, d.count_no9, d.count_no10})
      if (n->isVisible() && at_grid(n, 161, 598)) shown = *n->imageName();
    return shown;
  }
};

void PrintTo(const DrumLesson3Test::state& s, std::ostream* os) {
  *os << "gate " << s.gate << " phase " << s.phase << " f " << s.f << " g " << s.g << " d " << s.d << " s "
      << s.s;
}

TEST_F(DrumLesson3Test, TheDemonstrationPulsesItsTenBeatsSilentlyAndJudgingOpensAtTickEleven) {
  drumview& d = drum();
  tap(d.lesson3_btn);  // frames 0 and 1
  harness->clearLines();
  const std::string rhythm = "xszfzgzdsz";
  for (int tick = 1; tick <= 10; ++tick) {
    harness->frames(tick == 1 ? 71 : 56);  // the top of the tick's pulse, frame 60 k + 12
    std::string up;
    for (char c : std::string("fgdsxz"))
      if (pad(c)->scaleX() > button_scale() * 1.001f) up += c;
    EXPECT_EQ(up, std::string(1, rhythm[tick - 1])) << "tick " << tick;
    EXPECT_EQ(d.lesson3.ready, 0);
    play("xs");  // ignored while it demonstrates; 4 frames
  }
  EXPECT_EQ(d.count_total->imageName(), "no10.png");
  harness->frames(659 - 616);  // tick 11 comes in frame 660
  EXPECT_EQ(d.lesson3.ready, 0);
  harness->frames(1);
  EXPECT_EQ(d.lesson3.tick, 11);
  EXPECT_EQ(d.lesson3.ready, 1);
  EXPECT_EQ(events(), std::vector<std::string>{});
}

TEST_F(DrumLesson3Test, TheRhythmPlayedRightStepByStep) {
  drumview& d = drum();
  open_lesson(3);
  struct step {
    char hit;
    const char* sound;
    const char* display;
    state after;
  };
  const step steps[] = {
      {'x', "less2loop1", "no1.png", {1, 0, 0, 0, 0, 0}}, {'s', "loop1", "no2.png", {1, 0, 0, 0, 0, 1}},
      {'z', "loop2", "no3.png", {1, 1, 0, 0, 0, 1}},      {'f', "smotthdrum", "no4.png", {2, 1, 1, 0, 0, 1}},
      {'z', "loop2", "no5.png", {2, 2, 1, 0, 0, 1}},      {'g', "lesso2loop2", "no6.png", {2, 2, 1, 1, 0, 1}},
      {'z', "loop2", "no7.png", {2, 3, 1, 1, 0, 1}},      {'d', "smotthdrum", "no8.png", {1, 3, 1, 1, 1, 1}},
      {'s', "loop1", "no9.png", {1, 4, 1, 1, 1, 1}},
  };
  EXPECT_EQ(display(), "no0.png");
  for (const step& s : steps) {
    harness->clearLines();
    play(std::string(1, s.hit));
    EXPECT_EQ(sounds(), std::vector<std::string>{std::string("sfx ") + s.sound + ".mp3"}) << s.hit;
    EXPECT_EQ(display(), s.display) << s.hit;
    EXPECT_EQ(now(), s.after) << s.hit;
    EXPECT_FALSE(try_again_up()) << s.hit;
  }
  // For 5, 7 and 9 the fixed sprites showed over a hidden count_done, whose images go unseen.
  EXPECT_FALSE(d.count_done->isVisible());
  harness->clearLines();
  down_on(d.pad_z);  // the tenth beat
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop2.mp3"});
  EXPECT_EQ(lockfreejam, 1);
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_FALSE(try_again_up());
  EXPECT_EQ(now(&d), (state{2, 3, 1, 1, 1, 1}));
  // 10 of 10, drawn above the 7 that the z's steps put back under it; the 9 parked.
  EXPECT_EQ(display(&d), "no10.png");
  EXPECT_TRUE(at_grid(d.count_no7, 161, 598));
  EXPECT_TRUE(parked(d.count_no9));
  EXPECT_FALSE(d.count_done->isVisible());
  for (int frames : {30, 24}) {  // 0.5 s and 0.9 s into the fade
    harness->frames(frames);
    EXPECT_EQ(harness->director().sceneOnScreen(), static_cast<const engine::Node*>(d.parent()));
    EXPECT_EQ(display(&d), "no10.png");
  }
  harness->advance(1.1f);
  drumview& next = drum();
  EXPECT_NE(&next, &d);
  EXPECT_TRUE(parked(next.lock_sprites[3])) << "free jam's lock shot away";
  tap(next.freejam_btn);
  EXPECT_EQ(&drum(), &next);
  harness->advance(1);
  EXPECT_EQ(next.freejam_active, 1);
}

// Wrong hits: the screen without a beep, the item at grid scale; the pad was pulsed and a wrong x
// still sounds and shows 1.
class DrumLesson3WrongTest : public DrumLesson3Test, public ::testing::WithParamInterface<wrong_case> {};

TEST_P(DrumLesson3WrongTest, TheLastHitBringsTheSilentTryAgainScreen) {
  expect_try_again_on_last_hit(3, GetParam());
  if (HasFatalFailure()) return;
  const std::string hits = GetParam().hits;
  EXPECT_GT(pad(hits.back())->scaleX(), button_scale()) << "the pad pulses first";
  EXPECT_EQ(lockfreejam, 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, DrumLesson3WrongTest,
                         ::testing::Values(wrong_case{"s", {}}, wrong_case{"z", {}}, wrong_case{"f", {}},
                                           wrong_case{"g", {}}, wrong_case{"d", {}}, wrong_case{"xz", {}},
                                           wrong_case{"xsx", {"sfx less2loop1.mp3"}}, wrong_case{"xsf", {}},
                                           wrong_case{"xszg", {}}, wrong_case{"xszd", {}},
                                           wrong_case{"xszfd", {}}, wrong_case{"xszfzs", {}},
                                           wrong_case{"xszfzgzf", {}},
                                           wrong_case{"xszfzgzdx", {"sfx less2loop1.mp3"}}),
                         [](const auto& info) { return std::string(info.param.hits); });

// What the rules accept besides the rhythm: x repeated before the first s, and (kept as the rules
// give it) s right after the third beat, which shows 2 again and plays on.
class DrumLesson3AcceptedTest : public DrumLesson3Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(DrumLesson3AcceptedTest, PassesAllTheSame) {
  open_lesson(3);
  play(GetParam());
  EXPECT_FALSE(try_again_up());
  EXPECT_EQ(lockfreejam, 1);
}

INSTANTIATE_TEST_SUITE_P(Accepted, DrumLesson3AcceptedTest,
                         ::testing::Values("xszfzgzdsz", "xxszfzgzdsz", "xxxszfzgzdsz", "xszsfzgzdsz"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(DrumLesson3Test, AnSRightAfterTheThirdBeatShowsTwoAgainAndPlaysOn) {
  open_lesson(3);
  play("xsz");
  harness->clearLines();
  play("s");
  EXPECT_FALSE(try_again_up());
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop1.mp3"});
  EXPECT_EQ(display(), "no2.png");
  EXPECT_EQ(now(), (state{1, 1, 0, 0, 0, 1}));
}

TEST_F(DrumLesson3Test, TheZPhaseFollowsTheFlagsOfEarlierHitsNotTheCountOfZHits) {
  open_lesson(3);
  play("xszfz");
  EXPECT_EQ(drum().lesson3.z_phase, 2);
  play("z");  // a second z in a row: still after f and before g
  EXPECT_EQ(drum().lesson3.z_phase, 2);
  EXPECT_FALSE(try_again_up());
  play("gz");
  EXPECT_EQ(drum().lesson3.z_phase, 3);
  play("z");
  EXPECT_EQ(drum().lesson3.z_phase, 3);
  play("dsz");
  EXPECT_EQ(lockfreejam, 1);
}

// Replay from the beats whose counts are fixed sprites: the display goes on reading the number
// reached, as after a replay of the other lessons, but on count_done, so that no 5, 7 or 9 covers
// the counts of the new try.
class DrumLesson3ReplayTest : public DrumLesson3Test, public ::testing::WithParamInterface<int> {};

TEST_P(DrumLesson3ReplayTest, ReplayFromABeatWithAFixedSpriteShowsTheCountsOfTheNewTry) {
  drumview& d = drum();
  open_lesson(3);
  const std::string rhythm = "xszfzgzdsz";
  const int beat = GetParam();
  play(rhythm.substr(0, beat));
  const std::string reached = "no" + std::to_string(beat) + ".png";
  EXPECT_EQ(display(), reached);
  harness->clearLines();
  tap(d.replay_btn);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_EQ(now(), (state{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.lesson3.tick, 0);
  EXPECT_EQ(d.lesson3.ready, 1) << "until the next tick";
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
  EXPECT_TRUE(d.count_done->isVisible());
  EXPECT_EQ(display(), reached) << "not the unseen image count_done took meanwhile";
  harness->advance(10.5f);
  EXPECT_EQ(display(), reached) << "through the demonstration, until the next correct hit";
  for (const engine::Sprite* n : {d.count_no5, d.count_no7, d.count_no9}) EXPECT_TRUE(parked(n));
  harness->advance(0.5f);
  ASSERT_EQ(d.lesson3.ready, 1);
  // The new try counts on the display hit by hit, up to the pass.
  const char* expected[] = {"no1", "no2", "no3", "no4", "no5", "no6", "no7", "no8", "no9"};
  for (int i = 0; i < 9; ++i) {
    play(rhythm.substr(i, 1));
    EXPECT_EQ(display(), std::string(expected[i]) + ".png") << "beat " << i + 1;
  }
  play("z");
  EXPECT_EQ(display(&d), "no10.png");
  EXPECT_EQ(lockfreejam, 1);
}

INSTANTIATE_TEST_SUITE_P(Beats, DrumLesson3ReplayTest, ::testing::Values(5, 7, 9),
                         [](const auto& info) { return "Beat" + std::to_string(info.param); });

}  // namespace
}  // namespace scenetest
