// A node's director: the one it was made for, or the one of the tree it joined. Timers, listeners and
// actions go there and go with the node, also when it was made before its scene ran, when it outlives
// its director, and when directors come one after another or side by side.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/action.h"
#include "engine/touch.h"
#include "engine/touchable_node.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

using Harness = engine::testing::Harness;

class Ticker : public Node {
 public:
  void tick(float) { ++ticks; }
  int ticks = 0;
};

// A screen that lays itself out as the game's do: at its making, before any scene runs it, it
// schedules a timer of its own and gives a child a listener.
class Screen : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    schedule(&Screen::tick, 0.5f);
    Node* pad = addChild(Node::create());
    auto l = TouchListener::create();
    l->onTouchBegan = [this](Touch&, TouchEvent&) {
      ++touches;
      return true;
    };
    director()->eventDispatcher().addListener(std::move(l), pad);
    return true;
  }
  void tick(float) { ++ticks; }
  int ticks = 0;
  int touches = 0;
};

std::unique_ptr<Scene> sceneOf(std::unique_ptr<Node> layer) {
  auto scene = Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<Screen> makeScreen() {
  auto screen = std::make_unique<Screen>();
  EXPECT_TRUE(screen->init());
  return screen;
}

// Claims every touch while on stage, through the listener every touchable node registers.
class Pad final : public TouchableNode {
 public:
  Pad() : TouchableNode(true) {}
  int began = 0;

 private:
  bool touchBegan(Touch&) override {
    ++began;
    return true;
  }
};

class NodeDirectorTest : public ::testing::Test {
 protected:
  TempAssets assets;
};

TEST_F(NodeDirectorTest, WhatAScreenSchedulesAtItsMakingRunsOnStageAndGoesWithIt) {
  Harness h({1024, 768}, assets.dir());
  Director& d = h.director();
  auto screen = makeScreen();
  Screen* raw = screen.get();
  EXPECT_EQ(raw->director(), &d);
  EXPECT_EQ(d.scheduler().timerCount(), 1u) << "scheduled before any scene runs it";
  EXPECT_EQ(d.eventDispatcher().listenerCount(), 1u);
  h.run(sceneOf(std::move(screen)));
  h.advance(1.0f);
  EXPECT_EQ(raw->ticks, 2);
  h.tap(10, 10);
  EXPECT_EQ(raw->touches, 1);
  h.run(Scene::create());
  EXPECT_EQ(d.scheduler().timerCount(), 0u) << "the timer outlived its screen";
  EXPECT_EQ(d.eventDispatcher().listenerCount(), 0u) << "the listener outlived its screen's child";

  // A screen made and dropped unshown (its scene could not be made) takes them along too.
  makeScreen().reset();
  EXPECT_EQ(d.scheduler().timerCount(), 0u);
  EXPECT_EQ(d.eventDispatcher().listenerCount(), 0u);
}

TEST_F(NodeDirectorTest, ANodeThatOutlivesItsDirectorReachesNothing) {
  std::optional<Harness> h(std::in_place, Size{1024, 768}, assets.dir());
  auto ticker = std::make_unique<Ticker>();
  ticker->schedule(&Ticker::tick, 0.1f);
  ticker->runAction(MoveTo::create(1, {10, 10}));
  auto screen = makeScreen();  // a timer, and a child with a listener
  auto stage = sceneOf(std::make_unique<Pad>());
  h->run(sceneOf(std::make_unique<Pad>()));
  h->frames(1);
  h.reset();
  EXPECT_EQ(ticker->director(), nullptr);
  EXPECT_EQ(stage->director(), nullptr);
  EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
  EXPECT_EQ(ticker->runningActionCount(), 0u);
  ticker->schedule(&Ticker::tick, 0.1f);  // nothing to schedule it on
  EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
  EXPECT_EQ(ticker->runAction(MoveTo::create(1, {20, 20})), nullptr);
  stage->onEnter();  // the pad finds no dispatcher to listen on
  stage->onExit();
  // Each goes now, long after its director: under AddressSanitizer a reach into the director
  // that is gone fails here.
  ticker.reset();
  screen.reset();
  stage.reset();
}

TEST_F(NodeDirectorTest, OfTwoDirectorsOneAfterAnotherANodeKnowsOnlyItsOwn) {
  std::optional<Harness> first(std::in_place, Size{1024, 768}, assets.dir());
  auto old = std::make_unique<Ticker>();
  first.reset();
  Harness second({1024, 768}, assets.dir());
  EXPECT_EQ(old->director(), nullptr) << "the first director's node took the second";
  old->schedule(&Ticker::tick, 0.5f);
  EXPECT_EQ(old->runAction(MoveTo::create(1, {10, 10})), nullptr);
  EXPECT_EQ(second.director().scheduler().timerCount(), 0u);

  auto screen = makeScreen();
  Screen* raw = screen.get();
  EXPECT_EQ(raw->director(), &second.director());
  second.run(sceneOf(std::move(screen)));
  // The old node joins the tree it is added to, and its director with it.
  Ticker* joined = raw->addChild(std::move(old));
  EXPECT_EQ(joined->director(), &second.director());
  joined->schedule(&Ticker::tick, 0.5f);
  second.advance(1.0f);
  EXPECT_EQ(raw->ticks, 2);
  EXPECT_EQ(joined->ticks, 2);
}

TEST_F(NodeDirectorTest, OfTwoDirectorsSideBySideATreeRunsOnTheOneThatRunsIt) {
  Harness first({1024, 768}, assets.dir());
  std::optional<Harness> second(std::in_place, Size{1024, 768}, assets.dir());  // current now
  auto screen = makeScreen();
  Screen* raw = screen.get();
  auto scene = sceneOf(std::move(screen));
  EXPECT_EQ(second->director().scheduler().timerCount(), 1u);
  first.run(std::move(scene));
  EXPECT_EQ(raw->director(), &first.director());
  EXPECT_EQ(raw->children().front()->director(), &first.director());
  EXPECT_EQ(second->director().scheduler().timerCount(), 0u) << "the other director kept its timer";
  EXPECT_EQ(second->director().eventDispatcher().listenerCount(), 0u);
  raw->schedule(&Screen::tick, 0.5f);
  Pad* pad = raw->addChild(std::make_unique<Pad>(), 1);
  EXPECT_EQ(pad->director(), &first.director()) << "made for the second, added to the first's tree";
  first.advance(1.0f);
  first.tap(10, 10);
  EXPECT_EQ(raw->ticks, 2);
  EXPECT_EQ(pad->began, 1);
  EXPECT_EQ(second->director().eventDispatcher().listenerCount(), 0u);
  second.reset();
  first.advance(0.5f);
  EXPECT_EQ(raw->ticks, 3) << "the first runs on without the second";
}

TEST(NodeDirector, ANodeMadeWithNoDirectorTakesOnTheOneOfTheTreeItJoins) {
  auto pad = std::make_unique<Pad>();
  auto ticker = std::make_unique<Ticker>();
  ticker->schedule(&Ticker::tick, 0.5f);  // no director yet: nothing is scheduled
  EXPECT_EQ(pad->director(), nullptr);
  TempAssets assets;
  Harness h({1024, 768}, assets.dir());
  auto scene = Scene::create();
  Pad* onStage = scene->addChild(std::move(pad));
  Ticker* t = onStage->addChild(std::move(ticker));
  EXPECT_EQ(t->director(), &h.director());
  EXPECT_FALSE(t->isScheduled(&Ticker::tick));
  t->schedule(&Ticker::tick, 0.5f);
  EXPECT_NE(t->runAction(MoveTo::create(0.5f, {30, 0})), nullptr);
  h.run(std::move(scene));
  h.advance(1.0f);
  h.tap(10, 10);
  EXPECT_EQ(t->ticks, 2);
  EXPECT_EQ(t->position(), Vec2(30, 0));
  EXPECT_EQ(onStage->began, 1);
}

}  // namespace
}  // namespace enginetest
