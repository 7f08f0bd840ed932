// The title screen: its buttons, the scenery that is not a button, and the Play button's pulse.
#include "scenes/front/home.h"

#include <algorithm>

#include "app/globals.h"
#include "fixture.h"

namespace scenetest {
namespace {

class HomeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    start(home::createScene());
  }
};

TEST_F(HomeTest, MoreClicksAndAsksForAChartboostFullScreenAdAndStays) {
  tap_on("more.png");
  harness->frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"sfx Button.mp3", "ad fullscreen chartboost"}));
  EXPECT_EQ(running(), "home");
}

TEST_F(HomeTest, PlayClicksAndOpensTheCharacterSelection) {
  tap_on("Play.png");
  harness->frames(1);
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx Button.mp3"});
  EXPECT_EQ(lines("scene "), std::vector<std::string>{"scene levelscreen"});
  EXPECT_EQ(lines("ad "), std::vector<std::string>{"ad fullscreen admob"});
}

class HomeSceneryTest : public HomeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeSceneryTest, ATapOnSceneryDoesNothing) {
  tap_at(free_point(node(GetParam()), {"Play.png", "more.png", "mainsound.png"}));
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(running(), "home");
  EXPECT_EQ(MUSIC, 0);
}

INSTANTIATE_TEST_SUITE_P(Sprites, HomeSceneryTest,
                         ::testing::Values("mainscreenbg.png", "mainchar.png", "Lumarine.png", "drum.png",
                                           "Lesson.png", "maindrum.png"));

// The pulse runs between the button's own scale and a tenth more, on every screen.
class PlayPulseTest : public SceneTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(PlayPulseTest, PlayPulsesBetweenItsButtonScaleAndATenthMore) {
  use_size(GetParam());
  start(home::createScene());
  engine::Node& play = node("Play.png");
  const float button_scale = (GetParam().width / 1024 + GetParam().height / 768) / 2;
  EXPECT_EQ(play.scaleX(), button_scale);
  harness->frames(1);  // the actions' first step takes no time
  harness->advance(1.5f);
  EXPECT_NEAR(play.scaleX(), button_scale, 1e-4);
  float low = play.scaleX(), high = low;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    harness->frames(1);
    EXPECT_EQ(play.scaleX(), play.scaleY());
    low = std::min(low, play.scaleX());
    high = std::max(high, play.scaleX());
  }
  EXPECT_NEAR(low, button_scale, 1e-4);
  EXPECT_NEAR(high, 1.1f * button_scale, 1e-4);
}

TEST_P(PlayPulseTest, PlayFlashesToItsTintEverySecondLoop) {
  use_size(GetParam());
  start(home::createScene());
  engine::Node& play = node("Play.png");
  harness->frames(1);
  harness->advance(1.0f);
  EXPECT_EQ(play.color(), engine::Color3B(150, 220, 220));
  harness->advance(1.0f);
  EXPECT_EQ(play.color(), engine::Color3B(255, 255, 255));  // the tint-by runs past 255 and stops there
  harness->advance(1.0f);
  EXPECT_EQ(play.color(), engine::Color3B(150, 220, 220));
}

// The buttons lie on the screen at every size, Play also at the top of its pulse.
TEST_P(PlayPulseTest, EveryButtonLiesOnTheScreenThroughThePulse) {
  use_size(GetParam());
  start(home::createScene());
  const std::vector<const engine::Node*> buttons = {&node("Play.png"), &node("mainsound.png"),
                                                    &node("more.png")};
  expect_on_screen(buttons, GetParam(), "title screen");
  harness->frames(1);
  harness->advance(2.9f);  // Play near its largest
  expect_on_screen(buttons, GetParam(), "title screen, Play at the top of its pulse");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayPulseTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& named) { return size_name(named.param); });

// On a 2048 x 1536 screen Play starts at scale 2 and grows to 2.2 by 3 s: a point 1.07 half-widths
// right of its centre is outside it at first and inside it at the top of the pulse.
struct hit_case {
  float wait;
  bool opens;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const hit_case& c, std::ostream* os) {
  *os << "wait " << c.wait << " s";
}

class PlayHitBoxTest : public SceneTest, public ::testing::WithParamInterface<hit_case> {};

TEST_P(PlayHitBoxTest, TheTouchAreaFollowsThePulse) {
  use_size({2048, 1536});
  start(home::createScene());
  engine::Node& play = node("Play.png");
  harness->frames(1);
  harness->advance(GetParam().wait);
  const engine::Vec2 edge = centre(play) + engine::Vec2(play.contentSize().width * 2 * 0.5f * 1.07f, 0);
  tap_at(edge);
  harness->frames(1);
  EXPECT_EQ(running(), GetParam().opens ? "levelscreen" : "home");
  EXPECT_EQ(lines("sfx ").size(), GetParam().opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Times, PlayHitBoxTest, ::testing::Values(hit_case{0, false}, hit_case{2.9f, true}),
                         [](const auto& named) {
                           return named.param.opens ? "NearItsLargest" : "AtItsButtonScale";
                         });

}  // namespace
}  // namespace scenetest
