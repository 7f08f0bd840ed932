// The frame's walks: only subtrees with something to step are stepped, and the draw walk's own quad
// for plain sprites matches what the sprite would draw itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/action.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;

namespace enginetest {
namespace {

// Counts its per-frame updates; can add a child with a move from inside one.
class Probe : public Node {
 public:
  explicit Probe(bool updating = true) {
    if (updating) scheduleUpdate();
  }
  void update(float) override {
    ++updates;
    if (spawnChild) {
      spawnChild = false;
      spawned = addChild(Node::create());
      spawned->runAction(MoveTo::create(1.0f / 60, {60, 0}));
    }
  }
  int updates = 0;
  bool spawnChild = false;
  Node* spawned = nullptr;
};

class FrameWalkTest : public EngineTest {};

// The node's world transform composed from the scene down, in the draw walk's order (the rounding,
// and where a NaN comes out, depend on the order).
Affine walkTransform(const Node& n) {
  return (n.parent() ? walkTransform(*n.parent()) : Affine{}) * n.localTransform();
}

TEST_F(FrameWalkTest, WhatComesToWantStepsIsSteppedWhereverItHangs) {
  // Each case starts from a quiet subtree under the layer (nothing in it stepped) and wakes a
  // node in it some way; that node must move in the frames that follow.
  struct Case {
    const char* what;
    void (*wake)(Node& container, Node*& mover);
  } cases[] = {
      {"an action on a grandchild of a quiet container",
       [](Node& c, Node*& m) {
         m = c.addChild(Node::create())->addChild(Node::create());
         m->runAction(MoveTo::create(0.5f, {100, 0}));
       }},
      {"a subtree built with its action off stage, then added",
       [](Node& c, Node*& m) {
         auto sub = Node::create();
         m = sub->addChild(Node::create());
         m->runAction(MoveTo::create(0.5f, {100, 0}));
         c.addChild(std::move(sub));
       }},
      {"actions stopped, then run again",
       [](Node& c, Node*& m) {
         m = c.addChild(Node::create());
         m->runAction(MoveTo::create(0.5f, {-100, 0}));
         m->stopAllActions();
         m->runAction(MoveTo::create(0.5f, {100, 0}));
       }},
      {"a moving child with still siblings added in front of it and after it",
       [](Node& c, Node*& m) {
         m = c.addChild(Node::create(), 1);
         m->runAction(MoveTo::create(0.5f, {100, 0}));
         for (int z : {-1, 0, 2, 0}) c.addChild(Node::create(), z);
       }},
      {"an action run on a child that another action of its own had already left",
       [](Node& c, Node*& m) {
         c.addChild(Node::create());
         m = c.addChild(Node::create());
         m->runAction(MoveTo::create(1.0f / 60, {-100, 0}));
         c.director()->tick(1.0f / 60);
         c.director()->tick(1.0f / 60);
         EXPECT_EQ(m->runningActionCount(), 0u);
         c.addChild(Node::create(), -1);
         m->runAction(MoveTo::create(0.5f, {100, 0}));
       }},
      {"an action run after a stepping sibling was removed",
       [](Node& c, Node*& m) {
         Node* gone = c.addChild(Node::create());
         gone->runAction(MoveTo::create(5, {-100, 0}));
         m = c.addChild(Node::create());
         c.removeChild(gone);
         m->runAction(MoveTo::create(0.5f, {100, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* container = add(Node::create());
    harness->frames(2);
    Node* mover = nullptr;
    c.wake(*container, mover);
    harness->advance(1.0f);
    EXPECT_FLOAT_EQ(mover->position().x, 100);
    EXPECT_EQ(mover->runningActionCount(), 0u);
    layer->removeChild(container);
  }
}

TEST_F(FrameWalkTest, UpdatesFollowScheduleAndUnscheduleUnderAQuietParent) {
  Node* container = add(Node::create());
  auto* probe = container->addChild(std::make_unique<Probe>());
  harness->frames(3);
  EXPECT_EQ(probe->updates, 3);
  probe->unscheduleUpdate();
  harness->frames(3);
  EXPECT_EQ(probe->updates, 3);
  probe->scheduleUpdate();
  harness->frames(2);
  EXPECT_EQ(probe->updates, 5);
  // Removing a sibling with an action of its own leaves the probe's share counted.
  Node* other = container->addChild(Node::create());
  other->runAction(MoveTo::create(5, {1, 1}));
  harness->frames(1);
  container->removeChild(other);
  harness->frames(2);
  EXPECT_EQ(probe->updates, 8);
}

TEST_F(FrameWalkTest, AChildAddedWithAnActionDuringAnUpdateStartsThatFrame) {
  auto* probe = add(std::make_unique<Probe>());
  probe->spawnChild = true;
  harness->frames(1);
  ASSERT_NE(probe->spawned, nullptr);
  // Started (with its first step of no time) in the frame it was made, ended in the next one.
  EXPECT_EQ(probe->spawned->runningActionCount(), 1u);
  harness->frames(1);
  EXPECT_FLOAT_EQ(probe->spawned->position().x, 60);
  EXPECT_EQ(probe->spawned->runningActionCount(), 0u);
}

TEST_F(FrameWalkTest, SiblingsAfterAnEmitterThatFinishesAreStillSteppedThatFrame) {
  // An emitter falls asleep in its own update; the awake siblings after it must not lose that
  // frame (their updates would lag the frame count by one for every emitter that finished).
  assets.png("spark.png", 16, 16);
  assets.write("puff.plist",
               "<plist><dict><key>maxParticles</key><integer>4</integer>"
               "<key>particleLifespan</key><real>0.1</real><key>duration</key><real>0.1</real>"
               "<key>textureFileName</key><string>spark.png</string></dict></plist>");
  ParticleSystem* puff = add(ParticleSystem::create("puff.plist"));
  auto* probe = add(std::make_unique<Probe>());
  int frames = 0;
  while (!puff->isDormant() && frames < 120) {
    harness->frames(1);
    ++frames;
  }
  ASSERT_TRUE(puff->isDormant());
  EXPECT_EQ(probe->updates, frames);
}

TEST_F(FrameWalkTest, HiddenSubtreesAreSteppedButNotDrawn) {
  Node* hidden = add(Node::create());
  hidden->setVisible(false);
  Sprite* inside = hidden->addChild(Sprite::create("b.png"));
  inside->runAction(MoveTo::create(0.5f, {300, 200}));
  harness->advance(1.0f);
  EXPECT_FLOAT_EQ(inside->position().x, 300);
  EXPECT_TRUE(harness->director().drawList().quads().empty());
  hidden->setVisible(true);
  harness->frames(1);
  EXPECT_EQ(harness->director().drawList().quads().size(), 1u);
}

TEST_F(FrameWalkTest, OpacityAndColourReachSpritesWithAndWithoutChildren) {
  // A leaf sprite is drawn by the walk itself, a sprite with children through its own draw: both
  // must give the same quad.
  struct Case {
    const char* what;
    std::uint8_t parent, own;
    bool withChild;
    std::uint8_t expected;
  } cases[] = {
      {"opaque leaf", 255, 255, false, 255},
      {"leaf under a half parent", 128, 255, false, 128},
      {"half leaf under a half parent", 128, 128, false, 64},
      {"half sprite with a child", 128, 128, true, 64},
      {"transparent parent", 0, 255, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* parent = add(Node::create());
    parent->setOpacity(c.parent);
    Sprite* s = parent->addChild(Sprite::create("b.png"));
    s->setPosition(200, 200);
    s->setOpacity(c.own);
    s->setColor({10, 20, 30});
    if (c.withChild) s->addChild(Node::create());
    harness->frames(1);
    const auto& quads = harness->director().drawList().quads();
    if (c.expected == 0) {
      EXPECT_TRUE(quads.empty());
    } else {
      ASSERT_EQ(quads.size(), 1u);
      EXPECT_EQ(quads[0].a, c.expected);
      EXPECT_EQ(quads[0].texture, s->texture()->id);
      EXPECT_EQ((std::vector<int>{quads[0].r, quads[0].g, quads[0].b}), (std::vector<int>{10, 20, 30}));
      EXPECT_EQ(quads[0].corners[0], Vec2(180, 180));
      EXPECT_EQ(quads[0].corners[2], Vec2(220, 220));
    }
    layer->removeChild(parent);
  }
}

TEST_F(FrameWalkTest, ASpriteUnderAStraightParentGetsTheQuadOfTheFullProduct) {
  // The walk draws an unturned sprite under a parent that neither turns nor shears without the
  // products of zero; the quad must be the one drawImage makes from the full world transform,
  // also where that holds a NaN (left out) or an infinity.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float parentScaleX, parentScaleY, parentTurn;
    Vec2 parentAt;
    float scaleX, scaleY, turn;
    Vec2 at;
  } cases[] = {
      {"plain", 1, 1, 0, {0, 0}, 1, 1, 0, {200, 150}},
      {"scaled both", 2.5f, 0.75f, 0, {13.25f, -7.5f}, 1.1f, 0.3f, 0, {77.7f, 301.9f}},
      {"flipped parent", -1, 1, 0, {900, 0}, 1, -2, 0, {100, 100}},
      {"collapsed child", 1, 1, 0, {0, 0}, 0, 0, 0, {10, 10}},
      {"turned child", 1.5f, 1.5f, 0, {5, 5}, 1, 1, 33, {200, 200}},
      {"turned parent", 1, 1, 90, {500, 300}, 2, 1, 0, {50, 0}},
      {"parked far off", 1, 1, 0, {0, 0}, 1, 1, 0, {4e8f, 4e8f}},
      {"infinite scale", 1, 1, 0, {0, 0}, inf, 1, 0, {200, 200}},
      {"NaN scale", 1, 1, 0, {0, 0}, nan, nan, 0, {200, 200}},
      {"infinite place", 1, 1, 0, {0, 0}, 1, 1, 0, {inf, 200}},
      {"parent at infinite scale", inf, 1, 0, {0, 0}, 1, 1, 0, {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* parent = add(Node::create());
    parent->setScale(c.parentScaleX, c.parentScaleY);
    parent->setRotation(c.parentTurn);
    parent->setPosition(c.parentAt);
    Sprite* s = parent->addChild(Sprite::create("b.png"));
    s->setScale(c.scaleX, c.scaleY);
    s->setRotation(c.turn);
    s->setPosition(c.at);
    s->setColor({10, 20, 30});
    harness->frames(1);
    DrawList expected;
    expected.setScreen(harness->director().drawList().screen());
    drawImage(expected, *s->texture(), walkTransform(*s), s->color(), 255);
    EXPECT_EQ(harness->director().drawList().quads(), expected.quads());
    layer->removeChild(parent);
  }
}

TEST_F(FrameWalkTest, ImageCornersAreTheTransformedBoxCornersExactly) {
  const Texture tex{7, "t.png", "", {37, 23}, false};
  const float rad = 0.7f;
  const Affine cases[] = {
      {},
      {2.5f, 0, 0, 0.25f, 511.3f, -3.7f},
      {-1, 0, 0, 1, 100, 100},
      {std::cos(rad) * 1.3f, std::sin(rad) * 1.3f, -std::sin(rad) * 0.7f, std::cos(rad) * 0.7f, 300.1f,
       200.9f},
      {0.1f, 3.3f, -7.7f, 0.01f, 1e-3f, 4e4f},
  };
  for (const Affine& w : cases) {
    DrawList list;
    list.setScreen({1e9f, 1e9f});
    drawImage(list, tex, Affine{1, 0, 0, 1, 5e8f, 5e8f} * w, {}, 255);
    ASSERT_EQ(list.quads().size(), 1u);
    const Affine at = Affine{1, 0, 0, 1, 5e8f, 5e8f} * w;
    const Vec2 box[4] = {{-18.5f, -11.5f}, {18.5f, -11.5f}, {18.5f, 11.5f}, {-18.5f, 11.5f}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(list.quads()[0].corners[k], at.apply(box[k])) << "corner " << k;
  }
}

}  // namespace
}  // namespace enginetest
