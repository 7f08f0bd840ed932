// The design grid: conversions at three screen sizes, and the screens laid out with them.
#include "engine/menu.h"
#include "fixture.h"
#include "scenes/common/design_grid.h"
#include "scenes/front/home.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

struct grid_case {
  engine::Size screen;
  float scale_w, scale_h, button_scale;
  engine::Vec2 toggle;  // grid point (958, 620)
  const char* width_line;
  const char* height_line;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const grid_case& c, std::ostream* os) {
  *os << c.screen.width << "x" << c.screen.height;
}

// Each scale is the screen over a 1024x768 grid: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375. The
// button scale is their mean, 1.09375, and the toggle lands at 958 * 1.25 = 1197.5 and 620 *
// 0.9375 = 581.25. The third case is the one where the two axes differ, so it alone can show them
// swapped.
const grid_case kGrids[] = {
    {{1024, 768}, 1.0f, 1.0f, 1.0f, {958, 620}, "log WIDTH==1024.000000", "log HEIGHT==768.000000"},
    {{2048, 1536}, 2.0f, 2.0f, 2.0f, {1916, 1240}, "log WIDTH==2048.000000", "log HEIGHT==1536.000000"},
    {{1280, 720},
     1.25f,
     0.9375f,
     1.09375f,
     {1197.5f, 581.25f},
     "log WIDTH==1280.000000",
     "log HEIGHT==720.000000"},
};

class GridTest : public SceneTest, public ::testing::WithParamInterface<grid_case> {};

TEST_P(GridTest, ConvertsPointsAndScales) {
  const grid_case& c = GetParam();
  design_grid grid;
  grid.measure(c.screen);
  EXPECT_EQ(grid.scale_w, c.scale_w);
  EXPECT_EQ(grid.scale_h, c.scale_h);
  EXPECT_EQ(grid.button_scale(), c.button_scale);
  EXPECT_EQ(grid.grid_point(958, 620), c.toggle);
  EXPECT_EQ(grid.screen_centre(), engine::Vec2(c.screen.width / 2, c.screen.height / 2));
}

TEST_P(GridTest, TheHomeScreenStretchesItsBackgroundAndKeepsItsButtonsInProportion) {
  const grid_case& c = GetParam();
  use_size(c.screen);
  // The size lines are printed while the scene is created, so they must be kept; by default
  // start() would clear them.
  start(home::createScene(), true);
  EXPECT_EQ(lines("log WIDTH"), std::vector<std::string>{c.width_line});
  EXPECT_EQ(lines("log HEIGHT"), std::vector<std::string>{c.height_line});

  const engine::Node& bg = node("mainscreenbg.png");
  EXPECT_EQ(bg.position(), engine::Vec2(c.screen.width / 2, c.screen.height / 2));
  EXPECT_EQ(bg.scaleX(), c.scale_w);
  EXPECT_EQ(bg.scaleY(), c.scale_h);

  const engine::Node& sound = node("mainsound.png");
  EXPECT_EQ(sound.position(), engine::Vec2(c.screen.width / 1024 * 968, c.screen.height / 768 * 53));
  // Both axes take the mean scale, so the button isn't distorted where the background is: at
  // 1280x720 it is 1.09375 each way against 1.25 by 0.9375.
  EXPECT_EQ(sound.scaleX(), c.button_scale);
  EXPECT_EQ(sound.scaleY(), c.button_scale);
}

TEST_P(GridTest, ThePopOutMenuSitsDownTheRightEdge) {
  const grid_case& c = GetParam();
  use_size(c.screen);
  start(makeup_view::createScene());
  const engine::Node& toggle = node("menu.png");
  EXPECT_EQ(toggle.position(), c.toggle);
  EXPECT_EQ(toggle.scaleX(), c.button_scale);
  const float item_y[] = {500, 380, 260};
  const char* item_image[] = {"home.png", "refresh.png", "sound.png"};
  for (int i = 0; i < 3; ++i) {
    const engine::Node& item = node(item_image[i]);
    ASSERT_NE(item.parent(), nullptr);
    // The node showing the image is a child of the placed item, so the parent holds the position.
    // At 1280x720 the first item sits at y = 500 * 0.9375 = 468.75, in the toggle's column.
    EXPECT_EQ(item.parent()->position(), engine::Vec2(c.toggle.x, c.screen.height / 768 * item_y[i]))
        << item_image[i];
    EXPECT_EQ(item.parent()->localZOrder(), 5);
  }
}

// The casts drop the decimals, because a gtest case name can't contain the dot that std::to_string
// gives a float.
INSTANTIATE_TEST_SUITE_P(Screens, GridTest, ::testing::ValuesIn(kGrids), [](const auto& named) {
  return std::to_string(static_cast<int>(named.param.screen.width)) + "x" +
         std::to_string(static_cast<int>(named.param.screen.height));
});

}  // namespace
}  // namespace scenetest
