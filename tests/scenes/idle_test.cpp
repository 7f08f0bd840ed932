// Screens at rest: once a screen's own movements are over, its frames show what the last one
// showed, so that the window draws and presents nothing until something changes. The title screen
// is the exception: its Play button pulses for as long as it is on show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/globals.h"
#include "engine/redraw_gate.h"
#include "fixture.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

class CountingRenderer final : public engine::Renderer {
 public:
  void render(const engine::DrawList&, const engine::TextureCache&) override { ++renders; }
  int renders = 0;
};

struct RestCase {
  const char* name;
  // Brings the screen up (and into the state named) from a fresh harness.
  std::function<void(SceneTest&)> open;
  bool still;  // false: it keeps moving at rest
};

const RestCase kRestCases[] = {
    {"title", [](SceneTest& t) { t.start(home::createScene()); }, false},
    {"characters", [](SceneTest& t) { t.start(levelscreen::createScene()); }, true},
    {"activities", [](SceneTest& t) { t.start(viewselected1::createScene()); }, true},
    {"activities_after_a_flick",
     [](SceneTest& t) {
       t.start(viewselected1::createScene());
       // A quick drag to the left, let go while moving: the strip glides on and comes to rest.
       t.harness->down(900, 400);
       for (float x : {700.0f, 500.0f, 300.0f}) t.harness->move(x, 400);
       t.harness->up(300, 400);
     },
     true},
    {"makeup_with_its_panel_open",
     [](SceneTest& t) {
       Girl_No = 1;
       t.start(makeup_view::createScene());
       t.tap_on("makeupset.png");
     },
     true},
    {"dressup",
     [](SceneTest& t) {
       Girl_No = 2;
       t.start(dressup_view::createScene());
     },
     true},
    {"drum_stage", [](SceneTest& t) { t.start(drumview::createScene()); }, true},
};

using Param = std::tuple<RestCase, engine::Size>;

class RestTest : public SceneTest, public ::testing::WithParamInterface<Param> {};

TEST_P(RestTest, OnceItsMovementsAreOverAScreenDrawsNoFrameUnlessItKeepsMoving) {
  const auto& [c, size] = GetParam();
  CountingRenderer counted;
  engine::RedrawGate gate(counted);
  use_size(size, &gate);
  c.open(*this);
  harness->advance(5.0f);  // slides, spins, glides and bounces are over well within this
  const int before = counted.renders;
  constexpr int kFrames = 120;
  harness->frames(kFrames);
  if (c.still)
    EXPECT_EQ(counted.renders, before) << c.name << " at " << size_name(size) << " went on changing";
  else
    EXPECT_GT(counted.renders - before, kFrames / 2) << c.name << " should go on changing";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RestTest, ::testing::Combine(::testing::ValuesIn(kRestCases), ::testing::ValuesIn(kScreenSizes)),
    [](const ::testing::TestParamInfo<Param>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + size_name(std::get<1>(info.param));
    });

}  // namespace
}  // namespace scenetest
