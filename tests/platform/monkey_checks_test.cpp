// The monkey's invariants: each holds on a sound scene and each fails when its fault is planted.
#include "platform/desktop/monkey_checks.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/testing/harness.h"
#include "engine/touch.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Plants one fault at a time in a small running scene and compares the text that check() returns,
// where an empty string means all is well. The fixture puts three nodes on stage, and MonkeyChecks
// takes the nodes alive outside the stage at its construction as its baseline, so whether a node
// is made before or after the checks decides the outcome. Ticker supplies a method that a timer
// can be scheduled on.
class Ticker : public engine::Node {
 public:
  void tick(float) { ++ticks; }
  int ticks = 0;
};

class MonkeyChecksTest : public ::testing::Test {
 protected:
  // Scene, layer and sprite are the 3 nodes that the expected messages speak of; adding a node
  // here changes those texts.
  void SetUp() override {
    auto scene = engine::Scene::create();
    layer_ = scene->addChild(std::make_unique<engine::Layer>());
    layer_->addChild(engine::Sprite::create("a.png"));
    harness_.run(std::move(scene));
    harness_.frames(1);
  }
  void listenOn(engine::Node* node) {
    harness_.director().eventDispatcher().addListener(engine::TouchListener::create(), node);
  }

  // Declared before the harness, which takes its path, so the directory is made first and removed
  // last.
  testing::TempDir dir_;
  engine::testing::Harness harness_{{1024, 768}, dir_.path()};
  // Not owned: the scene holds the layer, so the pointer must not be used once that scene has been
  // replaced.
  engine::Node* layer_ = nullptr;
};

TEST_F(MonkeyChecksTest, ASoundSceneWithListenersAndTimersPasses) {
  MonkeyChecks checks(harness_.director(), {});
  listenOn(layer_);
  layer_->addChild(std::make_unique<Ticker>())->schedule(&Ticker::tick, 1.0f);
  EXPECT_EQ(checks.check(), "");
  // A replacement through a fade: both scenes are on stage meanwhile, the old one's nodes go after.
  auto next = engine::Scene::create();
  next->addChild(engine::Sprite::create("b.png"));
  harness_.director().replaceScene(std::move(next), 1.0f);
  // The fade lasts one second, and the 90 frames run past its end, so the checks see both the
  // overlap and the old scene's removal. With the check before the replacement that makes 91.
  for (int i = 0; i < 90; ++i) {
    harness_.frames(1);
    ASSERT_EQ(checks.check(), "") << "frame " << i;
  }
  EXPECT_FALSE(harness_.director().inTransition());
  EXPECT_EQ(checks.checks(), 91);
}

TEST_F(MonkeyChecksTest, ANodeKeptAliveOutsideTheSceneFails) {
  MonkeyChecks checks(harness_.director(), {});
  // Made after the checks, so it is not in the baseline: 3 on stage and this one make 4 alive.
  auto kept = engine::Sprite::create("kept.png");  // as a scene member owning a node would
  EXPECT_EQ(checks.check(), "4 nodes alive, but the scenes on stage hold 3");
  kept.reset();
  EXPECT_EQ(checks.check(), "");
}

TEST_F(MonkeyChecksTest, NodesAliveBeforeTheChecksStartAreTheBaseline) {
  auto kept = engine::Sprite::create("kept.png");
  MonkeyChecks checks(harness_.director(), {});
  EXPECT_EQ(checks.check(), "");
  // 3 on stage, 1 in the baseline and this one make 5; only the last is a fault.
  auto more = engine::Node::create();
  EXPECT_EQ(checks.check(),
            "5 nodes alive, but the scenes on stage hold 3 (and 1 lived outside them at the start)");
}

TEST_F(MonkeyChecksTest, AListenerOrTimerOfANodeOffStageFails) {
  // Alive before the checks start, so that the count holds and only the listener or timer is wrong.
  Ticker loose;
  MonkeyChecks checks(harness_.director(), {});
  listenOn(&loose);
  EXPECT_EQ(checks.check(), "a touch listener belongs to a node that is not on stage");
  // The listener has to go first, so that the next failure can come only from the timer.
  harness_.director().eventDispatcher().removeListenersFor(&loose);
  EXPECT_EQ(checks.check(), "");
  loose.schedule(&Ticker::tick, 1.0f);
  EXPECT_EQ(checks.check(), "a timer belongs to a node that is not on stage");
}

TEST_F(MonkeyChecksTest, TheGameSaysWhatIsOutOfRangeAndNamesItsStates) {
  int music = 0;
  GameChecks game;
  // Captures music by reference, so setting it to 2 further down reaches the checks although they
  // were built earlier. An empty string means the state is in range.
  game.stateError = [&](engine::Director&) {
    return music > 1 ? "MUSIC is " + std::to_string(music) : std::string();
  };
  // Names the state after the number of children, so swapping scenes is enough to move between
  // states.
  game.states = [](const engine::Node& scene, std::set<std::string>& reached) {
    reached.insert(std::string("children-") + std::to_string(scene.children().size()));
  };
  MonkeyChecks checks(harness_.director(), game);
  EXPECT_EQ(checks.check(), "");
  EXPECT_EQ(checks.check(), "");
  EXPECT_EQ(checks.reached(), (std::map<std::string, long long>{{"children-1", 1}}))
      << "entered once, still there";
  harness_.run(engine::Scene::create());  // no children: another state, and back again
  EXPECT_EQ(checks.check(), "");
  auto again = engine::Scene::create();
  again->addChild(engine::Node::create());
  harness_.run(std::move(again));
  EXPECT_EQ(checks.check(), "");
  // A state counts when it is entered, not at each check: children-1 was seen by three checks but
  // entered twice.
  EXPECT_EQ(checks.reached(), (std::map<std::string, long long>{{"children-0", 1}, {"children-1", 2}}));
  music = 2;
  EXPECT_EQ(checks.check(), "MUSIC is 2");
}

}  // namespace
}  // namespace platform
