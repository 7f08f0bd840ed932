// Touch dispatch: front-most first, swallowing, removal during dispatch, several fingers.
#include "engine/touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Builds overlapping full-screen nodes whose listeners append to one shared log, sends touches
// through the harness and compares the whole log, so a missing, extra or misplaced callback fails
// the test. Drawing order decides who hears a touch first, and the claim and swallow flags decide
// who hears the rest. Some tests swap the began callback of the newest listener to change the
// dispatcher while it is dispatching.
class TouchTest : public EngineTest {
 protected:
  // A full-screen node with a listener that writes "<name>:<phase>" into `log`.
  Node* target(const std::string& name, int z, bool claims, bool swallows, Node* parent = nullptr) {
    auto n = Node::create();
    n->setContentSize({1024, 768});
    // The unique_ptr is given away here, so the raw pointer returned by addChild is what the
    // listener and the caller use from now on.
    Node* raw = (parent ? parent : layer)->addChild(std::move(n), z);
    auto l = TouchListener::create();
    l->setSwallowTouches(swallows);
    // Name and claims are captured by value because the callback runs long after target() has
    // returned; the log is reached through the fixture.
    l->onTouchBegan = [=, this](Touch& t, TouchEvent&) {
      log.push_back(name + ":began" + std::to_string(t.id()));
      return claims;
    };
    l->onTouchMoved = [=, this](Touch& t, TouchEvent&) {
      log.push_back(name + ":moved" + std::to_string(t.id()));
    };
    l->onTouchEnded = [=, this](Touch& t, TouchEvent&) {
      log.push_back(name + ":ended" + std::to_string(t.id()));
    };
    l->onTouchCancelled = [=, this](Touch&, TouchEvent&) { log.push_back(name + ":cancelled"); };
    // Listeners are kept in order of creation, so back() is the one of the latest target().
    // Entries are not erased when a listener is removed, so they must not be used after that.
    listeners.push_back(harness->director().eventDispatcher().addListener(std::move(l), raw));
    return raw;
  }
  EventDispatcher& dispatcher() { return harness->director().eventDispatcher(); }
  std::vector<std::string> log;
  std::vector<TouchListener*> listeners;
};

TEST_F(TouchTest, FrontMostFirstByDrawingOrder) {
  target("back", 0, false, false);
  target("top", 5, false, false);
  target("middle", 0, false, false);  // same z as back, added later: drawn later, so in front of it
  // A child is drawn after its parent and so hears the touch before it, yet its own z of 0 does
  // not lift it above back: the parent's -1 places the whole branch behind.
  Node* under = target("under", -1, false, false);
  target("child-of-under", 0, false, false, under);
  harness->down(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began0", "middle:began0", "back:began0",
                                           "child-of-under:began0", "under:began0"}));
}

TEST_F(TouchTest, ASwallowingClaimHidesTheTouchFromWhatIsBehindAndKeepsItsLaterPhases) {
  target("back", 0, true, false);
  target("front", 1, true, true);
  harness->down(100, 100);
  harness->move(120, 100);
  harness->up(120, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"front:began0", "front:moved0", "front:ended0"}));
}

TEST_F(TouchTest, ANonSwallowingClaimSharesTheTouch) {
  target("back", 0, true, false);
  target("front", 1, true, false);
  target("unclaimed", 2, false, true);  // swallows only what it claims
  // The refusal of "unclaimed" lets the touch through despite its swallow flag, and also costs it
  // the ended phase, which goes to the two claimers.
  harness->down(100, 100);
  harness->up(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"unclaimed:began0", "front:began0", "back:began0", "front:ended0",
                                           "back:ended0"}));
}

TEST_F(TouchTest, RemovingAllListenersDuringADispatchStopsEveryLaterCallback) {
  target("back", 0, true, false);
  Node* front = target("front", 1, true, false);
  (void)front;
  listeners.back()->onTouchBegan = [this](Touch&, TouchEvent&) {
    log.push_back("front:began-remove-all");
    // The running callback removes its own listener too. Its claim, returned afterwards, must not
    // bring it an ended phase, and back must not get the began still due to it.
    dispatcher().removeAllListeners();
    return true;
  };
  harness->down(100, 100);
  harness->up(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"front:began-remove-all"}));
  EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(TouchTest, AListenerAddedAfterRemoveAllGetsTheFollowingTouches) {
  target("old", 0, true, true);
  listeners.back()->onTouchBegan = [this](Touch&, TouchEvent&) {
    dispatcher().removeAllListeners();
    target("new", 0, true, true);  // added in the middle of the dispatch
    return true;
  };
  harness->tap(100, 100);
  // The old listener is gone and the new one does not join a touch already being dispatched, so
  // neither logs the began or the ended of this tap.
  EXPECT_TRUE(log.empty());
  harness->tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"new:began0", "new:ended0"}));
}

TEST_F(TouchTest, ListenersGoWithTheirNode) {
  Node* n = target("gone", 0, true, true);
  // This one lies behind a swallowing target, so it can hear the tap only if the listener of the
  // removed node is really gone.
  target("stays", -1, true, true);
  layer->removeChild(n);
  harness->tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"stays:began0", "stays:ended0"}));
}

TEST_F(TouchTest, ANodeRemovedWhileItsTouchIsDownGetsNoMoreCallbacks) {
  Node* n = target("gone", 0, true, true);
  harness->down(100, 100);
  layer->removeChild(n);
  harness->up(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"gone:began0"}));
}

TEST_F(TouchTest, SeveralFingersAreIndependentTouches) {
  target("pad", 0, true, true);
  harness->down(100, 100, 0);
  harness->down(300, 300, 1);
  harness->move(310, 300, 1);
  harness->up(100, 100, 0);
  harness->up(310, 300, 1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"pad:began0", "pad:began1", "pad:moved1", "pad:ended0", "pad:ended1"}));
}

TEST_F(TouchTest, TouchLocationsAreInScenePixels) {
  // Resetting first destroys the old harness before the next is built; plain assignment would
  // construct the new one while the old still lived.
  harness = nullptr;  // a larger screen for this one
  harness = std::make_unique<engine::testing::Harness>(Size{2048, 1536}, assets.dir());
  auto scene = Scene::create();
  Vec2 seen;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](Touch& t, TouchEvent&) {
    seen = t.location();
    return true;
  };
  harness->director().eventDispatcher().addListener(std::move(l), scene.get());
  harness->run(std::move(scene));
  // Harness points are on a 1024 x 768 grid, and this screen is twice that each way: 512 becomes
  // 1024 and 384 becomes 768.
  harness->down(512, 384);
  EXPECT_EQ(seen, Vec2(1024, 768));
}

}  // namespace
}  // namespace enginetest
