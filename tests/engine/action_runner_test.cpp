// The action runner: where running actions live, and how they go when stopped, finished or orphaned.
#include "engine/action_runner.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// A game-made leaf that calls back into its node when it ends: what a leaf the game writes may do.
class OnEnd final : public IntervalAction {
 public:
  enum class Does { StopAll, RunAnother };
  OnEnd(float seconds, Does does) : IntervalAction(seconds), does_(does) {}

 private:
  void apply(float p) override {
    if (p < 1) return;
    if (does_ == Does::StopAll) target_->stopAllActions();
    if (does_ == Does::RunAnother) target_->runAction(MoveTo::create(1, {100, 0}));
  }
  Does does_;
};

// Runs a move on another node from its per-frame update, once.
class Kicker final : public Node {
 public:
  Kicker() { scheduleUpdate(); }
  void update(float) override {
    if (!target) return;
    if (adopt) target = addChild(std::move(adopt));  // enters the stage now
    target->runAction(MoveTo::create(1.0f / 60, {60, 0}));
    target = nullptr;
  }
  Node* target = nullptr;
  std::unique_ptr<Node> adopt;  // with an action run while off stage
};

class ActionRunnerTest : public EngineTest {
 protected:
  ActionRunner& runner() { return harness->director().actionRunner(); }
};

TEST_F(ActionRunnerTest, StoppedAndFinishedActionsLeaveNoRecordsBehind) {
  Node* a = add(Node::create());
  Node* b = add(Node::create());
  a->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, 2.0f), ScaleTo::create(1, 1.0f))));
  b->runAction(MoveTo::create(0.5f, {10, 0}));
  b->runAction(Spawn::create(RotateBy::create(1, 90), TintTo::create(1, 0, 0, 0)));
  harness->frames(1);
  EXPECT_EQ(runner().runningCount(), 3u);
  a->stopAllActions();
  EXPECT_EQ(a->runningActionCount(), 0u);
  const float scale = a->scaleX();
  harness->advance(2.0f);
  EXPECT_EQ(a->scaleX(), scale) << "a stopped action does not step again";
  EXPECT_EQ(b->position(), Vec2(10, 0));
  EXPECT_FLOAT_EQ(b->rotation(), 90);
  EXPECT_EQ(runner().runningCount(), 0u);
  EXPECT_EQ(runner().recordCount(), 0u);
}

TEST_F(ActionRunnerTest, NodesGoingAmongManyOthersLeaveTheOthersRunningInOrder) {
  // Every third node is destroyed and every third stopped, at different moments, while the rest run
  // two actions each where the newer one wins: each survivor must end on its own values.
  std::vector<Node*> nodes;
  for (int i = 0; i < 300; ++i) {
    Node* n = add(Node::create());
    n->runAction(MoveTo::create(1, {float(i), 0}));
    n->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1, {float(i), float(i)})));
    nodes.push_back(n);
  }
  harness->frames(1);
  for (int i = 0; i < 300; i += 3) layer->removeChild(nodes[static_cast<std::size_t>(i)]);
  harness->advance(0.75f);
  for (int i = 1; i < 300; i += 3) nodes[static_cast<std::size_t>(i)]->stopAllActions();
  harness->advance(1.0f);
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) continue;
    const Node& n = *nodes[static_cast<std::size_t>(i)];
    EXPECT_EQ(n.runningActionCount(), 0u) << i;
    if (i % 3 == 2) EXPECT_EQ(n.position(), Vec2(float(i), float(i))) << i;
  }
  EXPECT_EQ(runner().runningCount(), 0u);
}

TEST_F(ActionRunnerTest, ALeafMayStopOrStartActionsOnItsNodeWhileTheFrameSteps) {
  Node* stopper = add(Node::create());
  stopper->runAction(Sequence::create(DelayTime::create(0.5f),
                                      std::make_unique<OnEnd>(0, OnEnd::Does::StopAll),
                                      MoveTo::create(1, {50, 50})));
  stopper->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  Node* starter = add(Node::create());
  starter->runAction(std::make_unique<OnEnd>(0.5f, OnEnd::Does::RunAnother));
  harness->frames(1);
  harness->advance(0.5f);
  EXPECT_EQ(stopper->runningActionCount(), 0u);
  EXPECT_EQ(starter->runningActionCount(), 1u) << "the one it ran waits for the next frame";
  EXPECT_EQ(starter->position(), Vec2(0, 0));
  const float turned = stopper->rotation();
  harness->frames(1);  // the new move begins
  harness->advance(1.0f);
  EXPECT_EQ(stopper->position(), Vec2(0, 0)) << "the parts after the stop never ran";
  EXPECT_EQ(stopper->rotation(), turned);
  EXPECT_EQ(starter->position(), Vec2(100, 0));
  EXPECT_EQ(runner().runningCount(), 0u);
}

TEST_F(ActionRunnerTest, ANodeThatOutlivesItsDirectorForgetsItsActions) {
  auto loose = Node::create();
  loose->runAction(MoveTo::create(1, {1, 1}));
  EXPECT_EQ(loose->runningActionCount(), 1u);
  harness.reset();
  EXPECT_EQ(loose->runningActionCount(), 0u);
  loose->stopAllActions();  // nothing left to reach
  EXPECT_EQ(loose->runAction(MoveTo::create(1, {2, 2})), nullptr) << "no director: nothing runs it";
  EXPECT_EQ(loose->runningActionCount(), 0u);
}

TEST_F(ActionRunnerTest, AnActionOnANodeThatLeavesTheStagePausesUntilItReturns) {
  auto owned = Node::create();
  Node* n = add(std::move(owned));
  n->runAction(MoveTo::create(1, {100, 0}));
  harness->frames(1);
  harness->advance(0.5f);
  // Taken off stage by hand (the game never does), then put back.
  n->onExit();
  harness->advance(5.0f);
  EXPECT_NEAR(n->position().x, 50, 1e-3);
  n->onEnter();
  harness->advance(0.5f);
  EXPECT_EQ(n->position(), Vec2(100, 0));
}

TEST_F(ActionRunnerTest, AnActionRunFromAnUpdateBeginsWhenTheWalkReachesItsNode) {
  // Actions are stepped before the nodes' updates; one run from an update begins that frame if the
  // update walk has yet to reach its node, and next frame if the walk has passed it.
  struct Case {
    const char* what;
    bool before;  // the node comes before the kicker in the walk
    bool offStage;
    std::size_t runningAfterOneFrame;
  } cases[] = {
      {"a later sibling", false, false, 1},
      {"an earlier sibling", true, false, 1},
      {"a child entering the stage in the update, with a move run before", false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* earlier = add(Node::create());
    auto* kicker = add(std::make_unique<Kicker>());
    Node* later = add(Node::create());
    harness->frames(1);
    Node* target = c.before ? earlier : later;
    if (c.offStage) {
      kicker->adopt = Node::create();
      kicker->adopt->runAction(ScaleTo::create(1.0f / 60, 2.0f));
      target = kicker->adopt.get();
    }
    kicker->target = target;
    harness->frames(1);
    EXPECT_EQ(target->runningActionCount(), c.runningAfterOneFrame);
    harness->frames(1);
    // Begun in the kicking frame, a one-frame move has ended on the next; begun a frame later, it
    // is only at its start.
    const bool begunAtOnce = !c.before;
    EXPECT_EQ(target->position().x, begunAtOnce ? 60 : 0);
    EXPECT_EQ(target->runningActionCount(), begunAtOnce ? 0u : 1u);
    if (c.offStage) EXPECT_EQ(target->scaleX(), 2.0f);
    harness->frames(1);
    EXPECT_EQ(target->position().x, 60);
    EXPECT_EQ(target->runningActionCount(), 0u);
    layer->removeChild(earlier);
    layer->removeChild(kicker);
    layer->removeChild(later);
  }
}

}  // namespace
}  // namespace enginetest
