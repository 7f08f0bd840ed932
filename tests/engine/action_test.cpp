// Actions: timing and end states of the leaves and the composites.
#include "engine/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Runs actions on nodes of a live scene and checks the state they leave after simulated time. A
// test attaches an action, calls frames(1) so that it takes its first step, then moves time with
// advance(), which runs many short frames, or with tick(), which takes one long step. Values
// caught midway show where an action started from, and runningActionCount() shows whether a
// finished action has left its node.
class ActionTest : public EngineTest {
 protected:
  // Adds the node on first use and returns the same one afterwards. The layer owns it; node_ only
  // borrows it.
  Node* node() {
    if (!node_) node_ = add(Node::create());
    return node_;
  }
  Node* node_ = nullptr;
};

TEST_F(ActionTest, SequenceOfScaleTosStartsEachFromThePreviousEnd) {
  node()->runAction(Sequence::create(ScaleTo::create(1, 2.0f), ScaleTo::create(1, 0.5f)));
  harness->frames(1);  // the first step takes no time
  EXPECT_FLOAT_EQ(node()->scaleX(), 1.0f);
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(node()->scaleX(), 2.0f);
  harness->advance(0.5f);
  // Half of the way from 2 to 0.5. Had the second scale taken its start when the sequence was
  // created, it would run from 1 and stand at 0.75 here.
  EXPECT_NEAR(node()->scaleX(), 1.25f, 1e-4);
  harness->advance(0.5f);
  EXPECT_FLOAT_EQ(node()->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node()->scaleY(), 0.5f);
  EXPECT_EQ(node()->runningActionCount(), 0u);
}

TEST_F(ActionTest, SpawnLastsAsItsLongestPartAndEachPartEndsOnItsValue) {
  node()->runAction(Spawn::create(MoveTo::create(1, {100, 0}), RotateBy::create(2, 360)));
  harness->frames(1);
  harness->advance(1.5f);
  EXPECT_EQ(node()->position(), Vec2(100, 0));
  // The rotation is three quarters through its 2 s, so 270 degrees. The move ended at 1 s, yet the
  // spawn still counts as one running action.
  EXPECT_NEAR(node()->rotation(), 270, 1e-2);
  EXPECT_EQ(node()->runningActionCount(), 1u);
  harness->advance(0.5f);
  EXPECT_FLOAT_EQ(node()->rotation(), 360);
  EXPECT_EQ(node()->runningActionCount(), 0u);
}

TEST_F(ActionTest, OverlappingRotationsAddUpToWholeTurns) {
  node()->runAction(RotateBy::create(1, 360));
  harness->frames(2);
  node()->runAction(RotateBy::create(1, 360));
  harness->advance(0.5f);
  // Each turn has to add its share to the current angle. If each wrote its own start plus its
  // progress, the later writer would erase the other's work and the sum would stay below two
  // turns.
  EXPECT_GT(node()->rotation(), 360) << "both turns advance at once";
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(node()->rotation(), 720);
  // A turn the game sets meanwhile is kept too.
  node()->runAction(RotateBy::create(1, 90));
  harness->advance(0.5f);
  node()->setRotation(node()->rotation() + 10);
  harness->advance(1.0f);
  // 720 + 90 + 10. A turn that remembered its start angle would drop the outside change and end on
  // 810.
  EXPECT_FLOAT_EQ(node()->rotation(), 820);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPhaseAfterManyLoops) {
  // The repeat never finishes by itself, so the node keeps it and the pointer stays usable to the
  // end of the test.
  auto* pulse = static_cast<RepeatForever*>(node()->runAction(
      RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)))));
  harness->frames(1);
  harness->advance(1000.0f);  // 60,000 frames of float 1/60
  // One loop lasts 0.5 + 0.5 = 1 s. Time left over at the end of a part must pass to the next one,
  // or each loop would lose a little and the count would fall behind.
  EXPECT_EQ(pulse->loops(), 1000u);
  EXPECT_NEAR(node()->scaleX(), 1.0f, 1e-4);
  harness->advance(0.5f);
  EXPECT_NEAR(node()->scaleX(), 1.1f, 1e-4);
  harness->advance(0.25f);
  // Midway down from 1.1 to 1.0. The scale changes by 0.2 per second, so even one lost frame would
  // shift it by about 0.0033, more than the tolerance.
  EXPECT_NEAR(node()->scaleX(), 1.05f, 1e-3);
  EXPECT_EQ(node()->runningActionCount(), 1u);
}

TEST_F(ActionTest, MoveStartsFromWhereTheNodeIsWhenTheMoveBegins) {
  node()->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(1, {100, 0})));
  harness->frames(1);
  harness->advance(0.5f);
  node()->setPosition(50, 0);  // moved by someone else during the delay
  harness->advance(1.0f);
  // 1.5 s in, the move is half done: 50 + (100 - 50) / 2 = 75. A start taken before the delay
  // would give 50.
  EXPECT_NEAR(node()->position().x, 75, 1e-3);
  harness->advance(0.5f);
  EXPECT_EQ(node()->position(), Vec2(100, 0));
}

TEST_F(ActionTest, ZeroDurationsCompleteOnTheirFirstStep) {
  node()->runAction(MoveTo::create(0, {10, 20}));
  node()->runAction(Sequence::create(ScaleTo::create(0, 3.0f), RotateBy::create(0, 45)));
  // One step must be enough, although it carries no time. Elapsed time over duration would be 0 /
  // 0 here, so a zero length has to count as complete. The sequence also has to finish both of its
  // parts within this step.
  harness->frames(1);
  EXPECT_EQ(node()->position(), Vec2(10, 20));
  EXPECT_FLOAT_EQ(node()->scaleX(), 3.0f);
  EXPECT_FLOAT_EQ(node()->rotation(), 45);
  EXPECT_EQ(node()->runningActionCount(), 0u);
}

TEST_F(ActionTest, AMoveFromFarAwayEndsExactlyOnItsTarget) {
  // Floats step by 32 around 286,000,000: start + (target - start) lands beside the target.
  for (float duration : {0.0f, 0.2f}) {
    node()->setPosition(286000000.0f, 246);
    // The difference, -286002100, rounds to -286002112, so adding it to the start gives -2112. The
    // last step therefore has to set the target itself. Duration 0 takes that path at once, 0.2
    // after some interpolated steps.
    node()->runAction(MoveTo::create(duration, {-2100, 552}));
    harness->frames(1);
    harness->advance(duration);
    EXPECT_EQ(node()->position(), Vec2(-2100, 552)) << duration;
  }
}

TEST_F(ActionTest, ActionsRunOffStageWaitUntilTheNodeEnters) {
  auto n = Node::create();
  n->runAction(MoveTo::create(1, {100, 100}));
  harness->advance(2.0f);
  // Two seconds would have finished the 1 s move, but a node outside a running scene gets no
  // action time.
  EXPECT_EQ(n->position(), Vec2(0, 0));
  Node* on = add(std::move(n));
  harness->frames(1);
  harness->advance(0.5f);
  // Half way after 0.5 s: the wait off stage was not counted.
  EXPECT_NEAR(on->position().x, 50, 1e-3);
}

TEST_F(ActionTest, TintsInterpolateAndClampEachComponent) {
  struct Case {
    Color3B from;
    int dr, dg, db;
    Color3B expected;
  } cases[] = {
      {{200, 100, 50}, 100, -300, 0, {255, 0, 50}},
      {{0, 0, 0}, -10, 10, 255, {0, 10, 255}},
      {{10, 20, 30}, 5, 5, 5, {15, 25, 35}},
  };
  // A fresh node per case keeps one tint from building on another. In the first case 200 + 100 =
  // 300 is held at 255 and 100 - 300 = -200 at 0; neither may wrap round.
  for (const Case& c : cases) {
    Node* n = add(Node::create());
    n->setColor(c.from);
    n->runAction(TintBy::create(0.5f, c.dr, c.dg, c.db));
    harness->frames(1);
    harness->advance(0.5f);
    EXPECT_EQ(n->color(), c.expected);
  }
  Node* n = add(Node::create());
  n->setColor({0, 0, 0});
  n->runAction(TintTo::create(1, 200, 100, 50));
  harness->frames(1);
  harness->advance(0.5f);
  EXPECT_EQ(n->color(), Color3B(100, 50, 25));
}

// Each channel of a tint is mixed on its own, on every frame of the way, and rounds to the nearest
// byte: the channels of one node and of one tint must not mix up, whatever their order or sizes.
TEST_F(ActionTest, ATintToMixesEachChannelOnItsOwnOnEveryFrame) {
  const Color3B pairs[][2] = {
      {{0, 0, 0}, {255, 255, 255}}, {{255, 255, 255}, {0, 0, 0}},     {{0, 128, 255}, {255, 127, 0}},
      {{1, 2, 3}, {254, 0, 130}},   {{200, 100, 50}, {200, 101, 49}}, {{17, 255, 0}, {16, 0, 255}},
  };
  std::vector<Node*> nodes;
  for (const auto& pair : pairs) {
    Node* n = add(Node::create());
    n->setColor(pair[0]);
    n->runAction(TintTo::create(1, pair[1].r, pair[1].g, pair[1].b));
    nodes.push_back(n);
  }
  harness->frames(1);  // begun: the first step takes no time
  const auto mix = [](std::uint8_t a, std::uint8_t b, float p) {
    return static_cast<std::uint8_t>(a + (b - a) * p + 0.5f);
  };
  double elapsed = 0;
  for (int frame = 1; frame < 60; ++frame) {
    harness->frames(1);
    elapsed += static_cast<double>(1.0f / 60);
    const auto p = static_cast<float>(elapsed);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const Color3B from = pairs[i][0], to = pairs[i][1];
      EXPECT_EQ(nodes[i]->color(), Color3B(mix(from.r, to.r, p), mix(from.g, to.g, p), mix(from.b, to.b, p)))
          << "pair " << i << ", frame " << frame;
    }
  }
}

// Frame by frame through parts and loops that end between frames, against the time model worked
// out here in the same arithmetic: a part that ends leaves its end value, the next begins from it
// and takes the time left, and a loop's end carries its rest into the next loop.
TEST_F(ActionTest, PartsAndLoopsEndingBetweenFramesHandOnTheirTime) {
  auto* loop = static_cast<RepeatForever*>(node()->runAction(RepeatForever::create(Sequence::create(
      MoveTo::create(0.25f, {60, 0}), MoveTo::create(0.5f, {0, 30}), MoveTo::create(0.1f, {9, 9})))));
  harness->frames(1);  // begun: the first step takes no time
  constexpr double kEpsilon = FiniteAction::kEpsilon;
  const double starts[] = {0, 0.25, 0.75}, lengths[] = {0.25f, 0.5f, 0.1f};
  const Vec2 ends[] = {{60, 0}, {0, 30}, {9, 9}};
  const double period = static_cast<float>(0.25 + 0.5 + 0.1);
  const auto lerp = [](float a, float b, float p) { return p >= 1 ? b : a + (b - a) * p; };
  double elapsed = 0;
  std::uint64_t loops = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    harness->frames(1);
    elapsed += static_cast<double>(1.0f / 60);
    if (elapsed >= period - kEpsilon) {
      elapsed = std::max(0.0, elapsed - period);
      ++loops;
    }
    std::size_t part = 0;
    while (part < 2 && elapsed - starts[part] >= lengths[part] - kEpsilon) ++part;
    const Vec2 from = part > 0 ? ends[part - 1] : loops > 0 ? ends[2] : Vec2{0, 0};
    const auto p = static_cast<float>(std::max(elapsed - starts[part], 0.0) / lengths[part]);
    EXPECT_EQ(node()->position(), Vec2(lerp(from.x, ends[part].x, p), lerp(from.y, ends[part].y, p)))
        << "frame " << frame;
  }
  EXPECT_EQ(loop->loops(), loops);
  EXPECT_EQ(loops, 3u);
}

TEST_F(ActionTest, SeveralActionsRunAtOnceOnOneNode) {
  node()->runAction(MoveTo::create(1, {60, 0}));
  node()->runAction(ScaleBy::create(1, 3.0f));
  node()->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  harness->frames(1);
  harness->advance(1.0f);
  EXPECT_EQ(node()->position(), Vec2(60, 0));
  EXPECT_FLOAT_EQ(node()->scaleX(), 3.0f);
  EXPECT_NEAR(node()->rotation(), 90, 1e-3);
  // The move and the scale are done and gone; the endless rotation remains.
  EXPECT_EQ(node()->runningActionCount(), 1u);
}

TEST_F(ActionTest, ASpawnBeginsAllItsPartsBeforeAdvancingAny) {
  // The spawn begins 0.5 s into one long step; both scale-tos start from 1, so the later one, at
  // half way, leaves 2 (had it begun after the first part moved, it would start from 1.5: 2.25).
  node()->runAction(Sequence::create(DelayTime::create(0.1f),
                                     Spawn::create(ScaleTo::create(1, 2.0f), ScaleTo::create(1, 3.0f))));
  harness->frames(1);
  // A single tick keeps the 0.5 s in one piece. With short frames the parts would start almost
  // level and a wrong order of beginning would hardly show.
  harness->director().tick(0.6f);
  EXPECT_NEAR(node()->scaleX(), 2.0f, 1e-4);
}

TEST_F(ActionTest, OneLongStepEndsSeveralPartsInOrderAndCarriesTheRest) {
  node()->runAction(Sequence::create(
      MoveTo::create(0.1f, {10, 0}), MoveTo::create(0.1f, {10, 20}),
      Spawn::create(ScaleTo::create(1, 2.0f),
                    Sequence::create(DelayTime::create(0.02f), RotateBy::create(0.1f, 90)))));
  harness->frames(1);
  harness->director().tick(0.25f);
  // The two moves use up 0.2 s of the 0.25 s, and the remaining 0.05 s goes to the spawn, which
  // puts the scale at 1.05.
  EXPECT_EQ(node()->position(), Vec2(10, 20));
  EXPECT_NEAR(node()->scaleX(), 1.05f, 1e-4);
  EXPECT_NEAR(node()->rotation(), 27, 1e-2);  // 0.03 s into its 0.1 s
  // Nested parts are not counted: the outer sequence is the one running action.
  EXPECT_EQ(node()->runningActionCount(), 1u);
  harness->director().tick(1.0f);
  EXPECT_FLOAT_EQ(node()->scaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node()->rotation(), 90);
  EXPECT_EQ(node()->runningActionCount(), 0u);
}

TEST_F(ActionTest, ARepeatRestartsItsPartsFromWhereTheLastLoopLeftThem) {
  // A scale-by compounds over loops; a loop of no length completes once per frame.
  auto* grow =
      static_cast<RepeatForever*>(node()->runAction(RepeatForever::create(ScaleBy::create(1, 2.0f))));
  Node* other = add(Node::create());
  auto* instant = static_cast<RepeatForever*>(other->runAction(
      RepeatForever::create(Sequence::create(MoveTo::create(0, {5, 5}), DelayTime::create(0)))));
  harness->frames(1);
  harness->advance(3.0f);
  EXPECT_EQ(grow->loops(), 3u);
  // Each loop doubles the scale the last one left: 2, 4, 8.
  EXPECT_NEAR(node()->scaleX(), 8.0f, 1e-3);
  // A loop without length uses up no time, so repeating until the step is spent would never end.
  // One loop per frame bounds it.
  EXPECT_EQ(instant->loops(), 181u);  // the first frame and 180 more
  EXPECT_EQ(other->position(), Vec2(5, 5));
}

}  // namespace
}  // namespace enginetest
