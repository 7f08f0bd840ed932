// Bounding boxes under scale and rotation, and the rectangle rules touch tests rely on.
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// The far edges count as inside: 10 + 30 = 40 and 20 + 40 = 60, so (40, 60) is a hit. Inclusive
// edges alone would let the 0 x 0 rectangle hold its own corner, so an empty size has to be ruled
// out separately. A negative width is not turned round either: -3 from 5 would then cover 2 to 5
// and hold x = 4.
TEST(Rect, EdgesAreInsideAndAnEmptyRectContainsNothing) {
  const Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.containsPoint({10, 20}));
  EXPECT_TRUE(r.containsPoint({40, 60}));
  EXPECT_FALSE(r.containsPoint({40.01f, 60}));
  EXPECT_FALSE(r.containsPoint({9.99f, 30}));
  EXPECT_FALSE(Rect(5, 5, 0, 0).containsPoint({5, 5}));
  EXPECT_FALSE(Rect(5, 5, 0, 10).containsPoint({5, 6}));
  EXPECT_FALSE(Rect(5, 5, -3, 10).containsPoint({4, 6}));
}

class BoundingBox : public EngineTest {};

// At 45 degrees the half extent is (50 + 25) * 0.7071 = 53.033 on both axes. A mirrored sprite
// still gets a positive width.
TEST_F(BoundingBox, FollowsScaleAndRotationInTheParentsCoordinates) {
  struct Case {
    float sx, sy, rot;
    Rect expected;  // a.png is 100 x 50, centred on (500, 300)
  } cases[] = {
      {1, 1, 0, {450, 275, 100, 50}},
      {2, 2, 0, {400, 250, 200, 100}},
      {2, 0.5f, 0, {400, 287.5f, 200, 25}},
      {1, 1, 90, {475, 250, 50, 100}},
      {1, 1, -90, {475, 250, 50, 100}},
      {1, 1, 180, {450, 275, 100, 50}},
      {1, 1, 45, {500 - 53.033f, 300 - 53.033f, 106.066f, 106.066f}},
      {-1, 1, 0, {450, 275, 100, 50}},
      {0, 0, 0, {500, 300, 0, 0}},
  };
  for (const Case& c : cases) {
    Sprite* s = add(Sprite::create("a.png"));
    s->setPosition(500, 300);
    s->setScale(c.sx, c.sy);
    s->setRotation(c.rot);
    const Rect b = s->boundingBox();
    SCOPED_TRACE(::testing::Message() << "scale " << c.sx << "x" << c.sy << " rot " << c.rot);
    EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3);
    EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3);
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
  }
}

// The box shrinks to 0 x 0 at (500, 300), and only the empty rectangle rule keeps that point from
// being a hit.
TEST_F(BoundingBox, ACollapsedNodeCannotBeHitEvenAtItsOwnPosition) {
  Sprite* s = add(Sprite::create("a.png"));
  s->setPosition(500, 300);
  s->setScale(0);
  EXPECT_FALSE(s->boundingBox().containsPoint({500, 300}));
}

TEST_F(BoundingBox, RotationIsClockwiseOnScreen) {
  Node* parent = add(Node::create());
  parent->setRotation(90);
  Node* child = parent->addChild(Node::create());
  child->setPosition(10, 0);
  const Vec2 p = child->convertToWorldSpace({0, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);  // a quarter turn clockwise takes +x to -y
  // Converting back through the parent undoes the turn and gives the child's own x again.
  EXPECT_NEAR(parent->convertToNodeSpace(p).x, 10, 1e-4);
}

TEST_F(BoundingBox, ParkedNodesStayInFloatingPoint) {
  Sprite* s = add(Sprite::create("a.png"));
  // Floats near 9.8e9 lie 1024 apart, so the half width of 50 is lost in rounding and the check
  // below asks only for more than 9e9. The value is also far beyond a 32-bit integer.
  s->setPosition(1024.0f / 1024 * 9.8e9f, 300);
  EXPECT_GT(s->boundingBox().minX(), 9e9f);
  EXPECT_FALSE(s->boundingBox().containsPoint({500, 300}));
  harness->director().buildDrawList();
  EXPECT_TRUE(harness->director().drawList().quads().empty()) << "a parked node is drawn";
}

}  // namespace
}  // namespace enginetest
