// The nine makeup categories, tapped through their buttons: the variant shown, the global written
// and the sounds played tap by tap, the introduction once per instance, the sparkles, and the
// state that a second visit or a restart starts over.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/particle_system.h"
#include "makeup_fixture.h"

namespace scenetest {
namespace {

// What one tap leaves: the layer's image and the global's value (ignored where `global` is null).
struct after_tap {
  const char* image;
  std::int32_t global;
};

// One row drives the three CategoryTest cases and the check of the globals table. A new category
// needs a row here, an entry in kRanges below and, if it writes a global, a place in
// other_globals().
struct category_case {
  const char* name;
  const char* button;
  // A pointer to member, not to a sprite: the row exists before any studio does, and a restart
  // replaces the studio, so the sprite has to be looked up on the current instance.
  engine::Sprite* makeup_view::*layer;
  // Must be above 2, because the taps checked are 1, 2, N and N + 1 and have to differ.
  std::int32_t variants;  // N
  std::int32_t* global;   // null: the category writes none
  const char* intro;      // null: none
  const char* change;
  // Has to equal the length of `sparkles`, which the sparkle test asserts before it compares
  // positions.
  std::size_t emitters_per_tap;
  // The layer is invisible at creation and the first tap shows it.
  bool starts_hidden;
  // Taps 1, 2, N and N + 1.
  std::array<after_tap, 4> taps;
  // Where each tap's sparkles go, in the order they are started (grid points).
  std::vector<engine::Vec2> sparkles;
  const char* plist;  // the sparkles' particle file
};
void PrintTo(const category_case& c, std::ostream* os) {
  *os << c.name;
}

// Rows follow one of two cycles. Eyebrows (N = 4) show variant 1 on tap 1, 4 on tap 4 and 1 again
// on tap 5. Eyeliner, lipstick and hair are one ahead: eyeliner (N = 5) shows 2 on tap 1, 1 on tap
// 5 and 2 again on tap 6.
const category_case kCategories[] = {
    {"eyebrows",
     "eyebrowbtn.png",
     &makeup_view::eyebrow_layer,
     4,
     &eyebrow_flag,
     "EyeBrow.mp3",
     "eyebrow.mp3",
     2,
     false,
     {{{"useeyebrow1.png", 1}, {"useeyebrow2.png", 2}, {"useeyebrow4.png", 4}, {"useeyebrow1.png", 1}}},
     {{420, 463}, {590, 463}},
     "eyebrow.plist"},
    {"eyeshadow",
     "eyeshadowbtn.png",
     &makeup_view::eyeshadow_layer,
     5,
     &eyeshadow_flag,
     "Eyeshadow.mp3",
     "Eyeshadow.mp3",
     2,
     true,
     {{{"useeyeshadow1.png", 1},
       {"useeyeshadow2.png", 2},
       {"useeyeshadow5.png", 5},
       {"useeyeshadow1.png", 1}}},
     {{420, 450}, {590, 450}},
     "makara.plist"},
    {"eyeballs",
     "iballbtn.png",
     &makeup_view::iball_layer,
     10,
     &iball_flag,
     "iball.mp3",
     "iball1.mp3",
     2,
     false,
     {{{"useiball1.png", 1}, {"useiball2.png", 2}, {"useiball10.png", 10}, {"useiball1.png", 1}}},
     {{440, 420}, {575, 420}},
     "iball.plist"},
    {"eyeliner",
     "ilinerbtn.png",
     &makeup_view::eyeliner_layer,
     5,
     &eyeliner_flag,
     "Eyeliner.mp3",
     "iliner.mp3",
     2,
     false,
     {{{"useeyeline2.png", 2}, {"useeyeline3.png", 3}, {"useeyeline1.png", 1}, {"useeyeline2.png", 2}}},
     {{440, 430}, {575, 430}},
     "iball.plist"},
    {"mascara",
     "makarabtn.png",
     &makeup_view::makara_layer,
     6,
     &makara_flag,
     nullptr,
     "Button.mp3",
     2,
     true,
     {{{"usemakara1.png", 1}, {"usemakara2.png", 2}, {"usemakara6.png", 6}, {"usemakara1.png", 1}}},
     {{420, 445}, {590, 445}},
     "eyebrow.plist"},
    {"lipstick",
     "lipstickbtn.png",
     &makeup_view::lips_layer,
     12,
     &lips_flag,
     "Lipstick1.mp3",
     "Lips.mp3",
     1,
     false,
     {{{"uselips2.png", 2}, {"uselips3.png", 3}, {"uselips1.png", 1}, {"uselips2.png", 2}}},
     {{512, 284}},
     "lips.plist"},
    {"hair",
     "hairebtn.png",
     &makeup_view::hair_layer,
     8,
     nullptr,
     "hairstyle (1).mp3",
     "Hairclip.mp3",
     1,
     false,
     {{{"usehair2.png", 0}, {"usehair3.png", 0}, {"usehair1.png", 0}, {"usehair2.png", 0}}},
     {{512, 620}},
     "hair.plist"},
    {"earrings",
     "earingbtn.png",
     &makeup_view::earing_layer,
     10,
     &earing_flag,
     nullptr,
     "Earings.mp3",
     2,
     true,
     {{{"useearing1.png", 1}, {"useearing2.png", 2}, {"useearing10.png", 10}, {"useearing1.png", 1}}},
     {{370, 333}, {650, 333}},
     "iball.plist"},
    {"blusher",
     "blusherbtn.png",
     &makeup_view::blusher_layer,
     10,
     &blusher_flag,
     "Blusher.mp3",
     "Blush.mp3",
     1,
     true,
     {{{"useblusher1.png", 1}, {"useblusher2.png", 2}, {"useblusher10.png", 10}, {"useblusher1.png", 1}}},
     {{512, 330}},
     "SoftStars.plist"},
};

class CategoryTest : public MakeupTest, public ::testing::WithParamInterface<category_case> {
 protected:
  void SetUp() override {
    MakeupTest::SetUp();
    open_studio();
    toggle_panel();
    // Drops what opening the studio and its panel printed, so the sounds a test reads come from
    // its own taps.
    harness->clearLines();
  }
  // Goes through studio() on every call, so after a restart it reads the new instance's sprite; a
  // reference kept from before would belong to the old one.
  engine::Sprite& face_layer() const { return *(studio().*GetParam().layer); }
  // The lines one tap prints, introduction first. Where `intro` is null, as for mascara and
  // earrings, the first tap expects just the change sound, like the later ones.
  std::vector<std::string> sounds(bool with_intro) const {
    std::vector<std::string> out;
    if (with_intro && GetParam().intro) out.push_back(std::string("sfx ") + GetParam().intro);
    out.push_back(std::string("sfx ") + GetParam().change);
    return out;
  }
  // The globals of the other categories, which a tap here must leave alone.
  std::vector<std::int32_t> other_globals() const {
    // Compared by address, so the tapped category's own global drops out and 7 values remain. Hair
    // has a null `global`, which matches none of them, and gets 8.
    std::vector<std::int32_t> out;
    for (std::int32_t* g : {&eyebrow_flag, &eyeshadow_flag, &iball_flag, &eyeliner_flag, &makara_flag,
                            &lips_flag, &earing_flag, &blusher_flag})
      if (g != GetParam().global) out.push_back(*g);
    return out;
  }
};

TEST_P(CategoryTest, EachTapShowsTheNextVariantWritesItsGlobalAndSounds) {
  const category_case& c = GetParam();
  EXPECT_EQ(face_layer().isVisible(), !c.starts_hidden);
  // Every variant is a "use..." image; the neutral eyebrows and eye balls are not.
  const std::string creation_image = *face_layer().imageName();
  // rfind with position 0 can match only at the very start, so this is a prefix test: true when
  // the name does not begin with "use".
  const bool neutral = creation_image.rfind("use", 0) != 0;
  // In rising order, since `checked` moves on only when its entry is reached. For eyebrows this is
  // {1, 2, 4, 5}; the tap past N shows that the cycle wraps.
  const int check_taps[] = {1, 2, c.variants, c.variants + 1};
  int checked = 0;
  for (int tap = 1; tap <= c.variants + 1; ++tap) {
    // Taken afresh before each tap, because emitters of earlier taps stay in the scene; what is
    // compared is the increase.
    const std::size_t emitters = emitter_count();
    harness->clearLines();
    tap_button(c.button);
    // The introduction is expected on tap 1 alone, so tap N + 1 also shows that wrapping round
    // does not bring it back.
    EXPECT_EQ(lines("sfx "), sounds(tap == 1)) << c.name << " tap " << tap;
    EXPECT_EQ(emitter_count(), emitters + c.emitters_per_tap) << c.name << " tap " << tap;
    EXPECT_TRUE(face_layer().isVisible()) << c.name << " tap " << tap;
    if (neutral) EXPECT_NE(face_layer().imageName(), creation_image) << "the neutral image came back";
    if (checked < 4 && tap == check_taps[checked]) {
      EXPECT_EQ(face_layer().imageName(), c.taps[checked].image) << c.name << " tap " << tap;
      if (c.global) EXPECT_EQ(*c.global, c.taps[checked].global) << c.name << " tap " << tap;
      ++checked;
    }
  }
  EXPECT_EQ(other_globals(), std::vector<std::int32_t>(c.global ? 7 : 8, 0)) << "only its own global moves";
}

TEST_P(CategoryTest, TheIntroductionPlaysOncePerInstanceAndAgainAfterARestart) {
  const category_case& c = GetParam();
  const std::string creation_image = *face_layer().imageName();
  for (int tap = 0; tap < 3; ++tap) tap_button(c.button);
  std::vector<std::string> expected;
  for (int tap = 0; tap < 3; ++tap) {
    const std::vector<std::string> one = sounds(tap == 0);
    expected.insert(expected.end(), one.begin(), one.end());
  }
  // No clearing between the taps, so this compares the whole sequence: four lines for eyebrows
  // (the introduction, then three change sounds), three for mascara.
  EXPECT_EQ(lines("sfx "), expected);

  // Restart through the pop-out menu, as a child does.
  tap_on("menu.png");
  harness->advance(1.0f);
  tap_on("refresh.png");
  harness->advance(1.0f);
  // An assertion that stops the test, as face_layer() below needs a makeup studio to be running.
  // The name is the same before and after the restart, so the new instance shows in the checks
  // that follow.
  ASSERT_EQ(running(), "makeup_view");
  EXPECT_EQ(face_layer().imageName(), creation_image);
  EXPECT_EQ(face_layer().isVisible(), !c.starts_hidden);
  toggle_panel();
  harness->clearLines();
  tap_button(c.button);
  EXPECT_EQ(lines("sfx "), sounds(true)) << "a new instance introduces the category again";
  EXPECT_EQ(face_layer().imageName(), c.taps[0].image) << "the new instance's count starts at 0";
  if (c.global) EXPECT_EQ(*c.global, c.taps[0].global);
}

TEST_P(CategoryTest, EverySparkleIsANewEmitterAboveEverythingAtTheWidthScale) {
  // Replaces the harness, and with it the studio that SetUp opened, so the studio and panel are
  // opened again. This size is chosen for its unequal scales, 1.25 across and 0.9375 down; at
  // 1024x768 both are 1 and could not be told apart.
  use_size({1280, 720});
  open_studio();
  toggle_panel();
  tap_button(GetParam().button);
  tap_button(GetParam().button);
  std::vector<dumped_node> emitters;
  for (const dumped_node& n : read_dump(harness->dump()))
    if (n.type == "Particles") emitters.push_back(n);
  const std::vector<engine::Vec2>& at = GetParam().sparkles;
  // The dump names an emitter by its particle image, which its file chooses.
  const std::string particle_image = *engine::ParticleSystem::create(GetParam().plist)->imageName();
  ASSERT_EQ(at.size(), GetParam().emitters_per_tap);
  ASSERT_EQ(emitters.size(), 2 * at.size());
  for (std::size_t i = 0; i < emitters.size(); ++i) {
    const dumped_node& e = emitters[i];
    // The index wraps because the second tap repeats the first tap's points. For eyebrows,
    // emitters 0 and 2 are both at (420, 463) on the grid, which is (525, 434.0625) here:
    // positions use both scales, unlike the size below.
    EXPECT_EQ(e.x, 1280.0f / 1024 * at[i % at.size()].x) << "emitter " << i;
    EXPECT_EQ(e.y, 720.0f / 768 * at[i % at.size()].y) << "emitter " << i;
    EXPECT_EQ(e.image, particle_image) << "emitter " << i << " is not from " << GetParam().plist;
    EXPECT_EQ(e.z, 10);
    EXPECT_FLOAT_EQ(e.sx, 1.25f);  // scale_w, uniform: not the grid's 1.25 x 0.9375
    EXPECT_FLOAT_EQ(e.sy, 1.25f);
  }
}

INSTANTIATE_TEST_SUITE_P(Categories, CategoryTest, ::testing::ValuesIn(kCategories),
                         [](const auto& named) { return std::string(named.param.name); });

// The monkey's range of a category's global is what its taps can write: 0 before the first, then
// its variants.
TEST(MakeupGlobals, EachCategorysGlobalRangesOverItsVariants) {
  for (const category_case& c : kCategories) {
    if (!c.global) continue;
    // Finds the row by the global's address, through the `value` projection, so neither names nor
    // current contents matter.
    const auto row = std::ranges::find(kGameGlobals, c.global, &game_global::value);
    ASSERT_NE(row, std::end(kGameGlobals)) << c.name;
    EXPECT_EQ(row->lo, 0) << c.name;
    EXPECT_EQ(row->hi, c.variants) << c.name;
  }
}

using MakeupVisitTest = MakeupTest;

TEST_F(MakeupVisitTest, ASecondVisitAfterLipstickSevenOpensOnTheDefaultFaceAndTheFirstTapWritesTwo) {
  open_studio();
  toggle_panel();
  // The first lipstick tap writes 2, so the sixth writes 7.
  for (int tap = 0; tap < 6; ++tap) tap_button("lipstickbtn.png");
  ASSERT_EQ(lips_flag, 7);
  ASSERT_EQ(studio().lips_layer->imageName(), "uselips7.png");

  tap_on("next.png");
  harness->frames(1);
  ASSERT_EQ(running(), "viewselected1");
  EXPECT_EQ(lips_flag, 7) << "leaving writes nothing";
  tap_on("Button.png");  // the first start button opens the makeup studio
  harness->frames(1);
  ASSERT_EQ(running(), "makeup_view");
  EXPECT_EQ(studio().lips_layer->imageName(), "uselips1.png");
  EXPECT_EQ(lips_flag, 7) << "only a tap writes the global";
  EXPECT_EQ(studio().lips_count, 0);

  toggle_panel();
  harness->clearLines();
  tap_button("lipstickbtn.png");
  EXPECT_EQ(studio().lips_layer->imageName(), "uselips2.png");
  EXPECT_EQ(lips_flag, 2);
  EXPECT_EQ(lines("sfx "), (std::vector<std::string>{"sfx Lipstick1.mp3", "sfx Lips.mp3"}));
}

TEST_F(MakeupVisitTest, EmittersPileUpAndStayAfterTheyFinish) {
  open_studio();
  toggle_panel();
  for (int tap = 0; tap < 20; ++tap) tap_button("eyebrowbtn.png");
  // Two emitters per eyebrow tap, times 20.
  EXPECT_EQ(emitter_count(), 40u);
  harness->advance(10.0f);  // longer than any sparkle lasts
  EXPECT_EQ(emitter_count(), 40u);
}

// Ten thousand taps in a fixed pseudo-random spread over the nine buttons, called as their menus
// call them, with time passing now and then.
TEST_F(MakeupVisitTest, TenThousandTapsKeepEveryCounterAndGlobalInItsRange) {
  struct range {
    void (makeup_view::*handler)();
    std::int32_t makeup_view::*count;
    std::int32_t* global;
    std::int32_t variants;
  };
  // The position in this table is the category's index in `taps` and in the failure messages.
  const range kRanges[] = {
      {&makeup_view::eyebrow_method, &makeup_view::eyebrow_count, &eyebrow_flag, 4},
      {&makeup_view::eyeshadow_method, &makeup_view::eyeshadow_count, &eyeshadow_flag, 5},
      {&makeup_view::iball_method, &makeup_view::iball_count, &iball_flag, 10},
      {&makeup_view::eyeliner_method, &makeup_view::eyeliner_count, &eyeliner_flag, 5},
      {&makeup_view::makara_method, &makeup_view::makara_count, &makara_flag, 6},
      {&makeup_view::lips_method, &makeup_view::lips_count, &lips_flag, 12},
      {&makeup_view::hair_method, &makeup_view::hair_count, nullptr, 8},
      {&makeup_view::earing_method, &makeup_view::earing_count, &earing_flag, 10},
      {&makeup_view::blusher_method, &makeup_view::blusher_count, &blusher_flag, 10},
  };
  open_studio();
  toggle_panel();
  // A fixed start value makes every run tap the same sequence, so a tap number in a failure
  // message can be reproduced. The unsigned arithmetic wraps by definition.
  std::uint32_t seed = 20261223;
  std::array<int, 9> taps{};
  for (int i = 0; i < 10000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Uses the high bits, since the low bits of this kind of generator repeat after short periods.
    const std::size_t k = (seed >> 16) % 9;
    (studio().*kRanges[k].handler)();
    ++taps[k];
    if (i % 50 == 0) harness->frames(1);
    // Looks at all nine after every tap, so a handler that disturbs another category's state is
    // caught at that very tap.
    for (std::size_t j = 0; j < 9; ++j) {
      const range& r = kRanges[j];
      const std::int32_t c = studio().*r.count;
      // Counters run from 0 to N - 1 while globals run from 1 to N: after the fourth eyebrow tap
      // the counter is back at 0 and the global is 4.
      ASSERT_TRUE(c >= 0 && c < r.variants) << "tap " << i << ": counter " << j << " at " << c;
      if (!r.global) continue;
      // 0 until the category's first tap, then always one of its variants.
      const std::int32_t lo = taps[j] > 0 ? 1 : 0, hi = taps[j] > 0 ? r.variants : 0;
      ASSERT_TRUE(*r.global >= lo && *r.global <= hi)
          << "tap " << i << ": global " << j << " at " << *r.global;
    }
  }
  for (std::size_t k = 0; k < 9; ++k) {
    const range& r = kRanges[k];
    // Each tap advances its counter by one step modulo N; 25 lipstick taps, for example, would
    // leave 25 % 12 = 1.
    EXPECT_EQ(studio().*r.count, taps[k] % r.variants) << "category " << k;
  }
}

}  // namespace
}  // namespace scenetest
