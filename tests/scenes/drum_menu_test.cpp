// The drum stage's lesson menu: each entry's steps in its own order, the locks that make an entry
// restart the stage at once, the menu leaving half a second after a tap while staying tappable, and
// the home button. Also the handler's rule that its tests are independent of one another.
#include "drum_fixture.h"

namespace scenetest {
namespace {

using DrumMenuTest = DrumTest;

struct entry_case {
  const char* name;
  int lock_entry;  // its entry in `lock_sprites`; 0: none
  engine::Sprite* drumview::*button;
  std::int32_t* lock;  // null: always open
  std::vector<std::string> sounds;
  std::int32_t (*active)(const drumview&);
};
void PrintTo(const entry_case& c, std::ostream* os) {
  *os << c.name;
}

const entry_case kEntries[] = {
    {.name = "lesson1",
     .lock_entry = 0,
     .button = &drumview::lesson1_btn,
     .lock = nullptr,
     .sounds = {"sfx beep3.mp3"},
     .active = [](const drumview& d) { return d.lesson1.active; }},
    {.name = "lesson2",
     .lock_entry = 1,
     .button = &drumview::lesson2_btn,
     .lock = &locklesson1,
     .sounds = {"sfx button1.mp3"},
     .active = [](const drumview& d) { return d.lesson2.active; }},
    {.name = "lesson3",
     .lock_entry = 2,
     .button = &drumview::lesson3_btn,
     .lock = &locklesson2,
     .sounds = {"sfx button1.mp3"},
     .active = [](const drumview& d) { return d.lesson3.active; }},
    {.name = "freejam",
     .lock_entry = 3,
     .button = &drumview::freejam_btn,
     .lock = &lockfreejam,
     .sounds = {"sfx button1.mp3"},
     .active = [](const drumview& d) { return d.freejam_active; }},
};

class DrumEntryTest : public DrumTest, public ::testing::WithParamInterface<entry_case> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (GetParam().lock) *GetParam().lock = 1;
    start_drum();
    harness->advance(0.5f);
  }
};

TEST_P(DrumEntryTest, AnOpenEntryPulsesClearsTheMenuAndStartsItsTimerAfterOneSecond) {
  drumview& d = drum();
  engine::Sprite* button = d.*GetParam().button;
  down_on(button);  // this frame schedules the timer
  EXPECT_EQ(sounds(), GetParam().sounds);
  EXPECT_EQ(running(), "drumview");
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_TRUE(at_grid(d.menu_backdrop, -2100, 384)) << "the backdrop leaves at once";
  up_on(button);
  // The pulse: up to 1.1 times the button scale in 0.2 s, and back in 0.2 s more.
  harness->frames(11);
  EXPECT_FLOAT_EQ(button->scaleX(), 1.1f * button_scale());
  harness->frames(12);
  EXPECT_FLOAT_EQ(button->scaleX(), button_scale());
  // Half a second after the tap every entry and lock is gone at once; until then none had moved.
  harness->frames(5);
  EXPECT_TRUE(at_grid(d.lesson1_btn, 429, 552));
  EXPECT_TRUE(at_grid(d.lock_sprites[1], 284, 401) || parked(d.lock_sprites[1]));
  harness->frames(1);
  for (const engine::Node* n : {d.lesson1_btn, d.lesson2_btn, d.lesson3_btn, d.freejam_btn, d.lock_sprites[1],
                                d.lock_sprites[2], d.lock_sprites[3]})
    EXPECT_TRUE(at_grid(n, -2100, 552)) << grid_of(n).x << ", " << grid_of(n).y;
  EXPECT_EQ(GetParam().active(d), 0);
  harness->frames(29);
  EXPECT_EQ(GetParam().active(d), 0) << "ticked before one second";
  harness->frames(1);
  EXPECT_EQ(GetParam().active(d), 1);
  EXPECT_TRUE(at_grid(d.back_btn, 59, 142));
}

// Lesson 1 is always open; the other three restart the stage while their global is not 1.
using DrumLockedEntryTest = DrumEntryTest;

TEST_P(DrumLockedEntryTest, ALockedEntryPulsesSoundsAndRestartsAtOnceWithTheLockStillShown) {
  *GetParam().lock = 0;
  engine::Node* before = layer();
  tap(drum().*GetParam().button);
  EXPECT_EQ(sounds(), GetParam().sounds);
  EXPECT_NE(layer(), before);
  EXPECT_FALSE(harness->director().inTransition()) << "a locked entry restarts without a transition";
  EXPECT_EQ(count("scene drumview"), 1u);
  harness->advance(0.6f);
  EXPECT_FALSE(parked(drum().lock_sprites[GetParam().lock_entry])) << "the lock is still beside its entry";
  harness->advance(2);
  EXPECT_EQ(GetParam().active(drum()), 0);
}

// The restart of a locked entry is only asked for: the steps of its row after it still run on this
// stage, which stays valid until the touch returns (free jam's backdrop step, lesson 2's flag).
TEST_F(DrumMenuTest, ALockedEntrysStepsAfterItsRestartStillRunOnTheOldStage) {
  harness->advance(0.5f);
  drumview& d = drum();
  engine::TouchEvent event;
  engine::Touch on_freejam(0, centre(*d.freejam_btn));
  EXPECT_TRUE(d.onTouchBegan(on_freejam, event));
  EXPECT_TRUE(at_grid(d.menu_backdrop, -2100, 384)) << "free jam moves the backdrop after its restart";
  EXPECT_EQ(d.lesson2.fresh, 0);
  engine::Touch on_lesson2(1, centre(*d.lesson2_btn));
  EXPECT_TRUE(d.onTouchBegan(on_lesson2, event));
  EXPECT_EQ(d.lesson2.fresh, 1) << "lesson 2 sets its flag after its restart too";
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx button1.mp3", "sfx button1.mp3"}));
  EXPECT_EQ(running(), "drumview");
  harness->frames(1);
  EXPECT_NE(&drum(), &d);
  EXPECT_FALSE(harness->director().inTransition());
}

INSTANTIATE_TEST_SUITE_P(Entries, DrumEntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Entries, DrumLockedEntryTest,
                         ::testing::ValuesIn(std::begin(kEntries) + 1, std::end(kEntries)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrumMenuTest, TheEntriesStayTappableForHalfASecondAndASecondOpenEntryRunsToo) {
  locklesson1 = 1;
  start_drum();
  harness->advance(0.5f);
  drumview& d = drum();
  tap(d.lesson1_btn);
  harness->frames(20);
  tap(d.lesson2_btn);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx beep3.mp3", "sfx button1.mp3"}));
  harness->advance(1);
  EXPECT_EQ(d.lesson1.active, 1);
  EXPECT_EQ(d.lesson2.active, 1);
  EXPECT_EQ(d.lesson2.fresh, 1);
  EXPECT_EQ(harness->director().scheduler().timerCount(), 2u);
  // Both blocks run on every touch: at 9 s after lesson 2's tap, f is judged by both lessons.
  harness->advance(8);
  ASSERT_EQ(d.lesson1.ready, 1);
  ASSERT_EQ(d.lesson2.ready, 1);
  harness->clearLines();
  play("f");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx loop1.mp3", "sfx smotthdrum.mp3"}));
  EXPECT_EQ(d.count_done->imageName(), "no1.png");
}

TEST_F(DrumMenuTest, OneEntryTappedTwiceWithinHalfASecondKeepsOneTimerForAMinute) {
  drumview& d = drum();
  harness->advance(0.5f);
  tap(d.lesson1_btn);
  harness->frames(10);
  tap(d.lesson1_btn);
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
  // The first tap's phase holds: one tick per second counted from it.
  harness->frames(60 - 14);
  EXPECT_EQ(d.lesson1.tick, 0);
  harness->frames(1);
  EXPECT_EQ(d.lesson1.tick, 1);
  harness->advance(59);
  EXPECT_EQ(d.lesson1.tick, 60);
  EXPECT_EQ(harness->director().scheduler().timerCount(), 1u);
}

TEST_F(DrumMenuTest, TheHomeButtonFadesToTheTitleScreen) {
  harness->advance(0.5f);
  tap(drum().home_btn);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_EQ(running(), "home");
  harness->advance(1);
  EXPECT_FALSE(harness->director().inTransition());
}

TEST_F(DrumMenuTest, TheHandlerClaimsEveryTouchAndTouchesOutsideTheTargetsDoNothing) {
  harness->advance(0.5f);
  engine::Touch nowhere(0, harness->gridToScene(700, 700));
  engine::TouchEvent event;
  EXPECT_TRUE(drum().onTouchBegan(nowhere, event));
  engine::Touch on_pad(1, centre(*drum().pad_f));
  EXPECT_TRUE(drum().onTouchBegan(on_pad, event));
  harness->frames(2);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(running(), "drumview");
}

TEST_F(DrumMenuTest, PadsDoNothingInTheMenuAndInTheFirstSecondAfterAnEntry) {
  harness->advance(0.5f);
  // The s pad lies under lesson 1's entry while the menu is up, so a tap there is the entry's.
  play("fgdxz");
  EXPECT_EQ(events(), std::vector<std::string>{});
  tap(drum().lesson1_btn);
  harness->clearLines();
  play("fgdxz");
  harness->frames(25);
  play("s");  // 52 frames after the entry: still in the first second
  harness->frames(6);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_FALSE(try_again_up());
}

}  // namespace
}  // namespace scenetest
