// Redraw on change: which frames reach the renderer, alone and behind a running director.
#include "engine/redraw_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/damage.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace {

using engine::DrawList;
using engine::Quad;

// Counts the frames it is asked to draw, and keeps the quads of the last and the part it was told
// changed (none: drawn whole).
class CountingRenderer final : public engine::Renderer {
 public:
  void render(const DrawList& list, const engine::TextureCache&) override {
    ++renders;
    lastQuads = list.quads();
    changed.reset();
  }
  void renderChanged(const DrawList& list, const engine::TextureCache& t, const engine::Damage& d) override {
    render(list, t);
    changed = d;
  }
  int renders = 0;
  std::vector<Quad> lastQuads;
  std::optional<engine::Damage> changed;
};

Quad square(engine::TextureId texture, float x) {
  Quad q;
  q.texture = texture;
  q.corners[0] = {x, 10};
  q.corners[1] = {x + 50, 10};
  q.corners[2] = {x + 50, 60};
  q.corners[3] = {x, 60};
  return q;
}

// What a frame holds, to be changed one field at a time.
struct Frame {
  std::vector<Quad> quads{square(1, 10), square(2, 100)};
  engine::Size screen{1024, 768};
  std::uint8_t fade = 0;
  DrawList list() const {
    DrawList l;
    l.setScreen(screen);
    l.setFade(fade);
    for (const Quad& q : quads) l.add(q);
    return l;
  }
};

DrawList twoSquares() {
  return Frame().list();
}

class RedrawGateTest : public enginetest::EngineTest {
 protected:
  CountingRenderer inner;
  engine::RedrawGate gate{inner};
  engine::TextureCache& textures() { return harness->director().textures(); }
};

TEST_F(RedrawGateTest, TheFirstFrameIsDrawnAndTheSameFrameAgainIsNot) {
  const DrawList list = twoSquares();
  gate.render(list, textures());
  EXPECT_EQ(inner.renders, 1);
  EXPECT_TRUE(gate.takeDrawn());
  EXPECT_FALSE(gate.takeDrawn()) << "one drawn frame is presented once";
  for (int i = 0; i < 3; ++i) {
    gate.render(twoSquares(), textures());
    EXPECT_FALSE(gate.takeDrawn());
  }
  EXPECT_EQ(inner.renders, 1);
  EXPECT_EQ(gate.framesDrawn(), 1u);
  EXPECT_EQ(gate.framesSkipped(), 3u);
}

TEST_F(RedrawGateTest, AnyChangeToTheFrameIsDrawnOnceThenHeldBack) {
  struct Change {
    const char* what;
    std::function<void(Frame&)> apply;
  };
  const std::vector<Change> changes = {
      {"a corner moves by a hundredth of a pixel", [](Frame& f) { f.quads[1].corners[2].x += 0.01f; }},
      {"a tint", [](Frame& f) { f.quads[0].g = 200; }},
      {"an opacity", [](Frame& f) { f.quads[0].a = 254; }},
      {"the blend", [](Frame& f) { f.quads[1].blend = engine::Blend::Additive; }},
      {"another picture", [](Frame& f) { f.quads[0].texture = 3; }},
      {"a quad more", [](Frame& f) { f.quads.push_back(square(1, 300)); }},
      {"a quad fewer", [](Frame& f) { f.quads.pop_back(); }},
      {"the same quads in another order", [](Frame& f) { std::swap(f.quads[0], f.quads[1]); }},
      {"the fade", [](Frame& f) { f.fade = 1; }},
      {"the screen size",
       [](Frame& f) {
         f.screen = {1280, 720};
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    CountingRenderer counted;
    engine::RedrawGate g(counted);
    g.render(twoSquares(), textures());
    Frame f;
    c.apply(f);
    const DrawList changed = f.list();
    g.render(changed, textures());
    EXPECT_EQ(counted.renders, 2);
    EXPECT_TRUE(g.takeDrawn());
    EXPECT_EQ(counted.lastQuads, changed.quads());
    g.render(changed, textures());
    EXPECT_EQ(counted.renders, 2) << "the changed frame again";
    g.render(twoSquares(), textures());
    EXPECT_EQ(counted.renders, 3) << "and back to the first";
  }
}

TEST_F(RedrawGateTest, AFrameThatChangesOnlyItsQuadsGoesWithTheChangedPartElseWhole) {
  struct Case {
    const char* what;
    std::function<void(Frame&)> apply;
    bool spoil;
    bool part;  // told the changed part, else drawn whole
  };
  const std::vector<Case> cases = {
      {"a quad moves", [](Frame& f) { f.quads[1].corners[2].x += 5; }, false, true},
      {"a quad more", [](Frame& f) { f.quads.push_back(square(1, 300)); }, false, true},
      {"the fade comes", [](Frame& f) { f.fade = 10; }, false, false},
      {"the screen size",
       [](Frame& f) {
         f.screen = {1280, 720};
       },
       false, false},
      {"a quad moves on a spoiled picture", [](Frame& f) { f.quads[1].corners[2].x += 5; }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingRenderer counted;
    engine::RedrawGate g(counted);
    g.render(twoSquares(), textures());
    EXPECT_FALSE(counted.changed) << "the first frame is drawn whole";
    Frame f;
    c.apply(f);
    if (c.spoil) g.spoil();
    const DrawList changed = f.list();
    g.render(changed, textures());
    ASSERT_EQ(counted.renders, 2);
    ASSERT_EQ(counted.changed.has_value(), c.part);
    if (c.part) {
      const engine::Damage expect = engine::damageBetween(twoSquares().quads(), changed.quads(), f.screen);
      EXPECT_EQ(counted.changed->x0, expect.x0);
      EXPECT_EQ(counted.changed->y1, expect.y1);
      EXPECT_FALSE(counted.changed->empty());
    }
  }
  // After a fade the frame is drawn whole once more: the last one drawn was darkened all over.
  CountingRenderer counted;
  engine::RedrawGate g(counted);
  Frame faded;
  faded.fade = 100;
  g.render(faded.list(), textures());
  Frame moved;
  moved.quads[0].corners[0].y -= 3;
  g.render(moved.list(), textures());
  EXPECT_FALSE(counted.changed);
}

TEST_F(RedrawGateTest, ASpoiledPictureIsDrawnAgainOnceThoughNothingChanged) {
  gate.render(twoSquares(), textures());
  gate.spoil();
  gate.render(twoSquares(), textures());
  EXPECT_EQ(inner.renders, 2);
  EXPECT_TRUE(gate.takeDrawn());
  gate.render(twoSquares(), textures());
  EXPECT_EQ(inner.renders, 2);
  EXPECT_FALSE(gate.takeDrawn());
}

TEST_F(RedrawGateTest, TheSameQuadsOfAnotherTextureCacheAreAnotherPicture) {
  gate.render(twoSquares(), textures());
  enginetest::TempAssets other;
  engine::testing::Harness second({1024, 768}, other.dir());
  gate.render(twoSquares(), second.director().textures());
  EXPECT_EQ(inner.renders, 2) << "texture 1 of one cache is not texture 1 of another";
}

TEST_F(RedrawGateTest, TheSameQuadsAfterASwitchOfPictureSetsAreAnotherPicture) {
  std::filesystem::create_directory(assets.dir() + "/2x");
  assets.png("2x/a.png", 200, 100);  // a.png's twin: 100 x 50
  textures().get("a.png");
  gate.render(twoSquares(), textures());
  textures().usePictureScale(2);
  gate.render(twoSquares(), textures());
  EXPECT_EQ(inner.renders, 2) << "texture 1 shows another file now";
  gate.render(twoSquares(), textures());
  EXPECT_EQ(inner.renders, 2);
}

// Behind a director: frames that show the same are held back, and the game goes on meanwhile.
class Ticking : public engine::Node {
 public:
  Ticking() { scheduleUpdate(); }
  void update(float) override { ++updates; }
  void tick(float) { ++timerCalls; }
  int updates = 0, timerCalls = 0;
};

TEST_F(RedrawGateTest, BehindTheDirectorOnlyFramesThatChangeAreDrawnAndTimeGoesOn) {
  CountingRenderer counted;
  engine::RedrawGate g(counted);
  engine::testing::Harness h({1024, 768}, assets.dir(), &g);
  auto scene = engine::Scene::create();
  auto* sprite = scene->addChild(engine::Sprite::create("a.png"));
  sprite->setPosition(200, 200);
  auto* ticking = scene->addChild(std::make_unique<Ticking>());
  h.run(std::move(scene));
  ticking->schedule(&Ticking::tick, 0.5f);

  h.frames(60);
  EXPECT_EQ(counted.renders, 1) << "a still screen is drawn once";
  EXPECT_EQ(ticking->updates, 60) << "every frame still steps the game";
  EXPECT_EQ(ticking->timerCalls, 2) << "timers keep their time";

  // Half a second of movement: 30 frames, each a new picture; then it stands still again.
  sprite->runAction(engine::MoveTo::create(0.5f, {400, 200}));
  h.frames(60);
  EXPECT_EQ(counted.renders, 1 + 30);
  EXPECT_EQ(sprite->position(), engine::Vec2(400, 200));
  EXPECT_EQ(ticking->timerCalls, 4);

  g.spoil();  // the window was exposed
  h.frames(10);
  EXPECT_EQ(counted.renders, 1 + 30 + 1);
}

}  // namespace
