// The pop-out menu of the activity scenes: collapsed at first, opened and closed by its toggle
// however fast the taps come, and the per-scene differences of its home and restart handlers.
#include <algorithm>
#include <functional>

#include "app/globals.h"
#include "engine/menu.h"
#include "fixture.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

// Parallel to kItemY: the same index gives an item's image and its height on the grid, so both
// must be reordered together.
const char* const kItems[] = {"home.png", "refresh.png", "sound.png"};
constexpr float kItemY[] = {500, 380, 260};

class PopoutTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    start(makeup_view::createScene());
  }
  // Doesn't wait for the animation, so that tests can send a second tap while the items are still
  // moving.
  void tap_toggle() { harness->tap(958, 620); }
  // Returns the scales in the order of kItems. One number per item is enough because x and y are
  // checked to be equal first.
  std::vector<float> item_scales() const {
    std::vector<float> out;
    for (const char* image : kItems) {
      const engine::Node& item = node(image);
      EXPECT_EQ(item.scaleX(), item.scaleY()) << image;
      out.push_back(item.scaleX());
    }
    return out;
  }
  // One tap on each item, where the item sits when shown.
  void tap_every_item() {
    for (float y : kItemY) harness->tap(958, y);
  }
};

TEST_F(PopoutTest, TheItemsStartCollapsedAndCannotBeTapped) {
  EXPECT_EQ(item_scales(), (std::vector<float>{0, 0, 0}));
  tap_every_item();
  harness->frames(1);
  // Three checks for three handlers: home or restart would log an event or change the scene, and
  // the sound item would set MUSIC to 1.
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(running(), "makeup_view");
  EXPECT_EQ(MUSIC, 0);
}

TEST_F(PopoutTest, TheFirstTapOpensTheSecondClosesAndTheToggleSpinsEachTime) {
  engine::Node& toggle = node("menu.png");
  tap_toggle();
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  harness->advance(1.0f);
  EXPECT_EQ(item_scales(), (std::vector<float>{1, 1, 1}));
  EXPECT_FLOAT_EQ(toggle.rotation(), 360);
  EXPECT_FLOAT_EQ(node("home.png").rotation(), 360);

  tap_toggle();
  harness->advance(1.0f);
  EXPECT_EQ(item_scales(), (std::vector<float>{0, 0, 0}));
  // The angle adds up instead of going back: 360 after opening, 720 after closing.
  EXPECT_FLOAT_EQ(toggle.rotation(), 720);
  EXPECT_EQ(lines("sfx "), (std::vector<std::string>{"sfx button1.mp3", "sfx button1.mp3"}));
}

TEST_F(PopoutTest, TwoQuickTapsStartGrowingThenShrinkAtOnceAndEndClosed) {
  tap_toggle();
  tap_toggle();
  float largest = 0;
  // The peak is sampled in every frame because the growth is brief, and the final scale of 0 alone
  // could not tell a menu that turned back from one that never moved. A full-size item has scale
  // 1, so a peak below 0.15 means that the second tap did not wait for the opening to finish.
  for (int frame = 0; frame < 90; ++frame) {
    harness->frames(1);
    largest = std::max(largest, node("home.png").scaleX());
  }
  EXPECT_GT(largest, 0.0f);   // it had begun to grow
  EXPECT_LT(largest, 0.15f);  // and turned back at once
  EXPECT_EQ(item_scales(), (std::vector<float>{0, 0, 0}));
  harness->clearLines();
  tap_every_item();
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  // The flag followed the taps: the next tap opens again.
  tap_toggle();
  harness->advance(1.0f);
  EXPECT_EQ(item_scales(), (std::vector<float>{1, 1, 1}));
}

TEST_F(PopoutTest, AnOpenMenuReachesItsHandlersAndARestartComesBackClosed) {
  tap_toggle();
  harness->advance(1.0f);
  // Kept only to compare addresses after the restart; it must not be dereferenced then, as the old
  // layer may be gone.
  engine::Node* before = layer();
  // Drops the toggle's own click, so the sound check at the end sees just the restart's.
  harness->clearLines();
  harness->tap(958, 380);  // restart
  EXPECT_TRUE(harness->director().inTransition());
  harness->advance(1.0f);
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "makeup_view");
  EXPECT_NE(layer(), before);
  EXPECT_EQ(item_scales(), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx Button.mp3"});
}

// The handlers of the three scenes, called as their menus call them.
struct handler_case {
  const char* screen;
  factory make;
  // The methods take the plain node that layer() returns, so one test body can serve three
  // unrelated scene classes.
  std::function<void(engine::Node&)> home_method;
  std::function<void(engine::Node&)> refresh_method;
  // The exact sounds expected from each method; an empty list demands silence, as for drumview.
  std::vector<std::string> home_sounds;
  std::vector<std::string> refresh_sounds;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const handler_case& c, std::ostream* os) {
  *os << c.screen;
}

// Builds the case for scene class T. The casts are to references, so a running layer that is not a
// T throws std::bad_cast instead of calling a method on the wrong object. `screen` must equal the
// scene's running name and, since it also becomes the test name, may hold only letters, digits and
// underscores.
template <class T>
handler_case handlers(const char* screen, std::vector<std::string> home_sounds,
                      std::vector<std::string> refresh_sounds) {
  return {screen,
          &T::createScene,
          [](engine::Node& l) { dynamic_cast<T&>(l).home_method(); },
          [](engine::Node& l) { dynamic_cast<T&>(l).refresh_method(); },
          std::move(home_sounds),
          std::move(refresh_sounds)};
}

class HandlerTest : public SceneTest, public ::testing::WithParamInterface<handler_case> {};

TEST_P(HandlerTest, HomeGoesToANewHomeScreenWithoutAFade) {
  start(GetParam().make());
  GetParam().home_method(*layer());
  harness->frames(1);
  // Home replaces the scene outright, whereas the restart below is still fading after one frame.
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "home");
  EXPECT_EQ(lines("sfx "), GetParam().home_sounds);
  EXPECT_EQ(lines("ad "), std::vector<std::string>{"ad banner admob 1"});
}

TEST_P(HandlerTest, RestartFadesForOneSecondIntoANewInstance) {
  start(GetParam().make());
  engine::Node* before = layer();
  GetParam().refresh_method(*layer());
  harness->frames(1);
  EXPECT_TRUE(harness->director().inTransition());
  // The new instance already counts as the running scene while the fade is under way, so the name
  // alone proves nothing here; the changed layer address shows that it was replaced.
  EXPECT_EQ(running(), GetParam().screen);
  EXPECT_NE(layer(), before);
  harness->advance(1.0f);
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(lines("sfx "), GetParam().refresh_sounds);
}

// The scenes differ only in their sounds: makeup_view restarts with Button.mp3, dressup_view uses
// button1.mp3 for both methods, and drumview plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HandlerTest,
    ::testing::Values(handlers<makeup_view>("makeup_view", {"sfx button1.mp3"}, {"sfx Button.mp3"}),
                      handlers<dressup_view>("dressup_view", {"sfx button1.mp3"}, {"sfx button1.mp3"}),
                      handlers<drumview>("drumview", {}, {})),
    [](const auto& named) { return std::string(named.param.screen); });

using DrumPopoutTest = SceneTest;

TEST_F(DrumPopoutTest, TheDrumStageBuildsItsPopOutMenuParkedWhereNoTouchReachesIt) {
  start(drumview::createScene());
  const popout_menu& popout = layer_as<drumview>().popout;
  // The menus exist but sit millions of points to the right of a grid 1024 wide. The sound item is
  // parked a hundred times further out than the rest, so its value is not a slip of the other
  // three.
  EXPECT_EQ(node("menu.png").position().x, 9800000.0f);
  EXPECT_EQ(popout.home_menu->position().x, 9800000.0f);
  EXPECT_EQ(popout.restart_menu->position().x, 9800000.0f);
  EXPECT_EQ(popout.sound_menu->position().x, 980000000.0f);
  // Where the toggle sits once a lesson brings it in (at 958 the lesson menu's home button is).
  harness->tap(980, 620);
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  // An unturned toggle confirms that the tap did not start its spin.
  EXPECT_EQ(node("menu.png").rotation(), 0.0f);
}

}  // namespace
}  // namespace scenetest
