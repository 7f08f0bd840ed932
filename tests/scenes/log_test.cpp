// The log lines every screen writes: its size and sound state at creation, and the finger's
// position while it moves.
#include "app/globals.h"
#include "fixture.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

struct creation_case {
  const char* screen;
  factory make;
  int music;
  std::vector<std::string> logs;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const creation_case& c, std::ostream* os) {
  *os << c.screen << " MUSIC " << c.music;
}

const std::string kWidth = "log WIDTH==1024.000000";
const std::string kHeight = "log HEIGHT==768.000000";

class CreationLogTest : public SceneTest, public ::testing::WithParamInterface<creation_case> {};

TEST_P(CreationLogTest, WritesItsSizeAndItsSoundState) {
  MUSIC = GetParam().music;
  start(GetParam().make(), true);
  EXPECT_EQ(lines("log "), GetParam().logs);
  EXPECT_EQ(lines("scene "), std::vector<std::string>{std::string("scene ") + GetParam().screen});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CreationLogTest,
    ::testing::Values(
        creation_case{"home", &home::createScene, 0, {kWidth, kHeight, "log off"}},
        creation_case{"home", &home::createScene, 1, {kWidth, kHeight, "log on"}},
        creation_case{"levelscreen", &levelscreen::createScene, 0, {kWidth, kHeight}},
        creation_case{"viewselected1", &viewselected1::createScene, 1, {kWidth, kHeight}},
        creation_case{"makeup_view", &makeup_view::createScene, 0, {kWidth, kHeight, "log off"}},
        creation_case{"dressup_view", &dressup_view::createScene, 1, {kWidth, kHeight, "log on"}},
        creation_case{"drumview", &drumview::createScene, 1, {kWidth, kHeight, "log on"}}),
    [](const auto& named) {
      return std::string(named.param.screen) + "_music" + std::to_string(named.param.music);
    });

struct moving_case {
  const char* screen;
  factory make;
  bool still;  // nothing on the screen moves by itself or with the finger
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const moving_case& c, std::ostream* os) {
  *os << c.screen;
}

class PositionLogTest : public SceneTest, public ::testing::WithParamInterface<moving_case> {};

TEST_P(PositionLogTest, OneLinePerMoveAtTheUnconvertedTouchLocation) {
  use_size({1280, 720});
  start(GetParam().make());
  const std::string before = harness->dump();
  harness->down(512, 760);
  harness->move(500, 700);
  harness->move(400, 640);
  harness->move(300, 600);
  harness->up(300, 600);
  // Grid (500, 700) is the scene point (625, 656.25) on this screen.
  EXPECT_EQ(lines("log "),
            (std::vector<std::string>{
                "log setPosition(Vec2(Winsize.width/1024*625.000000,Winsize.height/768*656.250000))",
                "log setPosition(Vec2(Winsize.width/1024*500.000000,Winsize.height/768*600.000000))",
                "log setPosition(Vec2(Winsize.width/1024*375.000000,Winsize.height/768*562.500000))",
            }));
  EXPECT_EQ(running(), GetParam().screen);
  if (GetParam().still) {
    EXPECT_EQ(harness->dump(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PositionLogTest,
                         ::testing::Values(moving_case{"home", &home::createScene, false},
                                           moving_case{"levelscreen", &levelscreen::createScene, true},
                                           moving_case{"viewselected1", &viewselected1::createScene, false},
                                           moving_case{"makeup_view", &makeup_view::createScene, true},
                                           moving_case{"dressup_view", &dressup_view::createScene, true},
                                           moving_case{"drumview", &drumview::createScene, true}),
                         [](const auto& named) { return std::string(named.param.screen); });

}  // namespace
}  // namespace scenetest
