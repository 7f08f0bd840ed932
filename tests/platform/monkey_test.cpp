// The monkey: reproducible from its seed, aimed at what the screen shows, several fingers at once,
// and every finger it puts down it lifts.
#include "platform/desktop/monkey.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/testing/harness.h"
#include "probe/probe_assets.h"
#include "temp_dir.h"

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;

// Feeds a fixed scene to the monkey and inspects the commands it returns, without playing them.
// The scene mixes pictures worth aiming at with a background and buttons that are hidden, parked
// far away or partly off screen. The tests look at the chosen targets first, then at long runs of
// gestures, whose counts are compared with loose lower bounds because the gestures are random but
// fixed by the seed. The scene is passed to the monkey directly and never run by the harness.
class MonkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(probe::writePng(dir_.file("bg.png"), 1024, 768, 0x202020ffu));
    ASSERT_TRUE(probe::writePng(dir_.file("button.png"), 120, 80, 0x3060e0ffu));
    // Built here and not in a member initializer, so that the pictures are on disk before the
    // harness and the sprites exist.
    harness_ = std::make_unique<engine::testing::Harness>(engine::Size{1024, 768}, dir_.path());
    scene_ = engine::Scene::create();
    scene_->addChild(engine::Sprite::create("bg.png"))->setPosition(512, 384);
    // The order of the children matters: their indices appear in the expected keys, this button
    // being /1 and the scaled node below /5.
    scene_->addChild(engine::Sprite::create("button.png"))->setPosition(300, 200);
    scene_->addChild(engine::Sprite::create("button.png"))->setVisible(false);
    scene_->addChild(engine::Sprite::create("button.png"))->setPosition(1e11f, 200);  // parked
    auto hidden = engine::Node::create();
    hidden->setVisible(false);
    hidden->addChild(engine::Sprite::create("button.png"))->setPosition(700, 500);
    scene_->addChild(std::move(hidden));
    auto scaled = engine::Node::create();
    scaled->setPosition(1000, 700);
    scaled->setScale(2);
    scaled->addChild(engine::Sprite::create("button.png"));  // half off screen
    scene_->addChild(std::move(scaled));
  }

  // Each call starts a new Monkey, so the result depends on the seed and the scene, not on earlier
  // calls.
  std::vector<std::vector<ScriptCommand>> gestures(std::uint32_t seed, int n) {
    Monkey m(seed, grid_);
    std::vector<std::vector<ScriptCommand>> out;
    for (int i = 0; i < n; ++i) out.push_back(m.nextGesture(scene_.get()));
    return out;
  }

  testing::TempDir dir_;
  std::unique_ptr<engine::testing::Harness> harness_;
  // Declared after the harness, so the scene is destroyed while the harness still exists.
  std::unique_ptr<engine::Scene> scene_;
  GridMapping grid_{{1024, 768}};
};

TEST_F(MonkeyTest, AimsAtVisiblePicturesOnScreenButNotTheBackground) {
  const auto aims = Monkey(1, grid_).targets(scene_.get()).pictures;
  ASSERT_EQ(aims.size(), 2u);
  // The button is centred on (300, 200), so its 120 x 80 box starts at (240, 160).
  EXPECT_EQ(aims[0].box.origin, engine::Vec2(240, 160));
  EXPECT_EQ(aims[0].box.size, engine::Size(120, 80));
  EXPECT_EQ(aims[0].key, "/1:button.png");
  // The scaled button spans 880..1120 x 620..780; only its part on screen is aimed at.
  EXPECT_EQ(aims[1].box.origin, engine::Vec2(880, 620));
  // Cut at the screen's edges: 1024 - 880 is 144 and 768 - 620 is 148.
  EXPECT_EQ(aims[1].box.size, engine::Size(144, 148));
  EXPECT_EQ(aims[1].key, "/5/0:button.png");
  EXPECT_TRUE(Monkey(1, grid_).targets(nullptr).pictures.empty());
  EXPECT_TRUE(Monkey(1, grid_).targets(scene_.get()).scrollViews.empty());
}

TEST_F(MonkeyTest, TheSameSeedGivesTheSameGestures) {
  EXPECT_EQ(gestures(42, 300), gestures(42, 300));
  EXPECT_NE(gestures(42, 300), gestures(43, 300));
}

TEST_F(MonkeyTest, EveryFingerDownIsLiftedWithinItsGestureButTheHeldOneLater) {
  Monkey m(7, grid_);
  // Kept across gestures, since the held finger may go down in one and up in a later one. A finger
  // not seen before starts as false.
  std::map<int, bool> down;
  int holds = 0, heldAcross = 0;
  auto play = [&](const std::vector<ScriptCommand>& g) {
    bool away = false;
    for (const ScriptCommand& c : g) {
      if (c.kind == Kind::Down) {
        EXPECT_FALSE(down[c.finger]) << "finger " << c.finger << " put down twice";
        down[c.finger] = true;
        // Adds 1 when the finger put down is the held one.
        holds += c.finger == Monkey::kHeldFinger;
      }
      if (c.kind == Kind::Move) EXPECT_TRUE(down[c.finger]);
      if (c.kind == Kind::Up) {
        EXPECT_TRUE(down[c.finger]);
        down[c.finger] = false;
      }
      if (c.kind == Kind::Background) away = true;
      if (c.kind == Kind::Foreground) away = false;
    }
    for (const auto& [finger, isDown] : down)
      if (finger != Monkey::kHeldFinger) EXPECT_FALSE(isDown) << "finger " << finger << " left down";
    // Counts the gestures that end with the held finger down, so one long hold adds many.
    heldAcross += down[Monkey::kHeldFinger];
    EXPECT_FALSE(away) << "a trip to the background comes back";
  };
  for (int i = 0; i < 1000; ++i) play(m.nextGesture(scene_.get()));
  play(m.finish());
  EXPECT_FALSE(down[Monkey::kHeldFinger]) << "the end of a run lifts the held finger";
  EXPECT_GT(holds, 5);
  EXPECT_GT(heldAcross, 50) << "the held finger stays down while other gestures go on";
  // The first finish() lifted what was down, so a second has nothing left to send.
  EXPECT_TRUE(m.finish().empty());
}

TEST_F(MonkeyTest, UsesSeveralFingersDragsPausesAndLifecycle) {
  int most = 0, moves = 0, waits = 0, trips = 0, onButton = 0, taps = 0;
  for (const auto& g : gestures(11, 1000)) {
    // Starts at 0 for each gesture, so a finger held from an earlier one is left out, and lifting
    // it takes the count below 0. The peak can therefore be too low but not too high.
    int downNow = 0;
    for (const ScriptCommand& c : g) {
      downNow += c.kind == Kind::Down;
      downNow -= c.kind == Kind::Up;
      most = std::max(most, downNow);
      moves += c.kind == Kind::Move;
      waits += c.kind == Kind::Wait;
      trips += c.kind == Kind::Background;
      if (c.kind == Kind::Down) {
        ++taps;
        // Commands carry grid points, so they are mapped back to the scene before being compared
        // with the button's box.
        const engine::Vec2 p = grid_.toScene(c.point);
        onButton += engine::Rect(240, 160, 120, 80).containsPoint(p);
        EXPECT_TRUE(engine::Rect(0, 0, 1024, 768).containsPoint(p)) << p.x << "," << p.y;
      }
    }
  }
  EXPECT_GE(most, 3) << "several fingers at once";
  EXPECT_GT(moves, 100);
  EXPECT_GT(waits, 100);
  EXPECT_GT(trips, 3);
  // The button is 1.2 % of the screen; aiming puts far more taps on it than chance would.
  EXPECT_GT(onButton, taps / 5);
}

}  // namespace
}  // namespace platform
