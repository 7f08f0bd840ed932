// The dress-up studio's five wardrobe categories, tapped through the screen as a child taps them:
// each cycle tap by tap with its sounds and introduction, the drum's own order of sounds, the
// globals left alone, and a restart back to the default outfit.
#include "app/globals.h"
#include "dressup_fixture.h"

namespace scenetest::dressup {
namespace {

// The variant a category shows after `taps` taps (0: the creation image).
int variant_after(const wardrobe_category& c, int taps) {
  const int count = taps % c.variants;  // the counter between taps
  if (c.starts_hidden) return count == 0 ? c.variants : count;
  return count + 1;
}

class WardrobeTest : public DressupTest, public ::testing::WithParamInterface<wardrobe_category> {
 protected:
  void SetUp() override {
    DressupTest::SetUp();
    open_studio();
  }
  void tap_button() { tap_on(at(GetParam().button)); }
};

// Taps 1, 2, V and V + 1 and every one between, twice round the cycle: the picture, the visibility,
// the sounds of that tap (the button's click, the introduction on the first only, the change sound
// for the count) and one more sparkle each time.
TEST_P(WardrobeTest, EachTapStepsToTheNextVariantWithItsSounds) {
  const wardrobe_category& c = GetParam();
  EXPECT_EQ(image_at(c.layer), image_of(c.images, 1));
  EXPECT_EQ(at(c.layer).isVisible(), !c.starts_hidden);
  for (int tap = 1; tap <= 2 * c.variants + 1; ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap));
    harness->clearLines();
    tap_button();
    std::vector<std::string> sounds = {"sfx button1.mp3"};
    if (tap == 1 && c.intro) sounds.push_back(std::string("sfx ") + c.intro);
    sounds.push_back("sfx " + c.change_sounds.at(static_cast<std::size_t>((tap - 1) % c.variants)));
    EXPECT_EQ(lines("sfx "), sounds);
    EXPECT_EQ(image_at(c.layer), image_of(c.images, variant_after(c, tap)));
    EXPECT_TRUE(at(c.layer).isVisible());
    EXPECT_EQ(emitters().size(), static_cast<std::size_t>(tap));
    EXPECT_EQ(lines("missing "), std::vector<std::string>{});
    harness->advance(0.5f);
  }
}

// Every other piece keeps its creation picture and visibility.
TEST_P(WardrobeTest, ATapChangesOnlyItsOwnPiece) {
  for (int tap = 0; tap < 3; ++tap) tap_button();
  for (const wardrobe_category& other : wardrobe_categories()) {
    if (other.layer == GetParam().layer) continue;
    EXPECT_EQ(image_at(other.layer), image_of(other.images, 1)) << other.name;
    EXPECT_EQ(at(other.layer).isVisible(), !other.starts_hidden) << other.name;
  }
}

// The handlers are public, and called without a touch they do the same minus the click and bounce.
TEST_P(WardrobeTest, TheHandlerCalledDirectlyChangesThePieceWithoutTheButtonClick) {
  const wardrobe_category& c = GetParam();
  void (dressup_view::*const handlers[])() = {
      &dressup_view::dressbtn_method, &dressup_view::drumbtn_method, &dressup_view::shoesbtn_method,
      &dressup_view::bracletbtn_method, &dressup_view::hairbtn_method};
  std::size_t index = 0;
  while (wardrobe_categories().at(index).layer != c.layer) ++index;
  (studio().*handlers[index])();
  std::vector<std::string> sounds;
  if (c.intro) sounds.push_back(std::string("sfx ") + c.intro);
  sounds.push_back("sfx " + c.change_sounds.front());
  EXPECT_EQ(lines("sfx "), sounds);
  EXPECT_EQ(image_at(c.layer), image_of(c.images, variant_after(c, 1)));
  EXPECT_EQ(at(c.button).runningActionCount(), 0u);
  EXPECT_EQ(emitters().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Categories, WardrobeTest, ::testing::ValuesIn(wardrobe_categories()),
                         [](const auto& named) { return std::string(named.param.name); });

using WardrobeRunTest = DressupTest;

// Alternating from the first tap, and the wrap tap plays "drumbtn.mp3" again: taps 5, 6 and 7 all do.
TEST_F(WardrobeRunTest, SevenDrumTapsPlayTheirSoundsInOrderAndNeverAnIntroduction) {
  open_studio();
  std::vector<std::string> images;
  for (int tap = 1; tap <= 7; ++tap) {
    tap_on(at(drum_button));
    images.push_back(image_at(drum));
  }
  const std::vector<std::string> clicks_and_drums = {
      "sfx button1.mp3", "sfx drumbtn.mp3", "sfx button1.mp3", "sfx beep3.mp3",   "sfx button1.mp3",
      "sfx drumbtn.mp3", "sfx button1.mp3", "sfx beep3.mp3",   "sfx button1.mp3", "sfx drumbtn.mp3",
      "sfx button1.mp3", "sfx drumbtn.mp3", "sfx button1.mp3", "sfx drumbtn.mp3"};
  EXPECT_EQ(lines("sfx "), clicks_and_drums);
  EXPECT_EQ(images, (std::vector<std::string>{"usedrum2.png", "usedrum3.png", "usedrum4.png", "usedrum5.png",
                                              "usedrum6.png", "usedrum1.png", "usedrum2.png"}));
}

// With the sound switched off the handlers still play everything; the effects volume silences it.
TEST_F(WardrobeRunTest, WhileMutedEveryTapStillPlaysItsSounds) {
  MUSIC = 1;
  open_studio();
  for (const wardrobe_category& c : wardrobe_categories()) {
    harness->clearLines();
    tap_on(at(c.button));
    std::vector<std::string> sounds = {"sfx button1.mp3"};
    if (c.intro) sounds.push_back(std::string("sfx ") + c.intro);
    sounds.push_back("sfx " + c.change_sounds.front());
    EXPECT_EQ(lines("sfx "), sounds) << c.name;
  }
  EXPECT_EQ(MUSIC, 1);
}

// The wardrobe lives in the scene: a run of taps on everything writes no global.
TEST_F(WardrobeRunTest, ARunOfTapsLeavesEveryGlobalAsItWas) {
  // Every global but the sound switch, which stays on.
  std::int32_t value = 1;
  std::vector<std::int32_t*> globals;
  for (const game_global& g : kGameGlobals)
    if (g.value != &MUSIC) globals.push_back(g.value);
  for (std::int32_t* g : globals) *g = value++ % 4 + 1;
  std::vector<std::int32_t> before;
  for (const std::int32_t* g : globals) before.push_back(*g);
  open_studio();
  for (int round = 0; round < 9; ++round) {
    for (const wardrobe_category& c : wardrobe_categories()) tap_on(at(c.button));
    harness->advance(0.1f);
  }
  std::vector<std::int32_t> after;
  for (const std::int32_t* g : globals) after.push_back(*g);
  EXPECT_EQ(after, before);
  EXPECT_EQ(MUSIC, 0);
}

// A new instance from the restart item: default outfit, and the introductions play again.
TEST_F(WardrobeRunTest, ARestartGivesTheDefaultOutfitAndTheIntroductionsAgain) {
  open_studio();
  for (int round = 0; round < 3; ++round)
    for (const wardrobe_category& c : wardrobe_categories()) tap_on(at(c.button));
  studio().refresh_method();
  harness->advance(1.5f);
  ASSERT_FALSE(harness->director().inTransition());
  ASSERT_EQ(running(), "dressup_view");
  for (const wardrobe_category& c : wardrobe_categories()) {
    EXPECT_EQ(image_at(c.layer), image_of(c.images, 1)) << c.name;
    EXPECT_EQ(at(c.layer).isVisible(), !c.starts_hidden) << c.name;
  }
  EXPECT_EQ(emitters().size(), 0u);
  harness->clearLines();
  for (const wardrobe_category& c : wardrobe_categories()) {
    tap_on(at(c.button));
    if (c.intro) EXPECT_EQ(count(std::string("sfx ") + c.intro), 1u) << c.name;
  }
}

}  // namespace
}  // namespace scenetest::dressup
