// The log lines every screen writes: its size and sound state at creation, and the finger's
// position while it moves.
#include <cstdio>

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
                                           moving_case{"drumview", &drumview::createScene, false}),
                         [](const auto& named) { return std::string(named.param.screen); });

// A finger that goes down on a button or a menu item and moves: the item keeps its touch (it still
// acts when the finger comes up on it), and the log has every move all the same.
struct drag_case {
  const char* screen;
  factory make;
  const char* open;    // tapped first, to show the target (the pop-out toggle), or null
  const char* target;  // the image of the button the finger goes down on
  const char* acted;   // a line the target's own handling prints on release, or null for none
};
void PrintTo(const drag_case& c, std::ostream* os) {
  *os << c.screen << " on " << c.target;
}

std::string position_line(engine::Vec2 p) {
  char line[160];
  std::snprintf(line, sizeof line, "log setPosition(Vec2(Winsize.width/1024*%f,Winsize.height/768*%f))",
                static_cast<double>(p.x), static_cast<double>(p.y));
  return line;
}

class DragFromAButtonTest : public SceneTest, public ::testing::WithParamInterface<drag_case> {};

TEST_P(DragFromAButtonTest, LogsEveryMoveAndLeavesTheTouchToTheButton) {
  start(GetParam().make());
  if (GetParam().open) {
    tap_on(GetParam().open);
    harness->advance(1.0f);
  }
  harness->clearLines();
  const engine::Vec2 c = centre(node(GetParam().target));
  const std::vector<engine::Vec2> path = {{c.x + 3, c.y + 1}, {c.x + 6, c.y - 2}, {c.x + 2, c.y + 4}};
  harness->touchAt(engine::TouchPhase::Began, c);
  std::vector<std::string> expected;
  for (engine::Vec2 p : path) {
    harness->touchAt(engine::TouchPhase::Moved, p);
    expected.push_back(position_line(p));
  }
  EXPECT_EQ(lines("log setPosition"), expected);
  harness->touchAt(engine::TouchPhase::Ended, path.back());
  harness->frames(2);
  if (GetParam().acted) {
    EXPECT_EQ(count(GetParam().acted), 1u) << "the button lost its touch";
  }
  EXPECT_EQ(lines("log setPosition"), expected) << "a release writes no position";
}

INSTANTIATE_TEST_SUITE_P(Screens, DragFromAButtonTest,
                         ::testing::Values(drag_case{"makeup_view", &makeup_view::createScene, "menu.png",
                                                     "sound.png", "volume music 0"},
                                           drag_case{"dressup_view", &dressup_view::createScene, "menu.png",
                                                     "home.png", "scene home"},
                                           drag_case{"viewselected1", &viewselected1::createScene, nullptr,
                                                     "viewselect2.png", nullptr}),
                         [](const auto& named) { return std::string(named.param.screen); });

}  // namespace
}  // namespace scenetest
