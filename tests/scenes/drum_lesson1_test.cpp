// Lesson 1: its time line in frames, the rhythm played right hit by hit, the extra hits that keep
// the order, replay at the timer's old phase, and the pass that opens lesson 2.
#include "drum_fixture.h"

namespace scenetest {
namespace {

class DrumLesson1Test : public DrumTest {
 protected:
  void SetUp() override {
    DrumTest::SetUp();
    harness->advance(0.5f);
  }
  // Which pads are above their button scale (mid-pulse).
  std::string pulsing() const {
    std::string out;
    for (char c : std::string("fgdsxz"))
      if (pad(c)->scaleX() > button_scale() * 1.001f) out += c;
    return out;
  }
};

TEST_F(DrumLesson1Test, TheTimeLineInFramesDemonstratesFGFSThenJudgesFromFiveSeconds) {
  drumview& d = drum();
  tap(d.lesson1_btn);  // frames 0 and 1; the timer's tick k comes in frame 60 k
  harness->clearLines();
  harness->frames(57);  // frame 58
  play("fgdxz");        // frames 59 to 68: the first tick (frame 60) comes in between
  EXPECT_EQ(d.lesson1.tick, 1);
  harness->frames(60 - 9);  // frame 119
  EXPECT_EQ(d.lesson1.tick, 1);
  harness->frames(1);
  EXPECT_EQ(d.lesson1.tick, 2);
  // The second, third and fourth pulses, each 0.2 s into its second at the top.
  const char* beats = "gfs";
  for (int beat = 0; beat < 3; ++beat) {
    harness->frames(12);
    EXPECT_EQ(pulsing(), std::string(1, beats[beat])) << "beat " << beat + 2;
    harness->frames(48);
  }
  EXPECT_EQ(d.lesson1.tick, 5);
  EXPECT_EQ(d.lesson1.ready, 1);
  EXPECT_EQ(events(), std::vector<std::string>{}) << "the demonstration is silent and pads were ignored";
  harness->advance(10);
  EXPECT_EQ(d.lesson1.tick, 15);
  EXPECT_EQ(d.lesson1.ready, 1) << "the judging stays open";
  EXPECT_EQ(pulsing(), "");
}

TEST_F(DrumLesson1Test, TheFirstTickSetsTheStageAndStartsTheFirstPulse) {
  drumview& d = drum();
  tap(d.lesson1_btn);
  harness->frames(58);
  EXPECT_TRUE(parked(d.back_btn));
  harness->frames(1);  // frame 60: tick 1
  EXPECT_TRUE(at_grid(d.back_btn, 59, 142));
  EXPECT_EQ(d.lesson1.ready, 0);
  harness->frames(12);
  EXPECT_EQ(pulsing(), "f");
  EXPECT_FLOAT_EQ(d.pad_f->scaleX(), 1.1f * button_scale());
  harness->frames(12);
  EXPECT_EQ(pulsing(), "");
}

TEST_F(DrumLesson1Test, TheRhythmPlayedRightStepByStep) {
  drumview& d = drum();
  open_lesson(1);
  struct step {
    char hit;
    std::int32_t step_after, g_after;
    const char* display;
    const char* sound;
    std::vector<std::string> logs;
  };
  const step steps[] = {
      {'f', 1, 0, "no1.png", "sfx loop1.mp3", {}},
      {'g', 1, 1, "no2.png", "sfx loop2.mp3", {"log f1"}},
      {'f', 2, 1, "no3.png", "sfx loop1.mp3", {}},
      {'s', 2, 1, "no4.png", "sfx smotthdrum.mp3", {"log lock"}},
  };
  for (const step& s : steps) {
    harness->clearLines();
    play(std::string(1, s.hit));
    EXPECT_EQ(sounds(), std::vector<std::string>{s.sound}) << s.hit;
    std::vector<std::string> logs = lines("log f1");
    for (const std::string& l : lines("log lock")) logs.push_back(l);
    EXPECT_EQ(logs, s.logs) << s.hit;
    EXPECT_EQ(d.count_done->imageName(), s.display) << s.hit;
    EXPECT_EQ(d.lesson1.step, s.step_after) << s.hit;
    EXPECT_EQ(d.lesson1.g_hit, s.g_after) << s.hit;
    EXPECT_FALSE(try_again_up()) << s.hit;
  }
  EXPECT_EQ(locklesson1, 1);
}

// The accepted sequences: the lesson is two flags, not a position in f g f s. Each hit's sound
// and display, the last the pass.
struct accepted_case {
  const char* hits;
  std::vector<const char*> sounds;
  std::vector<const char*> displays;
};
void PrintTo(const accepted_case& c, std::ostream* os) {
  *os << c.hits;
}

const accepted_case kAccepted[] = {
    {"fgfs", {"loop1", "loop2", "loop1", "smotthdrum"}, {"no1", "no2", "no3", "no4"}},
    {"ffgfs", {"loop1", "loop1", "loop2", "loop1", "smotthdrum"}, {"no1", "no1", "no2", "no3", "no4"}},
    {"fggfs", {"loop1", "loop2", "loop2", "loop1", "smotthdrum"}, {"no1", "no2", "no2", "no3", "no4"}},
    {"fgffs", {"loop1", "loop2", "loop1", "loop1", "smotthdrum"}, {"no1", "no2", "no3", "no3", "no4"}},
};

class DrumLesson1PassTest : public DrumLesson1Test, public ::testing::WithParamInterface<accepted_case> {};

TEST_P(DrumLesson1PassTest, EachHitSoundsAndCountsAndThePassFadesIntoAStageWithLessonTwoOpen) {
  drumview& d = drum();
  open_lesson(1);
  const accepted_case& c = GetParam();
  const std::string hits = c.hits;
  for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
    harness->clearLines();
    play(hits.substr(i, 1));
    EXPECT_EQ(sounds(), std::vector<std::string>{std::string("sfx ") + c.sounds[i] + ".mp3"}) << i;
    EXPECT_EQ(d.count_done->imageName(), std::string(c.displays[i]) + ".png") << i;
    EXPECT_FALSE(try_again_up()) << i;
  }
  EXPECT_EQ(locklesson1, 0);
  harness->clearLines();
  down_on(d.pad_s);
  EXPECT_EQ(locklesson1, 1);
  EXPECT_FALSE(try_again_up());
  EXPECT_TRUE(harness->director().inTransition());
  // The new stage is built after the lock was set; the old one still sounds, counts and logs.
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx smotthdrum.mp3"});
  std::vector<std::string> other;
  for (const std::string& l : events())
    if (l.rfind("sfx ", 0) != 0 && l.rfind("scene ", 0) != 0) other.push_back(l);
  EXPECT_EQ(other, (std::vector<std::string>{"log WIDTH==1024.000000", "log HEIGHT==768.000000", "log off",
                                             "music stop", "log lock"}));
  // The old stage shows 4 of 4 through the first half of the fade.
  harness->advance(0.9f);
  EXPECT_EQ(harness->director().sceneOnScreen(), static_cast<const engine::Node*>(d.parent()));
  EXPECT_EQ(d.count_done->imageName(), "no4.png");
  EXPECT_TRUE(at_grid(d.count_done, 161, 598));
  harness->advance(1.1f);
  EXPECT_FALSE(harness->director().inTransition());
  drumview& next = drum();
  EXPECT_NE(&next, &d);
  EXPECT_TRUE(parked(next.lock_sprites[1])) << "lesson 2's lock shot away";
  EXPECT_FALSE(parked(next.lock_sprites[2]));
  harness->clearLines();
  tap(next.lesson2_btn);
  EXPECT_EQ(&drum(), &next) << "lesson 2 is open: no restart";
  harness->advance(1);
  EXPECT_EQ(next.lesson2.active, 1);
}

INSTANTIATE_TEST_SUITE_P(Accepted, DrumLesson1PassTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.hits); });

TEST_F(DrumLesson1Test, ReplayKeepsTheTimersPhaseAndAHitBeforeTheNextTickIsStillJudged) {
  drumview& d = drum();
  tap(d.lesson1_btn);                     // frames 0 and 1
  harness->frames(5 * kSecond - 1 + 30);  // frame 330: judging open since frame 300
  play("fgf");
  EXPECT_EQ(d.count_done->imageName(), "no3.png");
  harness->clearLines();
  tap(d.replay_btn);  // frames 337 and 338
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx beep3.mp3"});
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
  EXPECT_EQ(d.lesson1.tick, 0);
  EXPECT_EQ(d.lesson1.step, 0);
  EXPECT_EQ(d.lesson1.g_hit, 0);
  EXPECT_EQ(d.lesson1.ready, 1) << "replay leaves the ready flag to the next tick";
  EXPECT_EQ(d.count_done->imageName(), "no3.png") << "the display keeps its image";
  // Until the next tick a hit is judged: g first is wrong now, f is right.
  harness->clearLines();
  play("f");  // frames 339 and 340
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop1.mp3"});
  EXPECT_EQ(d.lesson1.step, 1);
  harness->frames(359 - 340);
  EXPECT_EQ(d.lesson1.tick, 0);
  harness->frames(1);  // frame 360: the old phase
  EXPECT_EQ(d.lesson1.tick, 1);
  EXPECT_EQ(d.lesson1.ready, 0);
  harness->clearLines();
  play("fgs");  // ignored again during the demonstration
  EXPECT_EQ(events(), std::vector<std::string>{});
  harness->advance(4);
  EXPECT_EQ(d.lesson1.ready, 1);
}

TEST_F(DrumLesson1Test, ReplayDuringTheDemonstrationStartsItOverAtTheOldPhase) {
  drumview& d = drum();
  tap(d.lesson1_btn);                // frames 0 and 1; tick k in frame 60 k
  harness->frames(2 * kSecond + 9);  // frame 130: tick 2 (g) has pulsed
  ASSERT_EQ(d.lesson1.tick, 2);
  ASSERT_EQ(d.lesson1.ready, 0);
  harness->clearLines();
  tap(d.replay_btn);  // frames 131 and 132
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx beep3.mp3"});
  EXPECT_EQ(d.lesson1.tick, 0);
  harness->frames(179 - 132);
  EXPECT_EQ(d.lesson1.tick, 0);
  harness->frames(1);  // frame 180: tick 1 again, pulsing f
  EXPECT_EQ(d.lesson1.tick, 1);
  harness->frames(12);
  EXPECT_EQ(pulsing(), "f");
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
}

TEST_F(DrumLesson1Test, AfterReplayTheFirstHitMustAgainBeF) {
  drumview& d = drum();
  open_lesson(1);
  play("fgf");
  tap(d.replay_btn);
  harness->advance(5);
  ASSERT_EQ(d.lesson1.ready, 1);
  EXPECT_EQ(d.count_done->imageName(), "no3.png");
  harness->clearLines();
  play("g");
  EXPECT_TRUE(try_again_up());
  EXPECT_EQ(sounds(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenetest
