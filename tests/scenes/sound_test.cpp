// The sound switch on the home screen and on the pop-out menus, and the sound state carried from
// one screen to the next.
#include <functional>

#include "app/globals.h"
#include "fixture.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/front/home.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

struct switch_case {
  const char* screen;
  factory make;
  bool in_popout;      // the switch is the pop-out menu's sound item, which must be opened first
  engine::Vec2 where;  // grid point of the switch
  int clicks;          // "Button.mp3" per tap: the home screen's touch handler clicks as well
  const char* on_image;
  const char* off_image;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const switch_case& c, std::ostream* os) {
  *os << c.screen;
}

const switch_case kSwitches[] = {
    {"home", &home::createScene, false, {968, 53}, 2, "mainsound.png", "mainmute.png"},
    {"makeup_view", &makeup_view::createScene, true, {958, 260}, 1, "sound.png", "mute.png"},
    {"dressup_view", &dressup_view::createScene, true, {958, 260}, 1, "sound.png", "mute.png"},
};

class SoundSwitchTest : public SceneTest, public ::testing::WithParamInterface<switch_case> {
 protected:
  // The sound and volume lines of one tap on the switch.
  std::vector<std::string> flip() {
    harness->clearLines();
    harness->tap(GetParam().where.x, GetParam().where.y);
    std::vector<std::string> out;
    for (const std::string& l : harness->lines())
      if (l.rfind("sfx ", 0) == 0 || l.rfind("volume ", 0) == 0) out.push_back(l);
    return out;
  }
  std::vector<std::string> expected(const char* volume) const {
    std::vector<std::string> out(static_cast<std::size_t>(GetParam().clicks), "sfx Button.mp3");
    out.push_back(std::string("volume music ") + volume);
    out.push_back(std::string("volume sfx ") + volume);
    return out;
  }
};

TEST_P(SoundSwitchTest, ARoundTripMutesAndUnmutesWithClicksBeforeTheVolumes) {
  const switch_case& c = GetParam();
  start(c.make());
  if (c.in_popout) {
    harness->tap(958, 620);
    harness->advance(1.0f);
  }
  EXPECT_NE(harness->findByImage(c.on_image), nullptr);

  // Each tap moves to the other state: off first, then back on.
  struct state {
    const char* volume_line;
    int music;
    float volume;
    const char* shown;
    const char* gone;
  };
  const state kStates[] = {{"0", 1, 0.0f, c.off_image, c.on_image}, {"1", 0, 1.0f, c.on_image, c.off_image}};
  for (const state& after : kStates) {
    EXPECT_EQ(flip(), expected(after.volume_line));
    EXPECT_EQ(MUSIC, after.music);
    EXPECT_EQ(audio().backgroundMusicVolume(), after.volume);
    EXPECT_EQ(audio().effectsVolume(), after.volume);
    EXPECT_NE(harness->findByImage(after.shown), nullptr);
    EXPECT_EQ(harness->findByImage(after.gone), nullptr);
  }
  EXPECT_EQ(running(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& named) { return std::string(named.param.screen); });

// Muted on one screen, then on to the next by the game's own buttons.
struct carry_case {
  const char* name;
  factory first;
  std::function<void(SceneTest&)> mute_and_leave;
  const char* arrives_at;
  const char* muted_image;
};
// Test names and failure messages show the case, not its bytes.
void PrintTo(const carry_case& c, std::ostream* os) {
  *os << c.name;
}

void open_popout(SceneTest& t) {
  t.harness->tap(958, 620);
  t.harness->advance(1.0f);
}

const carry_case kCarries[] = {
    {"HomeToMakeup", &home::createScene,
     [](SceneTest& t) {
       t.harness->tap(968, 53);  // mute
       t.tap_on("Play.png");
       t.tap_on("char1.png");
       t.tap_on("Button.png");  // the first start button
     },
     "makeup_view", "mute.png"},
    {"MakeupToHome", &makeup_view::createScene,
     [](SceneTest& t) {
       open_popout(t);
       t.harness->tap(958, 260);  // mute
       t.harness->tap(958, 500);  // home item
     },
     "home", "mainmute.png"},
    {"DressupRestarted", &dressup_view::createScene,
     [](SceneTest& t) {
       open_popout(t);
       t.harness->tap(958, 260);  // mute
       t.harness->tap(958, 380);  // restart item
       t.harness->advance(1.0f);  // the fade
     },
     "dressup_view", "mute.png"},
};

class CarryTest : public SceneTest, public ::testing::WithParamInterface<carry_case> {};

TEST_P(CarryTest, TheNextScreenShowsTheMuteAndStaysSilent) {
  const carry_case& c = GetParam();
  start(c.first());
  c.mute_and_leave(*this);
  harness->frames(1);
  EXPECT_EQ(running(), c.arrives_at);
  EXPECT_NE(harness->findByImage(c.muted_image), nullptr);
  EXPECT_EQ(count("log on"), 1u);
  EXPECT_EQ(count("log off"), 0u);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(audio().backgroundMusicVolume(), 0.0f);
  EXPECT_EQ(audio().effectsVolume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Journeys, CarryTest, ::testing::ValuesIn(kCarries),
                         [](const auto& named) { return std::string(named.param.name); });

using MusicTest = SceneTest;

TEST_F(MusicTest, TheHomeScreenRestartsItsMusicEvenWhenMutedAndItStaysSilent) {
  MUSIC = 1;
  audio().setBackgroundMusicVolume(0);
  start(home::createScene(), true);
  EXPECT_EQ(count("music play background4.mp3 loop"), 1u);
  EXPECT_EQ(audio().backgroundMusicVolume(), 0.0f);
  EXPECT_NE(harness->findByImage("mainmute.png"), nullptr);
}

}  // namespace
}  // namespace scenetest
