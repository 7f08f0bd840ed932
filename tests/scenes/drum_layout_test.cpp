// The drum stage as it is built: every member at its place and scale in drawing order, the
// parked controls far off screen, the lesson menu sliding in with locks read from the globals,
// the parked pop-out menu, the stopped music, and the menu's targets on every screen size.
#include <tuple>

#include "app/game_app.h"
#include "drum_fixture.h"
#include "scenes/front/home.h"

namespace scenetest {
namespace {

using DrumLayoutTest = DrumTest;

struct placed {
  engine::Sprite* drumview::*member;
  const char* image;
  float x, y;  // grid; the half-size places are checked apart
  bool button_scale;
};
// Creation's table, in its order (also the drawing order), before any action has moved a node.
const placed kBuilt[] = {
    {&drumview::kit_sprite, "drum1.png", 548, 220, false},
    {&drumview::pad_f, "f.png", 861, 154, true},
    {&drumview::pad_g, "g.png", 856, 421, true},
    {&drumview::pad_d, "d.png", 644, 525, true},
    {&drumview::pad_s, "s.png", 423, 522, true},
    {&drumview::pad_x, "x.png", 229, 408, true},
    {&drumview::pad_z, "z.png", 230, 159, true},
    {&drumview::menu_backdrop, "backscreen.png", 512, 384, false},
    {&drumview::home_btn, "home.png", 923, 653, true},
    {&drumview::lesson1_btn, "lesson1.png", 0, 552, true},
    {&drumview::lesson2_btn, "lesson2.png", -200, 398, true},
    {&drumview::lesson3_btn, "lesson3.png", -200, 246, true},
    {&drumview::freejam_btn, "freejam.png", -200, 93, true},
    {&drumview::back_btn, "back.png", 5900000, 142, true},
    {&drumview::replay_btn, "replay.png", 610000, 45, true},
    {&drumview::count_backdrop, "backscreenno.png", 16400000, 600, false},
    {&drumview::count_line, "line.png", 19800000, 598, false},
    {&drumview::count_total, "no4.png", 23000000, 598, false},
    {&drumview::count_done, "no0.png", 16100000, 598, false},
    {&drumview::count_no8, "no8.png", 16100000, 598, false},
    {&drumview::count_no5, "no5.png", 16100000, 598, false},
    {&drumview::count_no7, "no7.png", 16100000, 598, false},
    {&drumview::count_no9, "no9.png", 16100000, 598, false},
    {&drumview::count_no10, "no10.png", 16100000, 598, false},
};

class DrumBuiltTest : public DrumTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    use_size(GetParam());
    start_drum();
  }
};

TEST_P(DrumBuiltTest, EveryMemberIsAtItsPlaceAndScaleInTheTablesDrawingOrder) {
  const drumview& d = drum();
  const engine::Size s = harness->visibleSize();
  const float sw = s.width / 1024, sh = s.height / 768, b = (sw + sh) / 2;
  for (const placed& row : kBuilt) {
    const engine::Sprite* n = d.*row.member;
    ASSERT_NE(n, nullptr) << row.image;
    EXPECT_EQ(n->imageName(), row.image);
    // Exactly as the scenes convert: in floats, the division first, even at x 505,000,000.
    EXPECT_EQ(n->position(), engine::Vec2(s.width / 1024 * row.x, s.height / 768 * row.y)) << row.image;
    EXPECT_EQ(n->scaleX(), row.button_scale ? b : sw) << row.image;
    EXPECT_EQ(n->scaleY(), row.button_scale ? b : sh) << row.image;
    EXPECT_EQ(n->localZOrder(), 0) << row.image;
  }
  EXPECT_EQ(d.bg_sprite->position(), engine::Vec2(s.width / 2, s.height / 2));
  EXPECT_EQ(d.bg_sprite->imageName(), "drumbg.png");
  EXPECT_EQ(d.wrong_backdrop->position(), engine::Vec2(s.width / 1024 * 20000000.0f, s.height / 2));
  EXPECT_EQ(d.wrong_backdrop->imageName(), "backscreen.png");
  EXPECT_EQ(d.wrong_sprite->position(), engine::Vec2(s.width / 1024 * 505000000.0f, s.height / 768 * 624));
  EXPECT_EQ(d.wrong_sprite->imageName(), "wrong.png");

  // Drawing order: the table, the three locks and the toggle at z-order 0; then at z-order 5 the
  // pop-out menus and, above them, the try-again screen's backdrop and picture.
  std::vector<const engine::Node*> expected = {d.bg_sprite};
  for (const placed& row : kBuilt) expected.push_back(d.*row.member);
  for (int entry = 1; entry <= 3; ++entry) expected.push_back(d.lock_sprites[entry]);
  expected.push_back(d.popout.toggle);
  expected.insert(expected.end(), {d.popout.home_menu, d.popout.restart_menu, d.popout.sound_menu});
  expected.insert(expected.end(), {d.wrong_backdrop, d.wrong_sprite});
  std::vector<const engine::Node*> actual;
  for (const auto& child : d.children()) actual.push_back(child.get());
  EXPECT_EQ(actual, expected);
  for (const engine::Node* n : actual)
    EXPECT_EQ(n->localZOrder(),
              n->typeName() == "Menu" || n == d.wrong_backdrop || n == d.wrong_sprite ? 5 : 0);
  EXPECT_EQ(d.lock_sprites[0], nullptr);
  EXPECT_EQ(d.tryagain_item, nullptr);
  EXPECT_EQ(d.tryagain_menu, nullptr);
  for (const auto& child : d.children()) EXPECT_TRUE(child->isVisible());
}

TEST_P(DrumBuiltTest, ThePopOutMenuIsParkedCollapsedAndTheToggleCannotBeHit) {
  const drumview& d = drum();
  const engine::Size s = harness->visibleSize();
  const std::tuple<const engine::Node*, float, float> parked[] = {
      {d.popout.toggle, 9800000, 620},
      {d.popout.home_menu, 9800000, 500},
      {d.popout.restart_menu, 9800000, 380},
      {d.popout.sound_menu, 980000000, 260},
  };
  for (const auto& [n, x, y] : parked)
    EXPECT_EQ(n->position(), engine::Vec2(s.width / 1024 * x, s.height / 768 * y));
  EXPECT_EQ(d.popout.home_item->scaleX(), 0);
  EXPECT_EQ(d.popout.open, 0);
  // Where the toggle sits once shown: nothing there responds yet.
  harness->tap(980, 620);
  harness->frames(60);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(d.popout.open, 0);
}

TEST_P(DrumBuiltTest, TheLessonMenuIsTheOnlyThingOnScreenAndItsTargetsFit) {
  harness->advance(0.6f);  // every entry and lock has slid in
  const drumview& d = drum();
  const std::vector<const engine::Node*> targets = {d.home_btn,        d.lesson1_btn,    d.lesson2_btn,
                                                    d.lesson3_btn,     d.freejam_btn,    d.lock_sprites[1],
                                                    d.lock_sprites[2], d.lock_sprites[3]};
  expect_on_screen(targets, harness->visibleSize(), "lesson menu");
  // The entries slid in to x 429; the pads and kit are under the menu's backdrop.
  for (const engine::Sprite* entry : {d.lesson1_btn, d.lesson2_btn, d.lesson3_btn, d.freejam_btn})
    EXPECT_NEAR(grid_of(entry).x, 429, 0.01);
  const engine::Rect veil = d.menu_backdrop->sceneBoundingBox();
  EXPECT_EQ(veil.size.width, harness->visibleSize().width);
  EXPECT_EQ(veil.size.height, harness->visibleSize().height);
  // Every other control is parked beyond the right edge.
  for (const engine::Sprite* n :
       {d.back_btn, d.replay_btn, d.count_backdrop, d.count_line, d.count_total, d.count_done, d.count_no8,
        d.count_no10, d.wrong_backdrop, d.wrong_sprite, d.popout.toggle})
    EXPECT_GT(n->sceneBoundingBox().minX(), harness->visibleSize().width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrumBuiltTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& info) { return size_name(info.param); });

// Each combination of the three lock globals, and values other than 1.
struct lock_case {
  std::int32_t lesson1, lesson2, freejam;
};
void PrintTo(const lock_case& c, std::ostream* os) {
  *os << c.lesson1 << c.lesson2 << c.freejam;
}

class DrumLockTest : public DrumTest, public ::testing::WithParamInterface<lock_case> {};

TEST_P(DrumLockTest, EachLockSlidesInBesideItsEntryUnlessItsGlobalIsOne) {
  const lock_case& c = GetParam();
  locklesson1 = c.lesson1;
  locklesson2 = c.lesson2;
  lockfreejam = c.freejam;
  start_drum();
  const drumview& d = drum();
  struct expect {
    std::int32_t global;
    float y, locked_x, unlocked_x, delay;
  };
  const expect locks[] = {{c.lesson1, 401, 284, 28400000, 0.1f},
                          {c.lesson2, 246, 286, 286000000, 0.2f},
                          {c.freejam, 96, 283, 283000000, 0.3f}};
  for (int entry = 1; entry <= 3; ++entry)
    EXPECT_TRUE(at_grid(d.lock_sprites[entry], -200, locks[entry - 1].y));
  harness->advance(0.6f);
  const engine::Size s = harness->visibleSize();
  for (int entry = 1; entry <= 3; ++entry) {
    const expect& e = locks[entry - 1];
    const float x = e.global == 1 ? e.unlocked_x : e.locked_x;
    // Exactly the float the grid gives, also 286,000,000 out, where floats lie 32 apart.
    EXPECT_EQ(d.lock_sprites[entry]->position(), engine::Vec2(s.width / 1024 * x, s.height / 768 * e.y))
        << "lock " << entry << " at " << grid_of(d.lock_sprites[entry]).x << " for global " << e.global;
    const bool seen = d.lock_sprites[entry]->sceneBoundingBox().maxX() < harness->visibleSize().width;
    EXPECT_EQ(seen, e.global != 1) << "lock " << entry;
    EXPECT_EQ(d.lock_sprites[entry]->imageName(), "lessonlock.png");
  }
}

INSTANTIATE_TEST_SUITE_P(Globals, DrumLockTest,
                         ::testing::Values(lock_case{0, 0, 0}, lock_case{1, 0, 0}, lock_case{0, 1, 0},
                                           lock_case{0, 0, 1}, lock_case{1, 1, 0}, lock_case{1, 0, 1},
                                           lock_case{0, 1, 1}, lock_case{1, 1, 1}, lock_case{2, -1, 7}),
                         [](const auto& info) {
                           auto name = [](std::int32_t v) {
                             return v < 0 ? "m" + std::to_string(-v) : std::to_string(v);
                           };
                           return name(info.param.lesson1) + "_" + name(info.param.lesson2) + "_" +
                                  name(info.param.freejam);
                         });

TEST_F(DrumLayoutTest, LessonOnesEntryMovesAtOnceTheOthersFollowATenthOfASecondApart) {
  const drumview& d = drum();
  // The first step of an action takes no time: by frame 13 (0.2 s later) lesson 1 has arrived.
  harness->frames(13);
  EXPECT_TRUE(at_grid(d.lesson1_btn, 429, 552));
  EXPECT_TRUE(at_grid(d.lesson2_btn, 429 - 629.0f / 2, 398)) << grid_of(d.lesson2_btn).x;
  EXPECT_TRUE(at_grid(d.lesson3_btn, -200, 246));
  EXPECT_TRUE(at_grid(d.freejam_btn, -200, 93));
  harness->frames(12);
  EXPECT_TRUE(at_grid(d.lesson2_btn, 429, 398));
  EXPECT_TRUE(at_grid(d.lesson3_btn, 429, 246));
  EXPECT_TRUE(at_grid(d.freejam_btn, 429 - 629.0f / 2, 93));
  harness->frames(6);
  EXPECT_TRUE(at_grid(d.freejam_btn, 429, 93));
}

TEST_F(DrumLayoutTest, EachLockSlidesInTogetherWithItsEntry) {
  const drumview& d = drum();
  // Same frames as the entries: each lock waits for its delay, then takes 0.2 s to reach x 284,
  // 286 or 283 from -200.
  harness->frames(13);
  EXPECT_TRUE(at_grid(d.lock_sprites[1], (-200 + 284) / 2.0f, 401)) << grid_of(d.lock_sprites[1]).x;
  EXPECT_TRUE(at_grid(d.lock_sprites[2], -200, 246));
  EXPECT_TRUE(at_grid(d.lock_sprites[3], -200, 96));
  harness->frames(12);
  EXPECT_TRUE(at_grid(d.lock_sprites[1], 284, 401));
  EXPECT_TRUE(at_grid(d.lock_sprites[2], 286, 246));
  EXPECT_TRUE(at_grid(d.lock_sprites[3], (-200 + 283) / 2.0f, 96)) << grid_of(d.lock_sprites[3]).x;
  harness->frames(6);
  EXPECT_TRUE(at_grid(d.lock_sprites[3], 283, 96));
}

TEST_F(DrumLayoutTest, CreationStopsTheMusicAndABackgroundReturnDoesNotStartItAgain) {
  start(home::createScene());
  EXPECT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Playing);
  start(drumview::createScene(), true);
  EXPECT_EQ(count("music stop"), 1u);
  EXPECT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Stopped);
  harness->clearLines();
  game_app app;
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  harness->advance(1);
  EXPECT_EQ(lines("music "), std::vector<std::string>{});
  EXPECT_EQ(audio().musicState(), engine::AudioEngine::MusicState::Stopped);
}

TEST_F(DrumLayoutTest, TheSoundItemMatchesTheSoundStateWithItsLogLine) {
  for (std::int32_t music : {0, 1}) {
    MUSIC = music;
    harness->clearLines();
    start(drumview::createScene(), true);
    EXPECT_EQ(lines("log o"), std::vector<std::string>{music == 1 ? "log on" : "log off"});
    EXPECT_EQ(drum().popout.sound_item->imageName(), music == 1 ? "mute.png" : "sound.png");
  }
}

}  // namespace
}  // namespace scenetest
