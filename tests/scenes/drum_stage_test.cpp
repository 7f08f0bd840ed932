// The pieces every lesson shares: the stage arranged on every tick, the timers' phase over an hour
// and across the background, input before timers in a frame, and the try-again screen that
// freezes the stage while its timers go on.
#include "app/game_app.h"
#include "drum_fixture.h"

namespace scenetest {
namespace {

class DrumStageTest : public DrumTest {
 protected:
  // Where every lesson tick puts the stage controls.
  void expect_lesson_stage() const {
    const drumview& d = drum();
    const std::tuple<const engine::Node*, float, float> shown[] = {
        {d.count_backdrop, 164, 600},
        {d.count_line, 198, 598},
        {d.count_total, 230, 598},
        {d.count_done, 161, 598},
        {d.back_btn, 59, 142},
        {d.replay_btn, 61, 45},
        {d.popout.toggle, 980, 620},
        {d.popout.home_menu, 980, 500},
        {d.popout.restart_menu, 980, 380},
        {d.popout.sound_menu, 980, 260},
        {d.home_btn, 92300000000.0f, 683},
    };
    for (const auto& [n, x, y] : shown) EXPECT_TRUE(at_grid(n, x, y)) << n->imageName().value_or("menu");
  }
};

TEST_F(DrumStageTest, TheFirstLessonTickBringsTheStageControlsInAndParksTheHomeButton) {
  drumview& d = drum();
  open_lesson(1);
  expect_lesson_stage();
  // Kept in float all the way: the point the grid gives, not a clamped or rounded one.
  EXPECT_EQ(d.home_btn->position().x, harness->visibleSize().width / 1024 * 92300000000.0f);
  EXPECT_EQ(d.count_total->imageName(), "no4.png");
  EXPECT_EQ(d.count_done->imageName(), "no0.png");
  EXPECT_EQ(d.popout.home_item->scaleX(), 0) << "the items stay collapsed until the toggle opens them";
}

TEST_F(DrumStageTest, EveryLessonTickPutsTheStageControlsInPlaceAgain) {
  drumview& d = drum();
  open_lesson(1);  // in the frame of tick 5
  engine::Node* const controls[] = {d.count_backdrop,      d.count_line,       d.count_total,
                                    d.count_done,          d.home_btn,         d.back_btn,
                                    d.replay_btn,          d.popout.toggle,    d.popout.home_menu,
                                    d.popout.restart_menu, d.popout.sound_menu};
  for (engine::Node* n : controls) n->setPosition({1, 1});
  harness->frames(kSecond - 1);
  EXPECT_EQ(d.back_btn->position(), engine::Vec2(1, 1));
  harness->frames(1);  // tick 6, where the lesson itself changes nothing
  EXPECT_EQ(d.lesson1.tick, 6);
  expect_lesson_stage();
}

// The stage's targets in each state, at every size the game is for.
class DrumStageSizeTest : public DrumTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    use_size(GetParam());
    start_drum();
    harness->advance(0.5f);
  }
};

TEST_P(DrumStageSizeTest, TheLessonStageAndTheTryAgainScreenKeepTheirTargetsOnScreen) {
  drumview& d = drum();
  open_lesson(1);
  harness->tap(980, 620);  // the pop-out items open
  harness->advance(1);
  std::vector<const engine::Node*> targets = {d.pad_f, d.pad_g,    d.pad_d,      d.pad_s,        d.pad_x,
                                              d.pad_z, d.back_btn, d.replay_btn, d.popout.toggle};
  for (const engine::Node* item : {d.popout.home_item, d.popout.restart_item, d.popout.sound_item})
    targets.push_back(item);
  expect_on_screen(targets, harness->visibleSize(), "lesson stage");
  // At the top of its pulse a pad is still clear of every other target.
  for (engine::Sprite* p : {d.pad_f, d.pad_g, d.pad_d, d.pad_s, d.pad_x, d.pad_z}) {
    p->setScale(1.1f * button_scale());
    for (const engine::Node* other : targets) {
      if (other == p) continue;
      const engine::Rect a = p->sceneBoundingBox(), b = other->sceneBoundingBox();
      const bool overlap =
          a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
      EXPECT_FALSE(overlap) << *p->imageName() << " overlaps " << other->imageName().value_or("an item");
    }
    p->setScale(button_scale());
  }
  play("x");
  ASSERT_TRUE(try_again_up());
  expect_on_screen({d.tryagain_item}, harness->visibleSize(), "try-again screen");
  const engine::Rect veil = d.wrong_backdrop->sceneBoundingBox();
  EXPECT_EQ(veil.size.width, harness->visibleSize().width);
  EXPECT_EQ(veil.size.height, harness->visibleSize().height);
  expect_on_screen({d.wrong_sprite}, harness->visibleSize(), "try-again picture");
}

TEST_P(DrumStageSizeTest, TheTryAgainButtonAtButtonScaleIsOnScreenToo) {
  drumview& d = drum();
  open_lesson(1);
  play("g");  // g first: the screen without the beep, its button at button scale
  ASSERT_TRUE(try_again_up());
  EXPECT_EQ(d.tryagain_item->scaleX(), button_scale());
  expect_on_screen({d.tryagain_item, d.wrong_sprite}, harness->visibleSize(), "try-again screen");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrumStageSizeTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& info) { return size_name(info.param); });

TEST_F(DrumStageTest, AHourOfGameTimeTicksOncePerWholeSecondAndNoBurstAfterTheBackground) {
  drumview& d = drum();
  harness->advance(0.5f);
  tap(d.lesson1_btn);  // frames 0 and 1 of the count; tick k comes in frame 60 k
  int wrong = 0;
  std::int32_t last = 0;
  for (int frame = 2; frame <= 3600 * kSecond; ++frame) {
    harness->frames(1);
    const std::int32_t expected = last + (frame % kSecond == 0 ? 1 : 0);
    if (d.lesson1.tick != expected) ++wrong;
    last = d.lesson1.tick;
  }
  EXPECT_EQ(wrong, 0) << "frames whose tick count was not one more at each whole second";
  EXPECT_EQ(d.lesson1.tick, 3600);

  game_app app;
  app.applicationDidEnterBackground();
  harness->advance(600);  // ten minutes away: no frames run
  app.applicationWillEnterForeground();
  EXPECT_EQ(d.lesson1.tick, 3600);
  harness->frames(kSecond - 1);
  EXPECT_EQ(d.lesson1.tick, 3600) << "a burst of ticks after the return";
  harness->frames(1);
  EXPECT_EQ(d.lesson1.tick, 3601);
}

TEST_F(DrumStageTest, InputBeforeTimersAPadTapInTheFrameThatOpensJudgingIsNotJudged) {
  drumview& d = drum();
  harness->advance(0.5f);
  tap(d.lesson1_btn);
  harness->frames(5 * kSecond - 2);  // up to the frame before tick 5
  ASSERT_EQ(d.lesson1.ready, 0);
  harness->clearLines();
  down_on(d.pad_f);  // dispatched in the frame of tick 5, before the tick
  EXPECT_EQ(d.lesson1.ready, 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{});
  harness->touchAt(engine::TouchPhase::Began, centre(*d.pad_f), 1);  // a second finger, one frame later
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop1.mp3"});
}

// Each wrong answer's screen: with or without the beep, the item at grid or button scale.
struct wrong_case {
  const char* hits;
  bool beep;
  bool button_scale;
};
void PrintTo(const wrong_case& c, std::ostream* os) {
  *os << c.hits;
}

class DrumWrongTest : public DrumTest, public ::testing::WithParamInterface<wrong_case> {};

TEST_P(DrumWrongTest, TheLastHitBringsTheTryAgainScreenAsItsCallSiteSays) {
  const wrong_case& c = GetParam();
  drumview& d = drum();
  harness->advance(0.5f);
  open_lesson(1);
  const std::string hits = c.hits;
  play(hits.substr(0, hits.size() - 1));
  ASSERT_FALSE(try_again_up());
  harness->clearLines();
  play(hits.substr(hits.size() - 1));
  ASSERT_TRUE(try_again_up());
  const std::vector<std::string> beep = {"sfx beep3.mp3"};
  EXPECT_EQ(sounds(), c.beep ? beep : std::vector<std::string>{});
  const engine::Size s = harness->visibleSize();
  EXPECT_EQ(d.tryagain_item->scaleX(), c.button_scale ? button_scale() : s.width / 1024);
  EXPECT_EQ(d.tryagain_item->scaleY(), c.button_scale ? button_scale() : s.height / 768);
  EXPECT_EQ(d.tryagain_item->imageName(), "try_again.png");
  EXPECT_TRUE(at_grid(d.tryagain_menu, 507, 334));
  EXPECT_EQ(d.tryagain_menu->localZOrder(), 5);
  EXPECT_EQ(d.wrong_backdrop->position(), engine::Vec2(s.width / 2, s.height / 2));
  EXPECT_TRUE(at_grid(d.wrong_sprite, 505, 624));
}

INSTANTIATE_TEST_SUITE_P(Lesson1, DrumWrongTest,
                         ::testing::Values(wrong_case{"x", true, false}, wrong_case{"z", true, false},
                                           wrong_case{"d", true, false}, wrong_case{"fgfd", true, false},
                                           wrong_case{"g", false, true}, wrong_case{"s", false, true},
                                           wrong_case{"fgfg", false, true}, wrong_case{"fgs", false, true},
                                           wrong_case{"fs", false, true}),
                         [](const auto& info) { return std::string(info.param.hits); });

TEST_F(DrumStageTest, UnderTheTryAgainScreenOnlyItsButtonRespondsWhileTheTimersTick) {
  drumview& d = drum();
  harness->advance(0.5f);
  open_lesson(1);
  play("x");
  ASSERT_TRUE(try_again_up());
  const std::int32_t tick = d.lesson1.tick;
  harness->clearLines();
  // Pads, the stage buttons, replay and the pop-out menu: nothing answers.
  play("fgdsxz");
  tap(d.back_btn);
  tap(d.replay_btn);
  tap(d.popout.toggle);
  harness->tap(980, 500);
  harness->advance(2);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(running(), "drumview");
  EXPECT_EQ(d.popout.open, 0);
  EXPECT_GE(d.lesson1.tick, tick + 2) << "the timer stopped under the screen";

  // The button: a new stage through a 1 s fade, which responds fully.
  engine::Node* before = layer();
  tap(d.tryagain_item);
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_NE(layer(), before);
  harness->advance(1);
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "drumview");
  harness->clearLines();
  open_lesson(1);
  EXPECT_EQ(drum().lesson1.ready, 1);
  play("f");
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop1.mp3"});
}

TEST_F(DrumStageTest, BackgroundAndForegroundOnTheStageAndUnderTheTryAgainScreen) {
  drumview& d = drum();
  harness->advance(0.5f);
  open_lesson(1);
  game_app app;
  app.applicationDidEnterBackground();
  harness->advance(3);
  app.applicationWillEnterForeground();
  play("f");
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx loop1.mp3"}) << "the stage answers after the return";
  EXPECT_EQ(lines("music "), std::vector<std::string>{});

  play("z");
  ASSERT_TRUE(try_again_up());
  const std::int32_t tick = d.lesson1.tick;
  app.applicationDidEnterBackground();
  harness->advance(3);
  EXPECT_EQ(d.lesson1.tick, tick);
  app.applicationWillEnterForeground();
  harness->advance(1);
  EXPECT_EQ(d.lesson1.tick, tick + 1);
  tap(d.tryagain_item);
  harness->advance(1);
  EXPECT_NE(&drum(), &d);
  EXPECT_EQ(lines("music "), std::vector<std::string>{"music stop"});
}

TEST_F(DrumStageTest, TheBackButtonFadesToANewStageWithTheLessonMenu) {
  harness->advance(0.5f);
  open_lesson(1);
  engine::Node* before = layer();
  tap(drum().back_btn);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_TRUE(harness->director().inTransition());
  EXPECT_NE(layer(), before);
  harness->advance(1);
  EXPECT_EQ(drum().lesson1.active, 0);
  EXPECT_FALSE(parked(drum().home_btn));
}

TEST_F(DrumStageTest, ThePopOutMenuOnTheLessonStageLeadsHomeAndRestarts) {
  harness->advance(0.5f);
  open_lesson(1);
  harness->tap(980, 620);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sfx button1.mp3"});
  harness->advance(1);
  EXPECT_EQ(drum().popout.open, 1);
  harness->tap(980, 380);  // restart: a new stage through a 1 s fade, no sound
  EXPECT_TRUE(harness->director().inTransition());
  harness->advance(1);
  EXPECT_EQ(running(), "drumview");
  open_lesson(1);
  harness->tap(980, 620);
  harness->advance(1);
  harness->clearLines();
  harness->tap(980, 500);  // home, without a transition
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "home");
}

}  // namespace
}  // namespace scenetest
