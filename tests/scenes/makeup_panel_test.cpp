// The makeup studio's tool panel and touch handler: opening and closing however fast the taps come,
// buttons out of reach while shut, the category bounce that stretches with the screen and never
// leaves a button shown in a shut panel, the pop-out toggle and "next".
#include <algorithm>
#include <string>
#include <vector>

#include "engine/director.h"
#include "makeup_fixture.h"

namespace scenetest {
namespace {

class PanelTest : public MakeupTest {
 protected:
  void SetUp() override {
    MakeupTest::SetUp();
    open_studio();
  }
  // Each category button's (scale X, scale Y), which must be uniform here.
  std::vector<float> item_scales() const {
    std::vector<float> out;
    for (const char* image : kCategoryButtons) {
      const engine::Node& item = node(image);
      EXPECT_EQ(item.scaleX(), item.scaleY()) << image;
      out.push_back(item.scaleX());
    }
    return out;
  }
  std::vector<float> all(float scale) const { return std::vector<float>(9, scale); }
  // A tap where each button sits when shown.
  void tap_every_button_place() {
    for (const char* image : kCategoryButtons) {
      const engine::Node& menu = *node(image).parent();
      tap_at(menu.position());
    }
    harness->frames(1);
  }
  std::vector<std::int32_t> counts() const {
    const makeup_view& v = studio();
    return {v.eyebrow_count, v.eyeshadow_count, v.iball_count,  v.eyeliner_count, v.makara_count,
            v.lips_count,    v.hair_count,      v.earing_count, v.blusher_count};
  }
};

TEST_F(PanelTest, TheFirstTapOpensTheSecondClosesAndEveryToggleAddsOneTurn) {
  const float button = studio().button_scale();
  tap_on("makeupset.png");
  EXPECT_EQ(studio().setting_open, 1) << "the flag follows the tap at once";
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  harness->advance(0.35f);
  for (float s : item_scales()) EXPECT_TRUE(s > 0 && s < button) << s;
  harness->advance(0.35f);
  EXPECT_EQ(item_scales(), all(button)) << "grown in 0.7 s";
  EXPECT_LT(node("makeupset.png").rotation(), 360) << "still spinning";
  harness->advance(0.3f);
  EXPECT_FLOAT_EQ(node("makeupset.png").rotation(), 360);
  for (const char* image : kCategoryButtons) EXPECT_FLOAT_EQ(node(image).rotation(), 360) << image;

  tap_on("makeupset.png");
  EXPECT_EQ(studio().setting_open, 0);
  harness->advance(1.0f);
  EXPECT_EQ(item_scales(), all(0));
  EXPECT_FLOAT_EQ(node("makeupset.png").rotation(), 720);
  for (const char* image : kCategoryButtons) EXPECT_FLOAT_EQ(node(image).rotation(), 720) << image;
  EXPECT_EQ(lines("sfx "), (std::vector<std::string>{"sfx button1.mp3", "sfx button1.mp3"}));
}

TEST_F(PanelTest, QuickDoubleTapsTurnBackAtOnceAndLeaveThePanelShut) {
  tap_on("makeupset.png");
  tap_on("makeupset.png");
  EXPECT_EQ(studio().setting_open, 0);
  float largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    harness->frames(1);
    for (float s : item_scales()) largest = std::max(largest, s);
  }
  EXPECT_GT(largest, 0.0f);   // they had begun to grow
  EXPECT_LT(largest, 0.15f);  // and turned back at once
  EXPECT_EQ(item_scales(), all(0));
  EXPECT_FLOAT_EQ(node("makeupset.png").rotation(), 720);
  harness->clearLines();
  tap_every_button_place();
  EXPECT_EQ(events(), std::vector<std::string>{});
  // Three taps in a row: open.
  for (int tap = 0; tap < 3; ++tap) tap_on("makeupset.png");
  harness->advance(1.0f);
  EXPECT_EQ(studio().setting_open, 1);
  EXPECT_EQ(item_scales(), all(studio().button_scale()));
}

TEST_F(PanelTest, ButtonsCannotBeTappedWhileThePanelIsShut) {
  tap_every_button_place();
  EXPECT_EQ(events(), std::vector<std::string>{}) << "right after creation";
  toggle_panel();
  toggle_panel();
  harness->clearLines();
  tap_every_button_place();
  EXPECT_EQ(events(), std::vector<std::string>{}) << "after closing";
  EXPECT_EQ(counts(), std::vector<std::int32_t>(9, 0));
  EXPECT_EQ(lips_flag, 0);
}

TEST_F(PanelTest, ThePopOutToggleLeavesThePanelAlone) {
  tap_on("menu.png");
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(node("home.png").scaleX(), studio().button_scale());
  EXPECT_EQ(studio().setting_open, 0);
  EXPECT_EQ(item_scales(), all(0));
  EXPECT_EQ(node("makeupset.png").rotation(), 0);
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
}

TEST_F(PanelTest, NextLeavesForTheActivitySelectionAtOnceWithoutAFade) {
  toggle_panel();
  tap_button("lipstickbtn.png");
  harness->clearLines();
  tap_on("next.png");
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "viewselected1");
  EXPECT_EQ(lips_flag, 2) << "leaving writes nothing";
}

TEST_F(PanelTest, ATouchOnNothingDoesNothingAndIsClaimed) {
  engine::Touch touch(0, harness->gridToScene(800, 700));
  engine::TouchEvent event;
  EXPECT_TRUE(studio().onTouchBegan(touch, event));
  harness->tap(800, 700);
  harness->tap(300, 100);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(studio().setting_open, 0);
}

// The bounce of a category button, on two screen shapes: up to scale_w x 1.1 by scale_h x 1.1 in
// 0.2 s, back to the uniform button scale 0.2 s later.
struct bounce_case {
  engine::Size size;
  float peak_x, peak_y, rest;
};
// ctest names and failure messages show the case, not its bytes.
void PrintTo(const bounce_case& c, std::ostream* os) {
  *os << size_name(c.size);
}
class BounceTest : public MakeupTest, public ::testing::WithParamInterface<bounce_case> {
 protected:
  void SetUp() override {
    MakeupTest::SetUp();
    use_size(GetParam().size);
    open_studio();
    toggle_panel();
  }
};

TEST_P(BounceTest, StretchesWithTheScreenAndEndsAtButtonScale) {
  const bounce_case& c = GetParam();
  engine::Node& lips = node("lipstickbtn.png");
  tap_on(lips);  // the handler runs on the finger's lift; the bounce starts in that frame
  harness->advance(0.2f);
  EXPECT_FLOAT_EQ(lips.scaleX(), c.peak_x);
  EXPECT_FLOAT_EQ(lips.scaleY(), c.peak_y);
  harness->advance(0.2f);
  EXPECT_FLOAT_EQ(lips.scaleX(), c.rest);
  EXPECT_FLOAT_EQ(lips.scaleY(), c.rest);
  EXPECT_EQ(lips.runningActionCount(), 0u);
}

TEST_P(BounceTest, FiveTapsWithinHalfASecondEndAtButtonScale) {
  const bounce_case& c = GetParam();
  engine::Node& lips = node("lipstickbtn.png");
  for (int tap = 0; tap < 5; ++tap) {
    tap_on(lips);
    harness->advance(0.05f);
  }
  EXPECT_EQ(studio().lips_count, 5);
  harness->advance(0.5f);
  EXPECT_FLOAT_EQ(lips.scaleX(), c.rest);
  EXPECT_FLOAT_EQ(lips.scaleY(), c.rest);
}

TEST_P(BounceTest, ATapDuringTheOpeningEndsAtButtonScale) {
  toggle_panel();  // shut again
  tap_on("makeupset.png");
  harness->advance(0.5f);
  tap_button("lipstickbtn.png");
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(node("lipstickbtn.png").scaleX(), GetParam().rest);
  EXPECT_FLOAT_EQ(node("lipstickbtn.png").scaleY(), GetParam().rest);
  // The bounce stops nothing: the opening's spin still ends on its third full turn.
  EXPECT_FLOAT_EQ(node("lipstickbtn.png").rotation(), 1080);
}

// A bounce outlasting the panel's closing used to end at button scale, leaving the button shown and
// tappable in a shut panel: it must end at 0.
TEST_P(BounceTest, ATapWhileThePanelClosesEndsCollapsedAndOutOfReach) {
  engine::Node& lips = node("lipstickbtn.png");
  tap_on("makeupset.png");  // closing: 0.7 s to scale 0
  harness->advance(0.5f);
  ASSERT_GT(lips.scaleX(), 0);
  tap_button("lipstickbtn.png");
  ASSERT_EQ(lips_flag, 2);
  harness->advance(1.0f);
  EXPECT_EQ(lips.scaleX(), 0);
  EXPECT_EQ(lips.scaleY(), 0);
  harness->clearLines();
  tap_at(lips.parent()->position());
  harness->frames(1);
  EXPECT_EQ(events(), std::vector<std::string>{});
  EXPECT_EQ(lips_flag, 2);
  // Reopened, it grows back as usual.
  toggle_panel();
  EXPECT_FLOAT_EQ(lips.scaleX(), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Screens, BounceTest,
                         ::testing::Values(bounce_case{{1024, 768}, 1.1f, 1.1f, 1.0f},
                                           bounce_case{{1280, 720}, 1.25f * 1.1f, 0.9375f * 1.1f, 1.09375f}),
                         [](const auto& named) { return size_name(named.param.size); });

}  // namespace
}  // namespace scenetest
