// Moving between screens by their buttons: where each leads, and the ads each arrival asks for.
#include <functional>

#include "fixture.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

// One journey: `from` builds the starting screen, `go` taps its way off it, and `arrives_at` names
// the scene expected a second later. `ads` is the complete, ordered list of requests made on the
// way, so an empty list means there must be none. The starting screen's own requests don't count:
// a run that begins at home expects no banner for that first home.
struct arrival_case {
  const char* name;
  factory from;
  std::function<void(SceneTest&)> go;
  const char* arrives_at;
  std::vector<std::string> ads;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const arrival_case& c, std::ostream* os) {
  *os << c.name;
}

// The items are collapsed until the toggle at (958, 620) has opened the menu, so the tap on an
// item must wait for them to grow. The item is chosen by its height: 500 is home, 380 is restart.
void through_popout(SceneTest& t, float item_y) {
  t.harness->tap(958, 620);
  t.harness->advance(1.0f);
  t.harness->tap(958, item_y);
}

const arrival_case kArrivals[] = {
    {"PlayOpensTheSelection",
     &home::createScene,
     [](SceneTest& t) { t.tap_on("Play.png"); },
     "levelscreen",
     {"ad fullscreen admob"}},
    {"MoreStaysHome",
     &home::createScene,
     [](SceneTest& t) { t.tap_on("more.png"); },
     "home",
     {"ad fullscreen chartboost"}},
    {"ACharacterOpensTheActivities",
     &levelscreen::createScene,
     [](SceneTest& t) { t.tap_on("char3.png"); },
     "viewselected1",
     {}},
    {"TheStripsHomeButton",
     &viewselected1::createScene,
     [](SceneTest& t) { t.tap_on("home.png"); },
     "home",
     {"ad banner admob 1"}},
    {"ThePopOutHomeItem",
     &makeup_view::createScene,
     [](SceneTest& t) { through_popout(t, 500); },
     "home",
     {"ad banner admob 1"}},
    {"ThePopOutRestartItem",
     &makeup_view::createScene,
     [](SceneTest& t) { through_popout(t, 380); },
     "makeup_view",
     {}},
};

class ArrivalTest : public SceneTest, public ::testing::WithParamInterface<arrival_case> {};

TEST_P(ArrivalTest, LeadsToItsScreenWithItsAdRequests) {
  start(GetParam().from());
  GetParam().go(*this);
  harness->advance(1.0f);
  EXPECT_EQ(running(), GetParam().arrives_at);
  EXPECT_EQ(lines("ad "), GetParam().ads);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const auto& named) { return std::string(named.param.name); });

using JourneyTest = SceneTest;

TEST_F(JourneyTest, EveryArrivalAtTheSelectionAsksForAFullScreenAdAgain) {
  start(home::createScene());
  // A second round shows that the request belongs to each arrival, not just the first. Each round
  // logs a full-screen ad on levelscreen, nothing on viewselected1 and a banner on home, hence
  // four lines.
  for (int visit = 0; visit < 2; ++visit) {
    tap_on("Play.png");
    harness->frames(1);
    tap_on("char1.png");
    harness->frames(1);
    tap_on("home.png");
    harness->frames(1);
  }
  EXPECT_EQ(lines("ad "), (std::vector<std::string>{"ad fullscreen admob", "ad banner admob 1",
                                                    "ad fullscreen admob", "ad banner admob 1"}));
  EXPECT_EQ(lines("scene "),
            (std::vector<std::string>{"scene levelscreen", "scene viewselected1", "scene home",
                                      "scene levelscreen", "scene viewselected1", "scene home"}));
  // Home is shown three times, but the music start of the opening start() is not in the log.
  EXPECT_EQ(count("music play background4.mp3 loop"), 2u);
}

TEST_F(JourneyTest, EveryEffectPlaysOnceAtNormalPitchCentredAndAtFullGain) {
  start(home::createScene());
  tap_on("mainsound.png");
  // The first tap muted the game and swapped the image, so the switch now goes by this name. The
  // click of this tap sounds before the volume returns, and must still have gain 1: muting acts on
  // the volumes, not on an effect's gain.
  tap_on("mainmute.png");
  tap_on("Play.png");
  harness->frames(1);
  tap_on("char2.png");
  harness->frames(1);
  tap_on("Button.png");  // the first start button: the makeup studio
  harness->frames(1);
  ASSERT_EQ(running(), "makeup_view");
  through_popout(*this, 380);  // restart, with its own sound
  harness->advance(1.5f);
  // Keeps the loop below from passing on an empty or short list.
  ASSERT_GE(harness->effects().size(), 6u);
  for (const auto& e : harness->effects()) {
    SCOPED_TRACE(e.name);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
  }
}

}  // namespace
}  // namespace scenetest
