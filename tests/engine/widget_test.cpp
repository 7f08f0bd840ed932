// Widget buttons and the scroll view: hit boxes, event types, start position, dragging and bounce.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "fixture.h"

using namespace engine;
using Type = Button::TouchEventType;

namespace enginetest {
namespace {

// Drives buttons and a scroll view with scripted fingers and checks the event numbers reported and
// where the inner container comes to rest. Button events collect in one list as plain integers: 0
// for down, 1 for a move, 2 for a lift inside and 3 for a cancel. The strip is wider and higher
// than its view, so its x runs from 1024 - 3000 = -1976 to 0 at rest, while y stays at 768 - 900 =
// -132.
class WidgetTest : public EngineTest {
 protected:
  Button* button(Node* parent, Vec2 at) {
    auto b = Button::create("b.png");  // 40 x 40
    b->addTouchEventListener([this](Button&, Type t) { events.push_back(static_cast<int>(t)); });
    Button* raw = parent->addChild(std::move(b));
    raw->setPosition(at);
    return raw;
  }
  ScrollView* strip() {
    auto sv = ScrollView::create();
    sv->setContentSize({1024, 768});
    sv->setInnerContainerSize({3000, 900});
    sv->setDirection(ScrollView::Direction::Horizontal);
    sv->setBounceEnabled(true);
    return add(std::move(sv));
  }
  std::vector<int> events;
};

TEST_F(WidgetTest, AButtonReportsEveryPhaseWithItsType) {
  button(layer, {500, 300});
  harness->down(500, 300);
  harness->move(505, 300);
  harness->up(505, 300);
  harness->down(500, 300);
  harness->up(800, 300);  // lifted outside
  EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 0, 3}));
}

TEST_F(WidgetTest, TheSetContentSizeGrowsTheHitBoxButNeverShrinksIt) {
  Button* b = button(layer, {500, 300});
  b->setContentSize({200, 100});
  harness->tap(590, 340);  // inside 200 x 100, outside the 40 x 40 picture
  b->setContentSize({10, 10});
  harness->tap(515, 315);  // inside the picture, outside 10 x 10
  EXPECT_EQ(events, (std::vector<int>{0, 2, 0, 2}));
  // The picture is the lower limit: after 10 x 10 the size reads 40 x 40, with nothing left of the
  // earlier 200 x 100.
  EXPECT_EQ(b->contentSize(), Size(40, 40));
}

TEST_F(WidgetTest, ADisabledOrTouchDisabledButtonLetsTheTouchPass) {
  Button* b = button(layer, {500, 300});
  b->setTouchEnabled(false);
  harness->tap(500, 300);
  b->setTouchEnabled(true);
  // Touch is enabled again first, so only the zero scale can keep the second tap out.
  b->setScale(0);
  harness->tap(500, 300);
  EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, AButtonUnderACollapsedParentCannotBeTouched) {
  Node* holder = add(Node::create());
  button(holder, {500, 300});
  // A zero scale has no inverse to map a touch back into the button. The taps try both its
  // unscaled place and a point near the origin.
  holder->setScale(0);
  harness->tap(500, 300);
  harness->tap(20, 20);
  EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, TheInnerContainerStartsWithItsTopEdgeAtTheViewsTop) {
  ScrollView* sv = strip();
  EXPECT_EQ(sv->innerContainer()->position(), Vec2(0, 768 - 900));
  Button* b = button(sv, {100, 850});
  // The button was added to the view itself, which passes it on to the container; hence its scene
  // y is 850 - 132 = 718.
  EXPECT_EQ(b->parent(), sv->innerContainer()) << "children belong in the inner container";
  EXPECT_NEAR(b->convertToWorldSpace({0, 0}).y, 850 - 132, 1e-3);
}

TEST_F(WidgetTest, DraggingScrollsWithinTheBoundsAndBouncesBack) {
  ScrollView* sv = strip();
  harness->down(900, 400);
  for (int x = 880; x >= 100; x -= 20) harness->move(static_cast<float>(x), 400);
  // The finger went from 900 to 100, and the container followed by the full 800, with nothing lost
  // to a drag threshold.
  EXPECT_NEAR(sv->innerContainer()->position().x, -800, 1e-3);
  harness->frames(30);  // the finger rests, then lifts: no fling
  harness->up(100, 400);
  harness->advance(2.0f);
  EXPECT_NEAR(sv->innerContainer()->position().x, -800, 1e-3);

  // Pull far past the right end: it follows, then springs back to the end.
  harness->down(900, 400);
  // From -800 this drag asks for 2900 more, far beyond the end at -1976. Bounce lets the container
  // pass that end while the finger is down.
  for (int x = 880; x >= -2000; x -= 40) harness->move(static_cast<float>(x), 400);
  const float pulled = sv->innerContainer()->position().x;
  EXPECT_LT(pulled, 1024.0f - 3000.0f);
  harness->up(-2000, 400);
  harness->advance(2.0f);
  EXPECT_NEAR(sv->innerContainer()->position().x, 1024 - 3000, 0.5f);
  EXPECT_EQ(sv->innerContainer()->position().y, -132) << "a horizontal view moved vertically";
}

TEST_F(WidgetTest, AViewThatIsNotTouchEnabledIgnoresFingers) {
  ScrollView* sv = strip();
  sv->setTouchEnabled(false);
  harness->down(900, 400);
  harness->move(500, 400);
  harness->up(500, 400);
  EXPECT_EQ(sv->innerContainer()->position().x, 0);
  sv->setTouchEnabled(true);
  harness->down(900, 400);
  harness->move(500, 400);
  harness->up(500, 400);
  // The bound is loose on purpose of the check: a 400 unit drag passes whether or not the release
  // adds a glide.
  EXPECT_LT(sv->innerContainer()->position().x, -100);
}

TEST_F(WidgetTest, AFlingGlidesAndStopsInsideTheBounds) {
  ScrollView* sv = strip();
  harness->down(900, 400);
  for (int x = 860; x >= 500; x -= 40) harness->move(static_cast<float>(x), 400);
  // Lifting without idle frames after the last move keeps the speed of the drag, unlike the rested
  // finger in the dragging test.
  harness->up(500, 400);
  const float released = sv->innerContainer()->position().x;
  harness->advance(3.0f);
  const float rest = sv->innerContainer()->position().x;
  EXPECT_LT(rest, released - 50) << "no glide after a quick release";
  EXPECT_GE(rest, 1024 - 3000 - 0.5f);
}

TEST_F(WidgetTest, AButtonInTheStripHandsADragToTheViewAndIsCancelled) {
  ScrollView* sv = strip();
  button(sv, {500, 500});  // at scene y 368
  harness->down(500, 368);
  harness->move(495, 368);  // within the slop: still the button's
  // Now 100 from the start, the drag goes to the view: the button gets a single 3 in place of
  // another 1, and nothing for the later move or the lift.
  harness->move(400, 368);
  harness->move(300, 368);
  harness->up(300, 368);
  EXPECT_EQ(events, (std::vector<int>{0, 1, 3}));
  EXPECT_LT(sv->innerContainer()->position().x, -100);
}

struct PullCase {
  const char* what;
  std::vector<float> xs;  // the finger goes down at the first x and moves through the others
  float held;             // the container's x while the finger rests at the last one
  float rest;             // and once it has lifted and the strip has settled
};

void PrintTo(const PullCase& c, std::ostream* os) {
  *os << c.what;
}

class RubberBandTest : public WidgetTest, public ::testing::WithParamInterface<PullCase> {};

// The strip of WidgetTest: 1024 wide on a 3000 wide container, so its ends are at x 0 and -1976 and
// it may be pulled 256 past either.
TEST_P(RubberBandTest, OnlyThePartOfAMoveBeyondAnEndIsHalvedAndAReleaseSpringsBack) {
  ScrollView* sv = strip();
  const std::vector<float>& xs = GetParam().xs;
  harness->down(xs.front(), 400);
  for (std::size_t i = 1; i < xs.size(); ++i) harness->move(xs[i], 400);
  EXPECT_FLOAT_EQ(sv->innerContainer()->position().x, GetParam().held);
  harness->frames(30);  // the finger rests, then lifts: no fling
  harness->up(xs.back(), 400);
  harness->advance(2.0f);
  EXPECT_FLOAT_EQ(sv->innerContainer()->position().x, GetParam().rest);
  EXPECT_EQ(sv->innerContainer()->position().y, -132) << "a horizontal view moved vertically";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RubberBandTest,
    ::testing::Values(
        PullCase{"a step across the start: 100 in full, 200 at half", {500, 400, 700}, 100, 0},
        PullCase{"out past the start and back in one step each", {500, 700, 500}, 0, 0},
        PullCase{"out past the start and back beyond it", {500, 700, 300}, -200, -200},
        PullCase{"out and back in small steps", {500, 550, 600, 650, 700, 650, 600, 550, 500, 450}, -50, -50},
        PullCase{"a step that lands on the start, then past it", {500, 300, 500, 540}, 20, 0},
        PullCase{"a step across the far end", {500, -1376, -1676}, -2076, -1976},
        PullCase{"out past the far end and back", {500, -1676, -1276}, -1776, -1776},
        PullCase{"no further than a quarter of the view past an end", {500, 1600}, 256, 0}));

}  // namespace
}  // namespace enginetest
