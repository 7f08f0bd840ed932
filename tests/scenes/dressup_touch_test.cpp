// The dress-up studio's touch handler: independent tests in a fixed order, every touch claimed,
// the uniform bounce, "next", and the sparkles each wardrobe tap adds above everything else.
#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "dressup_fixture.h"

namespace scenetest::dressup {
namespace {

using DressupTouchTest = DressupTest;

// Two targets moved onto one another: one touch inside both boxes fires both reactions, in the
// handler's order whichever was moved.
struct overlap_case {
  const char* label;
  slot moved;
  slot onto;
  std::vector<std::string> sounds;
  const char* scene_after;
};
void PrintTo(const overlap_case& c, std::ostream* os) {
  *os << c.label;
}

class OverlapTest : public DressupTest, public ::testing::WithParamInterface<overlap_case> {};

TEST_P(OverlapTest, ATouchInsideTwoBoxesFiresBothInTableOrder) {
  const overlap_case& c = GetParam();
  open_studio();
  at(c.moved).setPosition(at(c.onto).position());
  tap_on(at(c.onto));
  harness->frames(1);
  EXPECT_EQ(lines("sfx "), c.sounds);
  EXPECT_EQ(running(), c.scene_after);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(overlap_case{"DrumOverDress",
                                   drum_button,
                                   dress_button,
                                   {"sfx button1.mp3", "sfx Dresup1.mp3", "sfx Dress.mp3", "sfx button1.mp3",
                                    "sfx drumbtn.mp3"},
                                   "dressup_view"},
                      overlap_case{"ShoesUnderHair",
                                   hair_button,
                                   shoes_button,
                                   {"sfx button1.mp3", "sfx Shoes (2).mp3", "sfx Shoes.mp3",
                                    "sfx button1.mp3", "sfx hairstyle (1).mp3", "sfx Hairclip.mp3"},
                                   "dressup_view"},
                      overlap_case{
                          "ToggleOverBracelet",
                          toggle,
                          braclet_button,
                          {"sfx button1.mp3", "sfx button1.mp3", "sfx Bracletvocal.mp3", "sfx Bottoms.mp3"},
                          "dressup_view"},
                      overlap_case{"NextOverDrum",
                                   next_button,
                                   drum_button,
                                   {"sfx button1.mp3", "sfx drumbtn.mp3", "sfx button1.mp3"},
                                   "viewselected1"}),
    [](const auto& named) { return std::string(named.param.label); });

// All seven targets stacked on one point: one touch fires every reaction, each in its place in the
// handler's order (toggle, dress, drum, shoes, bracelet, hairstyle, "next").
TEST_F(DressupTouchTest, ATouchOnAllSevenTargetsAtOnceFiresThemInTheHandlersOrder) {
  open_studio();
  const engine::Vec2 spot = at(hair_button).position();
  for (slot s : {toggle, dress_button, drum_button, shoes_button, braclet_button, next_button})
    at(s).setPosition(spot);
  tap_on(at(hair_button));
  harness->frames(1);
  EXPECT_EQ(lines("sfx "),
            (std::vector<std::string>{"sfx button1.mp3",                                        // toggle
                                      "sfx button1.mp3", "sfx Dresup1.mp3", "sfx Dress.mp3",    // dress
                                      "sfx button1.mp3", "sfx drumbtn.mp3",                     // drum
                                      "sfx button1.mp3", "sfx Shoes (2).mp3", "sfx Shoes.mp3",  // shoes
                                      "sfx button1.mp3", "sfx Bracletvocal.mp3", "sfx Bottoms.mp3",
                                      "sfx button1.mp3", "sfx hairstyle (1).mp3", "sfx Hairclip.mp3",
                                      "sfx button1.mp3"}));  // next
  EXPECT_EQ(running(), "viewselected1");
}

// A touch on nothing changes nothing and plays nothing, yet it is claimed: its moves come here.
TEST_F(DressupTouchTest, ATouchThatHitsNothingIsStillClaimed) {
  open_studio();
  const std::string before = harness->dump();
  harness->down(500, 700);
  harness->move(510, 700);
  harness->up(510, 700);
  harness->frames(30);
  EXPECT_EQ(events(), (std::vector<std::string>{"log setPosition(Vec2(Winsize.width/1024*510.000000,"
                                                "Winsize.height/768*700.000000))"}));
  EXPECT_EQ(harness->dump(), before);
}

// The hidden shoes and bracelet are no targets: only their buttons change them.
TEST_F(DressupTouchTest, TheHiddenPiecesAreNotTargets) {
  open_studio();
  for (slot piece : {shoes, braclet}) {
    tap_at(free_point(at(piece), {"dressshoesbtn.png", "dressbresletbtn.png", "dressbtn.png",
                                  "dresshairbtn.png", "dressdrumbtn.png", "next.png", "menu.png"}));
    harness->frames(1);
    EXPECT_FALSE(at(piece).isVisible());
  }
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{});
}

TEST_F(DressupTouchTest, NextClicksAndShowsTheActivitySelectionAtOnce) {
  open_studio();
  tap_on(at(next_button));
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_FALSE(harness->director().inTransition());
  EXPECT_EQ(running(), "viewselected1");
}

TEST_F(DressupTouchTest, TheToggleClicksAndOpensThenClosesThePopOutItems) {
  open_studio();
  engine::Node& home_item = *at(slot{menus}).children().front();
  tap_on(at(toggle));
  harness->advance(1.0f);
  EXPECT_EQ(home_item.scaleX(), 1.0f);
  tap_on(at(toggle));
  harness->advance(1.0f);
  EXPECT_EQ(home_item.scaleX(), 0.0f);
  EXPECT_EQ(lines("sfx "), (std::vector<std::string>{"sfx button1.mp3", "sfx button1.mp3"}));
}

// On a wide screen, where the grid's two scales differ, the bounce keeps the button round: up to
// 1.1 x the button scale in 0.2 s and back in 0.2 s more.
TEST_F(DressupTouchTest, TheBounceIsUniformUpToOnePointOneTimesTheButtonScaleAndBack) {
  use_size({1280, 720});
  open_studio();
  const float rest = (1.25f + 0.9375f) / 2;
  engine::Node& button = at(hair_button);
  tap_on(button);  // two frames: the bounce has taken its first step
  float peak = 0;
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(button.scaleX(), button.scaleY()) << "frame " << frame;
    peak = std::max(peak, button.scaleX());
    harness->frames(1);
  }
  EXPECT_NEAR(peak, rest * 1.1f, 1e-4);
  EXPECT_EQ(button.scaleX(), rest);
  EXPECT_EQ(button.scaleY(), rest);
  EXPECT_EQ(button.runningActionCount(), 0u);
}

// The bounce's timing, frame by frame from the touch: the peak 0.2 s after it, the rest 0.4 s after
// it, and no step outside those (one frame of slack for where in its frame the touch lands).
TEST_F(DressupTouchTest, TheBounceRisesForPointTwoSecondsAndFallsForPointTwoMore) {
  open_studio();
  const float rest = 1.0f;
  engine::Node& button = at(drum_button);
  harness->touchAt(engine::TouchPhase::Began, centre(button));  // delivered and stepped in this frame
  std::vector<float> scale = {button.scaleX()};                 // scale[f]: f frames after the touch
  for (int frame = 1; frame <= 40; ++frame) {
    harness->frames(1);
    scale.push_back(button.scaleX());
  }
  const auto peak = std::max_element(scale.begin(), scale.end());
  EXPECT_NEAR(*peak, rest * 1.1f, 1e-5);
  const long peak_frame = peak - scale.begin();
  EXPECT_GE(peak_frame, 11);
  EXPECT_LE(peak_frame, 13);
  const long rest_frame = std::find(peak, scale.end(), rest) - scale.begin();
  EXPECT_GE(rest_frame, 23);
  EXPECT_LE(rest_frame, 25);
  EXPECT_TRUE(std::is_sorted(scale.begin(), peak + 1));  // up, then down
  EXPECT_TRUE(std::is_sorted(scale.rbegin(), std::make_reverse_iterator(peak)));
  harness->touchAt(engine::TouchPhase::Ended, centre(button));
}

// Each tap starts a new bounce over the running ones; the last ends at rest.
TEST_F(DressupTouchTest, TenQuickTapsEndAtTheRestingScaleWithTenEffects) {
  use_size({1280, 720});
  open_studio();
  engine::Node& button = at(dress_button);
  for (int tap = 0; tap < 10; ++tap) tap_on(button);
  EXPECT_GT(button.runningActionCount(), 1u);
  harness->advance(1.0f);
  EXPECT_EQ(button.scaleX(), (1.25f + 0.9375f) / 2);
  EXPECT_EQ(button.scaleY(), button.scaleX());
  EXPECT_EQ(emitters().size(), 10u);
  EXPECT_EQ(count("sfx Dress.mp3"), 10u);
  EXPECT_EQ(count("sfx Dresup1.mp3"), 1u);
  EXPECT_EQ(image_at(dress), "usedress3.png");  // ten taps: once round the eight and two more
}

class SparkleTest : public DressupTest, public ::testing::WithParamInterface<wardrobe_category> {};

// Each builder's own file (the hairstyle's is not the makeup studio's), on its piece, at the uniform
// scale scale_w, at z-order 10: drawn after the pop-out menus, above everything.
TEST_P(SparkleTest, EachTapAddsOneEmitterOfItsFileOnItsPieceAboveEverything) {
  const wardrobe_category& c = GetParam();
  use_size({1280, 720});
  open_studio();
  tap_on(at(c.button));
  const auto all = emitters();
  ASSERT_EQ(all.size(), 1u);
  const engine::ParticleSystem& e = *all.front();
  EXPECT_EQ(layer()->children().back().get(), &e);
  EXPECT_EQ(e.localZOrder(), 10);
  EXPECT_EQ(e.position().x, 1280.0f / 1024 * c.sparkle_x);
  EXPECT_EQ(e.position().y, 720.0f / 768 * c.sparkle_y);
  EXPECT_EQ(e.scaleX(), 1.25f);
  EXPECT_EQ(e.scaleY(), 1.25f);

  // The files differ in these; an emitter made here from the expected file tells them apart.
  const engine::EmitterConfig want = engine::ParticleSystem::create(c.particle_file)->config();
  EXPECT_EQ(e.config().texture, want.texture);
  EXPECT_EQ(e.config().maxParticles, want.maxParticles);
  EXPECT_EQ(e.config().duration, want.duration);
  EXPECT_EQ(e.config().lifespan, want.lifespan);
  EXPECT_EQ(e.config().startSize, want.startSize);
  EXPECT_EQ(lines("missing "), std::vector<std::string>{});

  // Nothing removes it: once it has finished it stays in the scene.
  harness->advance(3.0f);
  EXPECT_TRUE(e.isFinished());
  EXPECT_EQ(emitters().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Categories, SparkleTest, ::testing::ValuesIn(wardrobe_categories()),
                         [](const auto& named) { return std::string(named.param.name); });

// The builders are public and add one emitter per call, whoever calls them.
TEST_F(DressupTouchTest, TheBuildersAddOneEmitterPerCall) {
  open_studio();
  dressup_view& s = studio();
  s.dressparticle();
  s.drumparticle();
  s.shoesparticle();
  s.bracletarticle();
  s.hairparticle();
  s.hairparticle();
  const auto all = emitters();
  ASSERT_EQ(all.size(), 6u);
  const std::vector<std::pair<float, float>> at_grid = {{245, 350}, {680, 265}, {233, 64},
                                                        {135, 407}, {229, 670}, {229, 670}};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->position().x, at_grid[i].first) << i;
    EXPECT_EQ(all[i]->position().y, at_grid[i].second) << i;
  }
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenetest::dressup
