// Scene replacement: deferred to the frame boundary, last request wins, fades block touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// A screen layer with a name, a liveness counter and a touch counter.
class Screen : public Layer {
 public:
  // Counts up here and down in the destructor, so the shared number is that of the screens now in
  // memory. A scene that leaks or is kept too long shows as a number that is too high.
  Screen(std::string name, int* alive) : name_(std::move(name)), alive_(alive) { ++*alive_; }
  ~Screen() override { --*alive_; }
  std::string_view typeName() const override { return name_; }
  void onEnter() override {
    Layer::onEnter();
    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch&, TouchEvent&) {
      ++touches;
      if (onTouch) onTouch();
      return true;
    };
    director()->eventDispatcher().addListener(std::move(l), this);
  }
  void tick(float) { ++ticks; }
  std::function<void()> onTouch;
  int touches = 0;
  int ticks = 0;

 private:
  std::string name_;
  int* alive_;
};

class DirectorTest : public ::testing::Test {
 protected:
  DirectorTest() { assets.png("a.png", 10, 10); }
  // The scene is built at once, before the director sees it. The pointer given out through out
  // does not own the layer and is good only while its scene is alive.
  std::unique_ptr<Scene> make(const std::string& name, Screen** out = nullptr) {
    auto scene = Scene::create();
    auto layer = std::make_unique<Screen>(name, &alive);
    layer->init();
    Screen* raw = scene->addChild(std::move(layer));
    if (out) *out = raw;
    return scene;
  }
  std::vector<std::string> scenes() const { return h.linesStartingWith("scene "); }

  TempAssets assets;
  engine::testing::Harness h{{1024, 768}, assets.dir()};
  int alive = 0;
};

TEST_F(DirectorTest, AReplacementInsideACallbackTakesEffectAtTheFrameBoundary) {
  Screen* first = nullptr;
  h.run(make("first", &first));
  bool stillRunningInCallback = false;
  first->onTouch = [&] {
    // The request is only noted here. If the switch happened inside the call, the layer whose
    // listener is running would be destroyed under it, and the write below would go to freed
    // memory.
    h.director().replaceScene(make("second"));
    stillRunningInCallback = h.director().runningScene()->children().front().get() == first;
    first->touches += 100;  // the old scene stays valid until the callback returns
  };
  // Delivers the touch and reaches the frame boundary as well: the new scene is already in place
  // when the call returns.
  h.down(10, 10);
  EXPECT_TRUE(stillRunningInCallback);
  EXPECT_EQ(scenes(), (std::vector<std::string>{"scene first", "scene second"}));
  EXPECT_EQ(alive, 1);
}

TEST_F(DirectorTest, TheLastOfSeveralReplacementsWinsAndTheOthersAreReleased) {
  Screen* first = nullptr;
  h.run(make("first", &first));
  first->onTouch = [&] {
    h.director().replaceScene(make("a"));
    // The request in the middle asks for a fade. The last one does not, and it replaces the whole
    // request, time included, so no transition may be running at the end.
    h.director().replaceScene(make("b"), 1.0f);
    h.director().replaceScene(make("c"));
  };
  h.down(10, 10);
  EXPECT_EQ(scenes(), (std::vector<std::string>{"scene first", "scene c"}));
  // Four screens were built; "first", "a" and "b" must be gone, which leaves "c".
  EXPECT_EQ(alive, 1) << "a discarded scene leaked, or the old one was kept";
  EXPECT_FALSE(h.director().inTransition());
}

TEST_F(DirectorTest, AFadeShowsTheOldSceneThenTheNewAndBlocksTouches) {
  Screen* first = nullptr;
  Screen* second = nullptr;
  h.run(make("first", &first));
  // At 0.1 s this would fire twice in the quarter second below if the outgoing scene's timers were
  // still running.
  first->schedule(&Screen::tick, 0.1f);
  h.director().replaceScene(make("second", &second), 1.0f);
  h.frames(1);
  ASSERT_TRUE(h.director().inTransition());
  // Both scenes are alive during a fade: the old one is still drawn in the first half, and the new
  // one has already entered.
  EXPECT_EQ(alive, 2);
  EXPECT_TRUE(second->isRunning()) << "the incoming scene enters at once";
  second->runAction(MoveTo::create(0.5f, {100, 0}));

  const int ticksAtStart = first->ticks;
  // A quarter of the one-second fade: still before the middle, so the old scene is on screen and
  // is being covered.
  h.advance(0.25f);
  EXPECT_EQ(first->ticks, ticksAtStart) << "the outgoing scene's timers run on";
  // The Screen is a child of its scene, so its parent is what the director shows.
  EXPECT_EQ(h.director().sceneOnScreen(), static_cast<const Node*>(first->parent()));
  const auto fadeOut = h.director().drawList().fade();
  EXPECT_GT(fadeOut, 100);
  h.tap(10, 10);
  EXPECT_EQ(first->touches + second->touches, 0) << "a touch was delivered during the fade";

  // Now at 0.55 s, past the middle, so the new scene is shown. Its move of 0.5 s has also had time
  // to end, which puts it at x 100.
  h.advance(0.3f);
  EXPECT_EQ(h.director().sceneOnScreen(), static_cast<const Node*>(second->parent()));
  EXPECT_LT(h.director().drawList().fade(), 255);
  EXPECT_NEAR(second->position().x, 100, 1e-3) << "the incoming scene's actions run during the fade";

  // The total is 1.05 s, just over the fade's length, so the old scene is released and touches get
  // through again.
  h.advance(0.5f);
  EXPECT_FALSE(h.director().inTransition());
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(h.director().drawList().fade(), 0);
  h.tap(10, 10);
  EXPECT_EQ(second->touches, 1);
}

TEST_F(DirectorTest, AFadeAskedInATouchStopsTheOldScenesTimersInThatSameFrame) {
  // Touches come before timers in a frame: a timer due in the frame of the request must not run
  // on the scene that asked to go, whose last state is what its fade shows.
  Screen* first = nullptr;
  h.run(make("first", &first));
  first->schedule(&Screen::tick, 0.5f);
  // Half a second is 30 frames at 60 a second. After 29 the timer is one frame short, so it comes
  // due in the very frame that h.down() runs.
  h.frames(29);  // the timer is due in the next frame
  first->onTouch = [&] { h.director().replaceScene(make("second"), 1.0f); };
  h.down(10, 10);
  ASSERT_TRUE(h.director().inTransition());
  EXPECT_EQ(first->ticks, 0);
  // Stays within the one-second fade, so the old scene is still there to be asked for its ticks.
  h.advance(0.9f);
  EXPECT_EQ(first->ticks, 0);
}

TEST_F(DirectorTest, AFadeCancelsTheTouchesInProgress) {
  Screen* first = nullptr;
  h.run(make("first", &first));
  int cancelled = 0;
  auto l = TouchListener::create();
  l->onTouchBegan = [](Touch&, TouchEvent&) { return true; };
  l->onTouchCancelled = [&](Touch&, TouchEvent&) { ++cancelled; };
  h.director().eventDispatcher().addListener(std::move(l), first);
  // No release follows, so the touch is still in progress when the fade begins and has to be ended
  // by a cancel.
  h.down(10, 10);
  h.director().replaceScene(make("second"), 1.0f);
  h.frames(1);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimersActionsAndInput) {
  Screen* first = nullptr;
  h.run(make("first", &first));
  first->schedule(&Screen::tick, 0.5f);
  first->runAction(MoveTo::create(1, {50, 0}));
  h.director().stopAnimation();
  // Long enough for four ticks and for the whole move, so one part that was not frozen would show.
  h.advance(2.0f);
  h.tap(10, 10);
  EXPECT_EQ(first->ticks, 0);
  EXPECT_EQ(first->position(), Vec2(0, 0));
  EXPECT_EQ(first->touches, 0);
  h.director().startAnimation();
  h.advance(1.0f);
  // One second at 0.5 s gives two ticks. The two seconds spent stopped are not made up for, or
  // there would be six.
  EXPECT_EQ(first->ticks, 2);
}

TEST_F(DirectorTest, TheViewIsMadeByNameAtTheVisibleSize) {
  EXPECT_EQ(h.director().view(), nullptr);
  h.director().setView(GLView::create("My Game"));
  ASSERT_NE(h.director().view(), nullptr);
  EXPECT_EQ(h.director().view()->name(), "My Game");
  // The view is given only a name; its size is that of the harness's screen.
  EXPECT_EQ(h.director().view()->frameSize(), Size(1024, 768));
}

TEST_F(DirectorTest, DrawingFollowsZThenAddingOrderAndSkipsHiddenNodes) {
  Screen* s = nullptr;
  h.run(make("first", &s));
  auto put = [&](int z, float x) {
    Sprite* sp = s->addChild(Sprite::create("a.png"), z);
    sp->setPosition(x, 100);
    return sp;
  };
  // Added out of order on purpose. Sorted by z, then by adding order, the x values are 50 at -1,
  // 10 and 20 at 0, and 30 at 1; the hidden sprite at 40 leaves no quad.
  put(1, 30);
  put(0, 10);
  put(0, 20);
  put(-1, 40)->setVisible(false);
  put(-1, 50);
  h.frames(1);
  std::vector<float> xs;
  // Corners 0 and 2 are opposite, so their mean is the middle of the sprite: for the one at 30,
  // ten wide, (25 + 35) / 2 = 30. That lets each quad be known by the x it was given.
  for (const Quad& q : h.director().drawList().quads()) xs.push_back((q.corners[0].x + q.corners[2].x) / 2);
  EXPECT_EQ(xs, (std::vector<float>{50, 10, 20, 30}));
}

}  // namespace
}  // namespace enginetest
