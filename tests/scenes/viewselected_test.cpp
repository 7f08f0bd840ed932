// The activity selection: the strip's sizes, its start buttons acting on touch-began, the pictures
// that do nothing, and the home button.
#include <algorithm>

#include "app/globals.h"
#include "engine/scroll_view.h"
#include "fixture.h"
#include "scenes/front/viewselected1.h"

namespace scenetest {
namespace {

class ViewselectedTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    start(viewselected1::createScene());
  }
  engine::Node& start_button(int n) const {
    const auto all = harness->findAll([](const engine::Node& x) { return x.imageName() == "Button.png"; });
    EXPECT_EQ(all.size(), 3u);
    return *all.at(static_cast<std::size_t>(n - 1));
  }
  // Drags the strip by the finger, as a child does, until `target` is well inside the screen.
  void scroll_into_view(const engine::Node& target) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const float x = centre(target).x;
      if (x >= 0 && x <= 874) return;
      const float dx = std::clamp(512 - x, -400.0f, 400.0f);
      harness->down(512, 400);
      for (int step = 1; step <= 8; ++step) harness->move(512 + dx * step / 8, 400);
      harness->frames(12);  // rest before lifting: no glide
      harness->up(512 + dx, 400);
      harness->advance(1.0f);  // any spring-back settles
    }
    ADD_FAILURE() << "could not scroll the node into view";
  }
};

// The strip is laid out on the design grid at every size; its own scale carries it to the screen.
class StripSizeTest : public SceneTest, public ::testing::WithParamInterface<engine::Size> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    use_size(GetParam());
    start(viewselected1::createScene());
  }
  engine::Node& start_button(int n) const {
    const auto all = harness->findAll([](const engine::Node& x) { return x.imageName() == "Button.png"; });
    EXPECT_EQ(all.size(), 3u);
    return *all.at(static_cast<std::size_t>(n - 1));
  }
  // Quick drags to the left, the way a child flicks through the strip, then time to settle.
  void flick_to_the_end() {
    for (int flick = 0; flick < 4; ++flick) {
      harness->down(900, 400);
      for (float x : {700.0f, 500.0f, 300.0f, 100.0f}) harness->move(x, 400);
      harness->up(100, 400);
    }
    harness->advance(4.0f);
  }
};

TEST_P(StripSizeTest, TheStripIsOnePointEightGridWidthsWithAnInnerContainerOfTwoPointTwoByTwoPointOne) {
  auto* strip = harness->findType<engine::ScrollView>();
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->contentSize().width, 1843.2f);
  EXPECT_FLOAT_EQ(strip->contentSize().height, 768.0f);
  EXPECT_FLOAT_EQ(strip->scaleX(), GetParam().width / 1024);
  EXPECT_FLOAT_EQ(strip->scaleY(), GetParam().height / 768);
  EXPECT_FLOAT_EQ(strip->innerContainerSize().width, 4055.04f);
  EXPECT_FLOAT_EQ(strip->innerContainerSize().height, 1612.8f);
  EXPECT_EQ(strip->localZOrder(), 25);
  EXPECT_TRUE(strip->isBounceEnabled());
  EXPECT_EQ(strip->direction(), engine::ScrollView::Direction::Horizontal);
  const float picture_x[] = {0, 1100, 2200};
  for (int n = 1; n <= 3; ++n) {
    const engine::Node& picture = node("viewselect" + std::to_string(n) + ".png");
    EXPECT_FLOAT_EQ(picture.position().x, picture_x[n - 1]);
    EXPECT_NEAR(picture.position().y, 836.4f, 1e-3);
  }
}

TEST_P(StripSizeTest, AtItsStartTheHomeButtonAndTheFirstGoLieOnTheScreen) {
  expect_on_screen({&node("home.png"), &start_button(1)}, GetParam(), "activity strip at its start");
}

TEST_P(StripSizeTest, FlickedToItsEndTheLastActivityAndItsGoLieOnTheScreen) {
  flick_to_the_end();
  expect_on_screen({&start_button(3)}, GetParam(), "activity strip at its end");
  // Not a screen of bare background: the drum stage's picture shows over a good part of it.
  const engine::Rect box = node("viewselect3.png").sceneBoundingBox();
  const float w = std::min(box.maxX(), GetParam().width) - std::max(box.minX(), 0.0f);
  const float h = std::min(box.maxY(), GetParam().height) - std::max(box.minY(), 0.0f);
  EXPECT_GT(std::max(w, 0.0f) * std::max(h, 0.0f), 0.1f * GetParam().width * GetParam().height);
}

// Each page of the strip, dragged onto the screen by the finger: its GO lies wholly on the screen
// and opens its activity.
TEST_P(StripSizeTest, EachGoCanBeDraggedOntoTheScreenAndOpensItsActivity) {
  const char* const opens[] = {"makeup_view", "dressup_view", "drumview"};
  for (int n = 1; n <= 3; ++n) {
    start(viewselected1::createScene());
    engine::Node& go = start_button(n);
    const float width = GetParam().width;
    for (int attempt = 0; attempt < 20; ++attempt) {
      const engine::Rect box = go.sceneBoundingBox();
      if (box.minX() >= 0 && box.maxX() <= width) break;
      // Half a screen per drag, in grid points, resting before the lift so that nothing glides.
      const float dx = box.maxX() > width ? -400.0f : 400.0f;
      harness->down(512, 400);
      for (int step = 1; step <= 8; ++step) harness->move(512 + dx * static_cast<float>(step) / 8, 400);
      harness->frames(12);
      harness->up(512 + dx, 400);
      harness->advance(1.0f);
    }
    expect_on_screen({&go}, GetParam(), "GO " + std::to_string(n));
    harness->clearLines();
    tap_on(go);
    harness->frames(1);
    EXPECT_EQ(running(), opens[n - 1]) << "GO " << n;
  }
}

// Out past the start and back to where the finger went down, in small steps: the strip is where it
// began, with the home button and the first GO on the screen.
TEST_P(StripSizeTest, PulledPastItsStartAndBackItRestsAtItsStart) {
  auto* strip = harness->findType<engine::ScrollView>();
  harness->down(512, 400);
  for (int step = 1; step <= 8; ++step) harness->move(512 + 25.0f * static_cast<float>(step), 400);
  for (int step = 7; step >= 0; --step) harness->move(512 + 25.0f * static_cast<float>(step), 400);
  harness->frames(12);  // rest before lifting: no glide
  harness->up(512, 400);
  harness->advance(2.0f);
  EXPECT_NEAR(strip->innerContainer()->position().x, 0, 1e-3);
  EXPECT_NEAR(centre(start_button(1)).x / (GetParam().width / 1024), 475, 1e-2);
  expect_on_screen({&node("home.png"), &start_button(1)}, GetParam(), "activity strip pulled and back");
}

INSTANTIATE_TEST_SUITE_P(Screens, StripSizeTest, ::testing::ValuesIn(kScreenSizes),
                         [](const auto& named) { return size_name(named.param); });

TEST_F(ViewselectedTest, ArrivingShowsNoAdAndLeavesTheMusicAlone) {
  start(viewselected1::createScene(), true);
  EXPECT_EQ(lines("ad "), std::vector<std::string>{});
  EXPECT_EQ(lines("music "), std::vector<std::string>{});
}

struct start_case {
  int activity;
  const char* opens;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const start_case& c, std::ostream* os) {
  *os << c.opens;
}

class StartButtonTest : public ViewselectedTest, public ::testing::WithParamInterface<start_case> {};

// The finger goes down and at once moves on to scroll, within one frame: the activity still opens.
TEST_P(StartButtonTest, AFingerDownOpensTheActivityEvenWhenItMovesOn) {
  const start_case& c = GetParam();
  engine::Node& button = start_button(c.activity);
  scroll_into_view(button);
  harness->clearLines();
  const engine::Vec2 at = centre(button);
  harness->director().queueTouch(engine::TouchPhase::Began, 0, at);
  harness->director().queueTouch(engine::TouchPhase::Moved, 0, at + engine::Vec2(-200, 0));
  harness->frames(1);
  harness->touchAt(engine::TouchPhase::Ended, at + engine::Vec2(-200, 0));
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_EQ(lines("scene "), std::vector<std::string>{std::string("scene ") + c.opens});
  EXPECT_EQ(running(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Activities, StartButtonTest,
                         ::testing::Values(start_case{1, "makeup_view"}, start_case{2, "dressup_view"},
                                           start_case{3, "drumview"}),
                         [](const auto& named) { return std::string(named.param.opens); });

class PictureTest : public ViewselectedTest, public ::testing::WithParamInterface<int> {};

TEST_P(PictureTest, ATapOnAnActivityPictureDoesNothing) {
  engine::Node& picture = node("viewselect" + std::to_string(GetParam()) + ".png");
  scroll_into_view(picture);
  harness->clearLines();
  // The pictures hang half below the screen's bottom edge; tap their visible half.
  tap_at(centre(picture) + engine::Vec2(20, 30));
  harness->frames(1);
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{});
  EXPECT_EQ(running(), "viewselected1");
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, ::testing::Values(1, 2, 3));

TEST_F(ViewselectedTest, TheHomeButtonClicksAndOpensANewHomeScreen) {
  tap_on("home.png");
  harness->frames(1);
  EXPECT_EQ(lines("sfx "), std::vector<std::string>{"sfx button1.mp3"});
  EXPECT_EQ(lines("scene "), std::vector<std::string>{"scene home"});
  EXPECT_EQ(lines("ad "), std::vector<std::string>{"ad banner admob 1"});
}

TEST_F(ViewselectedTest, GirlNoIsNeitherReadNorWritten) {
  Girl_No = 0;
  start(viewselected1::createScene());
  tap_on(start_button(1));
  harness->frames(1);
  EXPECT_EQ(running(), "makeup_view");
  EXPECT_EQ(Girl_No, 0);
}

TEST_F(ViewselectedTest, ANewInstanceStartsScrolledBackToItsStart) {
  scroll_into_view(start_button(3));
  auto* strip = harness->findType<engine::ScrollView>();
  ASSERT_LT(strip->innerContainer()->position().x, -1000);
  start(viewselected1::createScene());
  strip = harness->findType<engine::ScrollView>();
  EXPECT_EQ(strip->innerContainer()->position(), engine::Vec2(0, 768 - 1612.8f));
}

// One drag script, played at every size: steps across the start, ones landing on it, releases beyond
// it, a glide, and a tap where the first GO is then. The strip goes through the same positions (in
// its own units, which are grid points) and the game prints the same events.
TEST(StripScriptTest, OneDragScriptGivesTheSameEventsAtEverySize) {
  struct step {
    char phase;  // d(own), m(ove), u(p), w(ait frames), t(ap)
    float x, y;
  };
  // Out 175 past the start and back, then a step of 87.5 that lands on the start (a scale of 1.875
  // once turned it into a step past it), out again, a fling, and drags back past the start.
  const step script[] = {
      {'d', 512, 400},   {'m', 687, 400}, {'m', 512, 400}, {'m', 599.5, 400}, {'w', 12, 0},
      {'u', 599.5, 400}, {'w', 120, 0},   {'d', 512, 400}, {'m', 612, 400},   {'m', 312, 400},
      {'m', 512, 400},   {'m', 562, 400}, {'w', 12, 0},    {'u', 562, 400},   {'w', 120, 0},
      {'d', 800, 400},   {'m', 600, 400}, {'m', 400, 400}, {'u', 400, 400},   {'w', 180, 0},
      {'d', 100, 400},   {'m', 500, 400}, {'m', 900, 400}, {'w', 12, 0},      {'u', 900, 400},
      {'d', 100, 400},   {'m', 900, 400}, {'w', 12, 0},    {'u', 900, 400},   {'d', 200, 400},
      {'m', 700, 400},   {'u', 700, 400}, {'w', 120, 0},   {'t', 475, 57},    {'w', 60, 0}};
  struct run {
    std::vector<std::string> events;
    std::vector<float> strip_x;  // the container's x after each step, in its own units
  };
  // A screen of its own at each size, in this one test.
  struct player : SceneTest {
    void TestBody() override {}
  };
  std::vector<run> runs;
  for (const engine::Size size : kScreenSizes) {
    reset_globals();
    player t;
    t.use_size(size);
    t.start(viewselected1::createScene());
    auto* strip = t.harness->findType<engine::ScrollView>();
    run r;
    for (const step& s : script) {
      switch (s.phase) {
        case 'd':
          t.harness->down(s.x, s.y);
          break;
        case 'm':
          t.harness->move(s.x, s.y);
          break;
        case 'u':
          t.harness->up(s.x, s.y);
          break;
        case 't':
          t.harness->tap(s.x, s.y);
          break;
        default:
          t.harness->frames(static_cast<int>(s.x));
          break;
      }
      if (t.running() == "viewselected1") r.strip_x.push_back(strip->innerContainer()->position().x);
    }
    for (const std::string& line : t.events())
      if (line.rfind("log ", 0) != 0) r.events.push_back(line);
    runs.push_back(r);
  }
  const auto opened = [](const run& r) {
    return std::find(r.events.begin(), r.events.end(), "scene makeup_view") != r.events.end();
  };
  EXPECT_TRUE(opened(runs[0])) << "the tap after the drags reaches the first GO";
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const std::string size = size_name(kScreenSizes[i]);
    EXPECT_EQ(runs[i].events, runs[0].events) << size;
    ASSERT_EQ(runs[i].strip_x.size(), runs[0].strip_x.size()) << size;
    for (std::size_t k = 0; k < runs[0].strip_x.size(); ++k)
      EXPECT_NEAR(runs[i].strip_x[k], runs[0].strip_x[k], 1e-2) << size << ", after step " << k;
  }
}

}  // namespace
}  // namespace scenetest
