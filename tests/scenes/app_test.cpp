// The application object: launch, GL attributes, background and foreground; and what happens when
// a screen cannot be created.
#include "app/game_app.h"
#include "app/globals.h"
#include "engine/application.h"
#include "fixture.h"
#include "scenes/common/scene_layer.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace scenetest {
namespace {

using AppTest = SceneTest;

TEST_F(AppTest, LaunchGivesTheDirectorAMyGameViewAndRunsTheHomeScreen) {
  game_app app;
  // The harness starts without a view, so the one found after launch must come from the app.
  ASSERT_EQ(harness->director().view(), nullptr);
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  ASSERT_NE(harness->director().view(), nullptr);
  EXPECT_EQ(harness->director().view()->name(), "My Game");
  EXPECT_EQ(running(), "home");
  // The whole list is compared in order: the banner and the music come first, then the lines
  // logged while home is built, and the scene start last. An extra event or a changed order fails
  // here.
  EXPECT_EQ(events(), (std::vector<std::string>{"ad banner admob 1", "music play background4.mp3 loop",
                                                "log WIDTH==1024.000000", "log HEIGHT==768.000000", "log off",
                                                "scene home"}));
}

TEST_F(AppTest, LaunchKeepsAViewTheShellAlreadyGave) {
  // Set before launch, so finding this name afterwards shows that launch did not put its own "My
  // Game" view in its place.
  harness->director().setView(std::make_unique<engine::GLView>("shell window", engine::Size{1024, 768}));
  game_app app;
  EXPECT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(harness->director().view()->name(), "shell window");
  EXPECT_EQ(running(), "home");
}

TEST_F(AppTest, AsksForAnRgba8888ContextWith24BitDepthAnd8BitStencil) {
  const engine::GLContextAttrs attrs = game_app().glContextAttrs();
  EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
            (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST_F(AppTest, BackgroundStopsFramesAndPausesTheMusicForegroundRestartsBoth) {
  game_app app;
  app.applicationDidFinishLaunching();
  // Launch records its own banner, music and scene lines; they are dropped so that the final
  // comparison sees only the pause and the resume.
  harness->clearLines();
  app.applicationDidEnterBackground();
  EXPECT_FALSE(harness->director().isAnimating());
  // Taken once the app is in the background: asking the harness for ten frames must leave this
  // count unchanged.
  const auto frame = harness->director().frameCount();
  harness->frames(10);
  EXPECT_EQ(harness->director().frameCount(), frame);
  app.applicationWillEnterForeground();
  EXPECT_TRUE(harness->director().isAnimating());
  EXPECT_EQ(events(), (std::vector<std::string>{"music pause", "music resume"}));
}

TEST_F(AppTest, MutedMusicIsPausedAndResumedAndStaysSilent) {
  game_app app;
  app.applicationDidFinishLaunching();
  tap_on("mainsound.png");
  // 1 means muted. The test stops here if the tap did not mute, since the checks below would then
  // prove nothing.
  ASSERT_EQ(MUSIC, 1);
  harness->clearLines();
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(events(), (std::vector<std::string>{"music pause", "music resume"}));
  // The resume is still sent while muted; silence comes from the volume staying at zero, not from
  // holding the resume back.
  EXPECT_EQ(audio().backgroundMusicVolume(), 0.0f);
  EXPECT_EQ(MUSIC, 1);
}

// A screen whose creation fails after the base layer's, standing in for any failed creation.
class refusing_screen : public scene_layer<refusing_screen> {
 public:
  static constexpr const char* kName = "refusing_screen";
  bool onTouchBegan(engine::Touch&, engine::TouchEvent&) override { return true; }
  // What every button of the game does: ask for a scene and hand it to its director.
  void open() const { replace_scene(createScene()); }

 private:
  // Returning false here is what makes the creation fail.
  bool layout() override { return false; }
};

TEST_F(AppTest, AFailedCreationLogsAnErrorAndTheRunningScreenStays) {
  start(home::createScene());
  // Kept as a pointer, so the later check demands the very same layer object, not just another
  // home screen.
  engine::Node* before = layer();
  EXPECT_EQ(refusing_screen::create(), nullptr);
  // Built directly, not through create(), so the object exists although its layout would refuse;
  // open() then passes the failed creation's null scene to replace_scene.
  refusing_screen().open();  // a screen made for the running director, never shown
  harness->frames(2);
  EXPECT_EQ(layer(), before);
  EXPECT_EQ(lines("scene "), std::vector<std::string>{});
  // Creation is tried twice, by create() and inside open(), yet exactly one error line is
  // expected.
  EXPECT_EQ(count("log error: could not create refusing_screen"), 1u);
}

// A plain TEST without the fixture, so no harness supplies a director; the first assertion makes
// sure none is left current.
TEST(AppWithoutDirector, EveryScreenFactoryGivesNullInsteadOfCrashing) {
  ASSERT_EQ(engine::Director::current(), nullptr);
  EXPECT_EQ(home::createScene(), nullptr);
  EXPECT_EQ(levelscreen::createScene(), nullptr);
  EXPECT_EQ(viewselected1::createScene(), nullptr);
  EXPECT_EQ(makeup_view::createScene(), nullptr);
  EXPECT_EQ(dressup_view::createScene(), nullptr);
  EXPECT_EQ(drumview::createScene(), nullptr);
}

}  // namespace
}  // namespace scenetest
