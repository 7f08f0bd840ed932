// The dress-up studio as it is created: every sprite where it belongs, the drawing order, the
// makeup read from the globals (in range, at the ends and out of range), and its touch targets on
// screen at every size the game is for.
#include <limits>

#include "app/globals.h"
#include "dressup_fixture.h"
#include "engine/menu.h"

namespace scenetest::dressup {
namespace {

// One built node: its picture, grid place (or the screen centre), scale kind and visibility.
struct built {
  slot place;
  const char* image;
  bool centred;
  float x, y;
  bool button_scale;
  int z;
  bool visible;
};

const built kBuilt[] = {
    {background, "dressupbg.png", true, 0, 0, false, 0, true},
    {girl, "dressupchar1.png", true, 0, 0, false, 0, true},
    {eyeshadow, "dmshadow0.png", false, 225, 629, false, 0, true},
    {slot{3}, "dreswhite_eyes.png", false, 512, 384, false, 0, true},
    {iball, "dmeyeball1.png", false, 224, 626, false, 0, true},
    {makara, "dmmakara0.png", false, 223, 628, false, 0, true},
    {eyeliner, "dmiliner1.png", false, 224.45f, 626.5f, false, 0, true},
    {eyebrow, "dmeyebrow1.png", false, 224, 636, false, 0, true},
    {blusher, "dmblusher0.png", false, 225, 603, false, 0, true},
    {slot{9}, "dreslipsback.png", false, 226, 597, false, 0, true},
    {lips, "dmlips1.png", false, 227, 598, false, 0, true},
    {drum, "usedrum1.png", false, 689, 257, false, 0, true},
    {shoes, "useshoes1.png", false, 233, 64, false, 0, false},
    {braclet, "usebraclet1.png", false, 135, 407, false, 0, false},
    {dress, "usedress1.png", false, 245, 331, false, 0, true},
    {next_button, "next.png", false, 966, 51, true, 0, true},
    {dress_button, "dressbtn.png", false, 75, 272, true, 0, true},
    {drum_button, "dressdrumbtn.png", false, 75, 148, true, 0, true},
    {braclet_button, "dressbresletbtn.png", false, 68, 404, true, 0, true},
    {hair_button, "dresshairbtn.png", false, 68, 516, true, 0, true},
    {shoes_button, "dressshoesbtn.png", false, 68, 624, true, 0, true},
    {toggle, "menu.png", false, 958, 620, true, 0, true},
    {hair, "usedreshair1.png", false, 229, 612.6f, false, 1, true},
    {earing, "dmearing0.png", false, 226, 603, false, 2, true},
};

class DressupLayoutTest : public DressupTest, public ::testing::WithParamInterface<engine::Size> {};

// Fractional grid places stay as given: each is converted exactly as the scenes convert theirs.
TEST_P(DressupLayoutTest, EverySpriteHasItsPictureGridPlaceScaleZOrderAndVisibility) {
  const engine::Size size = GetParam();
  use_size(size);
  open_studio();
  const float sw = size.width / 1024, sh = size.height / 768, bs = (sw + sh) / 2;
  for (const built& b : kBuilt) {
    SCOPED_TRACE(b.image);
    const engine::Node& n = at(b.place);
    EXPECT_EQ(n.typeName(), "Sprite");
    EXPECT_EQ(n.imageName(), b.image);
    const engine::Vec2 want = b.centred ? engine::Vec2{size.width / 2, size.height / 2}
                                        : engine::Vec2{size.width / 1024 * b.x, size.height / 768 * b.y};
    EXPECT_EQ(n.position().x, want.x);
    EXPECT_EQ(n.position().y, want.y);
    EXPECT_EQ(n.scaleX(), b.button_scale ? bs : sw);
    EXPECT_EQ(n.scaleY(), b.button_scale ? bs : sh);
    EXPECT_EQ(n.localZOrder(), b.z);
    EXPECT_EQ(n.isVisible(), b.visible);
    EXPECT_EQ(n.rotation(), 0);
  }
  const char* const items[] = {"home.png", "refresh.png", "sound.png"};
  const float item_y[] = {500, 380, 260};
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Node& menu = at(slot{menus + i});
    EXPECT_EQ(menu.typeName(), "Menu");
    EXPECT_EQ(menu.localZOrder(), 5);
    EXPECT_EQ(menu.position().x, size.width / 1024 * 958);
    EXPECT_EQ(menu.position().y, size.height / 768 * item_y[i]);
    ASSERT_EQ(menu.children().size(), 1u);
    const engine::Node& item = *menu.children().front();
    EXPECT_EQ(item.imageName(), items[i]);
    EXPECT_EQ(item.scaleX(), 0);  // collapsed: only the toggle shows at the right edge
    EXPECT_EQ(item.scaleY(), 0);
  }
}

// With the menu open too; and no two targets overlap, so one tap fires one reaction.
TEST_P(DressupLayoutTest, EveryTouchTargetLiesOnScreenAndApartFromTheOthers) {
  const engine::Size size = GetParam();
  use_size(size);
  open_studio();
  const std::vector<const engine::Node*> reachable = targets();
  expect_on_screen(reachable, size, "dress-up studio");
  for (std::size_t i = 0; i < reachable.size(); ++i)
    for (std::size_t j = i + 1; j < reachable.size(); ++j)
      EXPECT_FALSE(reachable[i]->sceneBoundingBox().intersects(reachable[j]->sceneBoundingBox()))
          << reachable[i]->imageName().value_or("?") << " and " << reachable[j]->imageName().value_or("?");

  studio().menusetting_method();
  harness->advance(1.0f);
  std::vector<const engine::Node*> items;
  for (std::size_t i = 0; i < 3; ++i) items.push_back(at(slot{menus + i}).children().front().get());
  expect_on_screen(items, size, "dress-up studio, menu open");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressupLayoutTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& named) { return size_name(named.param); });

using DressupCreationTest = DressupTest;

TEST_F(DressupCreationTest, TheDrawingOrderPutsEarringsOverHairOverEverythingElse) {
  open_studio();
  int z = -1;
  for (const auto& child : layer()->children()) {
    EXPECT_GE(child->localZOrder(), z);  // drawn in z-order
    z = child->localZOrder();
  }
  EXPECT_EQ(image_at(slot{hair}), "usedreshair1.png");
  EXPECT_EQ(image_at(slot{earing}), "dmearing0.png");
  EXPECT_EQ(at(slot{menus + 2}).localZOrder(), 5);
}

TEST_F(DressupCreationTest, CreationStartsNoActionSoundOrMusicAndAsksForNoMissingFile) {
  open_studio(true);
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{});
  EXPECT_EQ(lines("music "), std::vector<std::string>{});
  EXPECT_EQ(lines("missing "), std::vector<std::string>{});
  EXPECT_EQ(lines("log "),
            (std::vector<std::string>{"log WIDTH==1024.000000", "log HEIGHT==768.000000", "log off"}));
  EXPECT_EQ(harness->findAll([](const engine::Node& n) { return n.runningActionCount() > 0; }).size(), 0u);
}

TEST_F(DressupCreationTest, WhileMutedTheSoundItemShowsMuteFromTheStart) {
  MUSIC = 1;
  open_studio(true);
  EXPECT_EQ(at(slot{menus + 2}).children().front()->imageName(), "mute.png");
  EXPECT_EQ(count("log on"), 1u);
  EXPECT_EQ(count("log off"), 0u);
}

struct girl_case {
  std::int32_t girl;
  const char* image;
};
// ctest names and failure messages show the case, not its bytes.
void PrintTo(const girl_case& c, std::ostream* os) {
  *os << "Girl_No " << c.girl;
}
class GirlTest : public DressupTest, public ::testing::WithParamInterface<girl_case> {};

// The character selection always sets 1 to 3 first; any other value shows the first girl rather than
// asking for a picture that does not exist.
TEST_P(GirlTest, TheChosenGirlIsShown) {
  Girl_No = GetParam().girl;
  open_studio(true);
  EXPECT_EQ(image_at(girl), GetParam().image);
  EXPECT_EQ(lines("missing "), std::vector<std::string>{});
  EXPECT_EQ(Girl_No, GetParam().girl);
}

INSTANTIATE_TEST_SUITE_P(Girls, GirlTest,
                         ::testing::Values(girl_case{1, "dressupchar1.png"}, girl_case{2, "dressupchar2.png"},
                                           girl_case{3, "dressupchar3.png"}, girl_case{0, "dressupchar1.png"},
                                           girl_case{4, "dressupchar1.png"},
                                           girl_case{-1, "dressupchar1.png"}));

// One makeup global at one value; every other global at 0.
struct makeup_case {
  std::size_t category;  // index into makeup_categories()
  std::int32_t value;
  const char* label;
};
void PrintTo(const makeup_case& c, std::ostream* os) {
  *os << makeup_categories()[c.category].name << " " << c.value;
}

std::vector<makeup_case> makeup_cases() {
  std::vector<makeup_case> out;
  for (std::size_t i = 0; i < makeup_categories().size(); ++i) {
    const std::int32_t last = makeup_categories()[i].last;
    const std::pair<std::int32_t, const char*> values[] = {
        {0, "Unchosen"},
        {1, "First"},
        {last, "Last"},
        {last + 1, "AboveLast"},
        {-1, "Negative"},
        {std::numeric_limits<std::int32_t>::min(), "Int32Min"},
        {std::numeric_limits<std::int32_t>::max(), "Int32Max"},
    };
    for (const auto& [v, label] : values) out.push_back({i, v, label});
  }
  return out;
}

class MakeupTest : public DressupTest, public ::testing::WithParamInterface<makeup_case> {};

TEST_P(MakeupTest, TheFaceShowsTheVariantNamedOrElseTheDefault) {
  const makeup_case& c = GetParam();
  const makeup_category& mine = makeup_categories()[c.category];
  *mine.global = c.value;
  open_studio(true);
  const bool named = c.value >= 1 && c.value <= mine.last;
  for (const makeup_category& other : makeup_categories()) {
    const bool me = &other == &mine;
    EXPECT_EQ(image_at(other.layer), me && named ? image_of(other.images, c.value) : other.otherwise)
        << other.name;
  }
  // A value out of range never becomes a file name, so nothing is missing.
  EXPECT_EQ(lines("missing "), std::vector<std::string>{});
  EXPECT_EQ(*mine.global, c.value);
}

INSTANTIATE_TEST_SUITE_P(Globals, MakeupTest, ::testing::ValuesIn(makeup_cases()), [](const auto& named) {
  return std::string(makeup_categories()[named.param.category].name) + named.param.label;
});

TEST_F(DressupCreationTest, EveryGlobalAtOnceDressesTheWholeFace) {
  std::int32_t v = 2;
  for (const makeup_category& c : makeup_categories()) *c.global = v++;
  open_studio(true);
  v = 2;
  for (const makeup_category& c : makeup_categories())
    EXPECT_EQ(image_at(c.layer), image_of(c.images, v++)) << c.name;
  EXPECT_EQ(lines("missing "), std::vector<std::string>{});
}

// Read once, at creation: a later change shows only in a new instance, which a restart makes.
TEST_F(DressupCreationTest, TheMakeupIsReadAtCreationAndAgainByARestart) {
  lips_flag = 3;
  open_studio();
  lips_flag = 5;
  harness->advance(0.5f);
  EXPECT_EQ(image_at(lips), "dmlips3.png");
  studio().refresh_method();
  harness->advance(1.0f);
  ASSERT_EQ(running(), "dressup_view");
  EXPECT_EQ(image_at(lips), "dmlips5.png");
}

}  // namespace
}  // namespace scenetest::dressup
