// The makeup studio as it is built: the default face stacked in its drawing order whatever the
// globals hold, everything placed on the design grid at every screen size, the panel and the pop-out
// menu collapsed, and nothing started.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/director.h"
#include "makeup_fixture.h"

namespace scenetest {
namespace {

using MakeupLayoutTest = MakeupTest;

// The face and the controls of z-order 0, in the order they must be drawn.
struct shown {
  std::string image;
  bool visible;
};
const std::vector<shown> kDefaultFace = {
    {"makeupbg.png", true},    {"makeupchar1.png", true},    {"useeyeshadow1.png", false},
    {"white_eyes.png", true},  {"makeup_iball.png", true},   {"usemakara1.png", false},
    {"useeyeline1.png", true}, {"makeup_eyebrow.png", true}, {"useblusher1.png", false},
    {"lipsback.png", true},    {"uselips1.png", true},       {"usehair1.png", true},
    {"useearing1.png", false}, {"next.png", true},           {"makeupset.png", true},
    {"menu.png", true},
};
// The buttons of z-order 5, each alone in its menu, in the order they are drawn.
const std::vector<std::string> kMenuItems = {
    "eyeshadowbtn.png", "ilinerbtn.png",  "eyebrowbtn.png",  "iballbtn.png", "makarabtn.png", "hairebtn.png",
    "earingbtn.png",    "blusherbtn.png", "lipstickbtn.png", "home.png",     "refresh.png",   "sound.png"};

TEST_F(MakeupLayoutTest, OpensOnTheDefaultFaceInDrawingOrderWhateverTheGlobalsHold) {
  // An earlier visit's choices: creation must read none of them.
  for (std::int32_t* g : {&eyebrow_flag, &eyeshadow_flag, &iball_flag, &eyeliner_flag, &makara_flag,
                          &lips_flag, &earing_flag, &blusher_flag})
    *g = 3;
  open_studio();
  std::vector<shown> sprites;
  std::vector<std::string> items;
  for (const dumped_node& n : read_dump(harness->dump())) {
    if (n.type == "Sprite") {
      EXPECT_EQ(n.z, 0) << n.image;
      sprites.push_back({n.image, n.visible});
    }
    if (n.type == "Menu") EXPECT_EQ(n.z, 5);
    if (n.type == "MenuItem") {
      EXPECT_EQ(n.sx, 0) << n.image << " must start collapsed";
      EXPECT_EQ(n.sy, 0) << n.image << " must start collapsed";
      items.push_back(n.image);
    }
  }
  ASSERT_EQ(sprites.size(), kDefaultFace.size());
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_EQ(sprites[i].image, kDefaultFace[i].image) << "drawn at place " << i;
    EXPECT_EQ(sprites[i].visible, kDefaultFace[i].visible) << sprites[i].image;
  }
  EXPECT_EQ(items, kMenuItems);
  EXPECT_EQ(lips_flag, 3);
  EXPECT_EQ(studio().setting_open, 0);
}

TEST_F(MakeupLayoutTest, TheChosenGirlNamesTheCharacterImage) {
  struct girl_case {
    std::int32_t girl;
    const char* image;
  };
  // The character selection always sets 1 to 3 first; any other value shows the first girl, as the
  // dress-up studio does, rather than asking for a picture that does not exist.
  for (const girl_case& c :
       {girl_case{1, "makeupchar1.png"}, girl_case{2, "makeupchar2.png"}, girl_case{3, "makeupchar3.png"},
        girl_case{0, "makeupchar1.png"}, girl_case{4, "makeupchar1.png"}, girl_case{-1, "makeupchar1.png"}}) {
    Girl_No = c.girl;
    harness->clearLines();
    start(makeup_view::createScene(), /*keep_lines=*/true);
    EXPECT_EQ(studio().girl_sprite->imageName(), c.image) << "Girl_No " << c.girl;
    EXPECT_EQ(lines("missing "), std::vector<std::string>{}) << "Girl_No " << c.girl;
    EXPECT_EQ(Girl_No, c.girl) << "creation only reads it";
  }
}

TEST_F(MakeupLayoutTest, CreationStartsNoSoundNoActionAndMatchesTheSoundItemToTheSwitch) {
  struct sound_case {
    std::int32_t music;
    const char* image;
    const char* log;
  };
  for (const sound_case& c : {sound_case{0, "sound.png", "log off"}, sound_case{1, "mute.png", "log on"}}) {
    MUSIC = c.music;
    start(makeup_view::createScene(), /*keep_lines=*/true);
    EXPECT_EQ(lines("sfx "), std::vector<std::string>{});
    EXPECT_EQ(lines("music "), std::vector<std::string>{});
    EXPECT_EQ(count(c.log), 1u) << c.log;
    // The sound item is the last of the pop-out menu's three, drawn last.
    EXPECT_EQ(harness->findAll([](const engine::Node& n) { return n.typeName() == "MenuItem"; })
                  .back()
                  ->imageName(),
              c.image);
    const auto busy = harness->findAll([](const engine::Node& n) { return n.runningActionCount() > 0; });
    EXPECT_TRUE(busy.empty()) << busy.size() << " nodes run an action";
  }
}

// Where each node goes and how it scales: face and background at grid scale, controls at button
// scale, on every screen the game is for.
struct placed {
  const char* image;
  float x, y;  // grid point; -1: the screen centre
  bool button;
};
const placed kPlaced[] = {
    {"makeupbg.png", -1, -1, false},        {"makeupchar1.png", -1, -1, false},
    {"useeyeshadow1.png", 512, 426, false}, {"white_eyes.png", 511, 385, false},
    {"makeup_iball.png", 513, 416, false},  {"usemakara1.png", 512, 425, false},
    {"useeyeline1.png", 512, 415, false},   {"makeup_eyebrow.png", 512, 457, false},
    {"useblusher1.png", 513, 322, false},   {"lipsback.png", 512, 284, false},
    {"uselips1.png", 512, 284, false},      {"usehair1.png", 512, 384, false},
    {"useearing1.png", 515, 301, false},    {"next.png", 966, 51, true},
    {"makeupset.png", 115, 54, true},       {"menu.png", 958, 620, true},
};
// Menus, by their item's image.
const placed kMenus[] = {
    {"eyeshadowbtn.png", 115, 160, true}, {"ilinerbtn.png", 56, 260, true},
    {"eyebrowbtn.png", 56, 380, true},    {"iballbtn.png", 56, 490, true},
    {"makarabtn.png", 56, 600, true},     {"hairebtn.png", 176, 260, true},
    {"earingbtn.png", 176, 380, true},    {"blusherbtn.png", 176, 490, true},
    {"lipstickbtn.png", 176, 600, true},  {"home.png", 958, 500, true},
    {"refresh.png", 958, 380, true},      {"sound.png", 958, 260, true},
};

class MakeupSizeTest : public MakeupTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    MakeupTest::SetUp();
    use_size(GetParam());
    open_studio();
  }
  engine::Vec2 expected_at(const placed& p) const {
    const engine::Size s = GetParam();
    if (p.x < 0) return {s.width / 2, s.height / 2};
    return {s.width / 1024 * p.x, s.height / 768 * p.y};
  }
  std::vector<const engine::Node*> targets(std::initializer_list<const char*> images) const {
    std::vector<const engine::Node*> out;
    for (const char* image : images) out.push_back(&node(image));
    return out;
  }
};

TEST_P(MakeupSizeTest, EveryNodeSitsOnItsGridPointAtItsScale) {
  const makeup_view& v = studio();
  for (const placed& p : kPlaced) {
    const engine::Node& n = node(p.image);
    EXPECT_EQ(n.position().x, expected_at(p).x) << p.image;
    EXPECT_EQ(n.position().y, expected_at(p).y) << p.image;
    EXPECT_FLOAT_EQ(n.scaleX(), p.button ? v.button_scale() : v.scale_w) << p.image;
    EXPECT_FLOAT_EQ(n.scaleY(), p.button ? v.button_scale() : v.scale_h) << p.image;
  }
  for (const placed& p : kMenus) {
    const engine::Node& menu = *node(p.image).parent();
    EXPECT_EQ(menu.position().x, expected_at(p).x) << p.image;
    EXPECT_EQ(menu.position().y, expected_at(p).y) << p.image;
  }
}

TEST_P(MakeupSizeTest, EveryTouchTargetLiesOnScreenClosedAndOpen) {
  const engine::Size s = GetParam();
  expect_on_screen(targets({"makeupset.png", "next.png", "menu.png"}), s, "makeup studio, panel closed");
  toggle_panel();
  tap_on("menu.png");
  harness->advance(1.0f);
  ASSERT_EQ(studio().setting_open, 1);
  ASSERT_EQ(node("home.png").scaleX(), studio().button_scale());
  expect_on_screen(
      targets({"makeupset.png", "next.png", "menu.png", "eyeshadowbtn.png", "ilinerbtn.png", "eyebrowbtn.png",
               "iballbtn.png", "makarabtn.png", "hairebtn.png", "earingbtn.png", "blusherbtn.png",
               "lipstickbtn.png", "home.png", "refresh.png", "sound.png"}),
      s, "makeup studio, panel and pop-out menu open");
  // The bounce stretches the buttons with the screen's shape: at its peak they stay on screen too.
  makeup_view& v = studio();
  for (void (makeup_view::*handler)() :
       {&makeup_view::eyebrow_method, &makeup_view::eyeshadow_method, &makeup_view::iball_method,
        &makeup_view::eyeliner_method, &makeup_view::makara_method, &makeup_view::lips_method,
        &makeup_view::hair_method, &makeup_view::earing_method, &makeup_view::blusher_method})
    (v.*handler)();
  harness->frames(1);  // the bounces start, taking no time
  harness->advance(0.2f);
  ASSERT_FLOAT_EQ(node("lipstickbtn.png").scaleX(), v.scale_w * 1.1f);
  std::vector<const engine::Node*> buttons;
  for (const char* image : kCategoryButtons) buttons.push_back(&node(image));
  expect_on_screen(buttons, s, "makeup studio, every button at the top of its bounce");
}

TEST_P(MakeupSizeTest, NoTwoTargetsOfTheOpenPanelOverlap) {
  toggle_panel();
  std::vector<const engine::Node*> all = targets({"makeupset.png", "next.png", "menu.png"});
  for (const char* image : kCategoryButtons) all.push_back(&node(image));
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const engine::Rect a = all[i]->sceneBoundingBox(), b = all[j]->sceneBoundingBox();
      const bool overlap =
          a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
      EXPECT_FALSE(overlap) << *all[i]->imageName() << " overlaps " << *all[j]->imageName() << " at "
                            << size_name(GetParam());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MakeupSizeTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& named) { return size_name(named.param); });

}  // namespace
}  // namespace scenetest
