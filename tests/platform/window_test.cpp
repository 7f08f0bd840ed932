// The real window under Xvfb: a script in a window prints what it prints headless, mouse clicks
// are finger 0, hiding the window is a trip to the background, a recorded session replays to the
// same output, closing ends the game cleanly, and the loop sleeps on events while the app is away. Run
// through xvfb-run (label "display").
#include "platform/window.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets.h"
#include "engine/headless/plain_files.h"
#include "engine/headless/recorder.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_images.h"
#include "engine/sdl/sdl_renderer.h"
#include "platform/desktop/script_driver.h"
#include "platform/live_loop.h"
#include "platform/session.h"
#include "platform/window_events.h"
#include "probe/probe_app.h"
#include "probe/probe_assets.h"
#include "process.h"
#include "rect_quad.h"
#include "sdl_events.h"
#include "temp_dir.h"

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// Sanitizer settings for runs that open a display: Mesa's driver kept loaded, suppressions for
// outside libraries only.
ProcessOptions displayOptions(const std::string& input = "") {
  ProcessOptions o;
  o.input = input;
  if (std::string(MESA_PRELOAD).size()) o.env.emplace_back("LD_PRELOAD", MESA_PRELOAD);
  o.env.emplace_back("LSAN_OPTIONS", std::string("suppressions=") + LSAN_SUPPRESSIONS);
  o.env.emplace_back("SDL_AUDIODRIVER", "dummy");
  return o;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_TRUE(probe::writeAssets(assets_.path()));
  }
  // xdotool, with its output.
  static std::string xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {XDOTOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOptions o;
    o.killAfterSeconds = 30;
    return runProcess(argv, o).out;
  }
  static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }
  std::string playInAWindow(const std::vector<std::string>& more);
  TempDir assets_;
};

TEST_F(WindowTest, AScriptInAWindowPrintsWhatItPrintsHeadless) {
  const std::string script = "wait 0.2\ntap 256 192\nwait 0.2\ndown 30 40 3\nup 30 40 3\ndump\necho end\n";
  const ProcessResult windowed =
      runProcess({PROBE_GAME, "--assets", assets_.path(), "--script", "-"}, displayOptions(script));
  const ProcessResult headless = runProcess(
      {PROBE_GAME, "--headless", "--assets", assets_.path(), "--script", "-"}, displayOptions(script));
  EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
  EXPECT_EQ(windowed.outLines().back(), "echo end");
  EXPECT_EQ(windowed.out, headless.out);
}

// Clicks the probe's button, drags, hides and shows the window, then closes it; the output.
std::string WindowTest::playInAWindow(const std::vector<std::string>& more) {
  std::vector<std::string> argv = {PROBE_GAME, "--assets", assets_.path(), "--verbose"};
  argv.insert(argv.end(), more.begin(), more.end());
  Child game(argv, displayOptions());
  EXPECT_TRUE(game.started());
  // The window carries the view's name.
  const std::string id = xdo({"search", "--sync", "--onlyvisible", "--name", "^My Game$"});
  EXPECT_FALSE(id.empty()) << game.errors();
  const std::string window = id.substr(0, id.find('\n'));
  settle();
  // Hidden while the music plays: it pauses, and resumes when the window is back.
  xdo({"windowunmap", window});
  settle();
  xdo({"windowmap", window});
  settle();
  // Grid (256, 192) is window (256, 576) at the visible size: the probe's button.
  xdo({"mousemove", "--window", window, "256", "576", "click", "1"});
  settle();
  xdo({"mousemove", "--window", window, "100", "100", "mousedown", "1", "mousemove", "--window", window,
       "150", "120", "mouseup", "1"});
  settle();
  game.signal(SIGTERM);  // SDL turns it into a quit, as closing the window does
  const std::string out = game.drainOutput(30);
  EXPECT_EQ(game.wait(30), 0) << game.errors();
  const Lines lines = splitLines(out);
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("music pause")) << out;
  EXPECT_TRUE(has("music resume")) << out;
  EXPECT_TRUE(has("log tapped")) << out;
  EXPECT_TRUE(has("scene second")) << out;
  EXPECT_TRUE(has("log touch began 0 100.5 667.5")) << out;  // the pixel's centre, y up
  EXPECT_TRUE(has("log touch ended 0 150.5 647.5")) << out;
  return out;
}

TEST_F(WindowTest, ClicksHidingAndClosingTheWindow) {
  playInAWindow({});
}

// The event lines are for scripts, monkeys and --verbose: a game played in a window prints none.
TEST_F(WindowTest, APlainGameInAWindowPrintsNothing) {
  Child game({PROBE_GAME, "--assets", assets_.path()}, displayOptions());
  ASSERT_TRUE(game.started());
  const std::string id = xdo({"search", "--sync", "--onlyvisible", "--name", "^My Game$"});
  ASSERT_FALSE(id.empty()) << game.errors();
  const std::string window = id.substr(0, id.find('\n'));
  settle();
  xdo({"mousemove", "--window", window, "256", "576", "click", "1"});
  settle();
  game.signal(SIGTERM);
  const std::string out = game.drainOutput(30);
  EXPECT_EQ(game.wait(30), 0) << game.errors();
  EXPECT_EQ(out, "");
}

TEST_F(WindowTest, ARecordedWindowSessionReplaysToTheSameOutput) {
  TempDir dir;
  const std::string record = dir.file("session.txt");
  const std::string live = playInAWindow({"--record", record});
  const ProcessResult replay = runProcess(
      {PROBE_GAME, "--headless", "--assets", assets_.path(), "--script", record}, displayOptions());
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, live) << "the recording:\n"
                              <<
      [&] {
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }();
}

TEST_F(WindowTest, FullscreenLetterboxesOnTheWholeScreen) {
  const ProcessResult r =
      runProcess({PROBE_GAME, "--fullscreen", "--assets", assets_.path(), "--script", "-"},
                 displayOptions("wait 0.2\ntap 256 192\nwait 0.2\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("scene second"), std::string::npos) << r.out;
}

// A fullscreen window takes its display's size only once it shows, after the session is made: the
// picture set is chosen by that size from the start, on a screen of its own large enough for the
// 2x set.
TEST_F(WindowTest, AFullscreenWindowOnALargeScreenReadsThe2xSetFromTheStart) {
  std::filesystem::create_directory(assets_.path() + "/2x");
  ASSERT_TRUE(probe::writePng(assets_.path() + "/2x/face.png", 2 * probe::kFaceSize, 2 * probe::kFaceSize,
                              0xf0a050ffu));
  ASSERT_TRUE(probe::writePng(assets_.path() + "/2x/button.png", 2 * probe::kButtonWidth,
                              2 * probe::kButtonHeight, 0x3060e0ffu));
  ProcessOptions o = displayOptions("memory\n");
  o.unset.push_back("DISPLAY");
  const ProcessResult r =
      runProcess({XVFB_RUN, "-a", "-s", "-screen 0 2560x1600x24", PROBE_GAME, "--fullscreen", "--size",
                  "1024x768", "--assets", assets_.path(), "--script", "-"},
                 o);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::uint64_t twice =
      (4u * probe::kFaceSize * probe::kFaceSize + 4u * probe::kButtonWidth * probe::kButtonHeight) * 4;
  const Lines lines = r.outLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("texture_bytes " + std::to_string(twice)), std::string::npos) << lines.back();
}

// A window in this very process, to push SDL events at it and read its pixels back.
class OwnWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Window::Settings s;
    s.title = "My Game";
    std::string error;
    window_ = Window::open(s, &error);
    ASSERT_TRUE(window_) << error;
    window_->show();
    events_ = std::make_unique<WindowEvents>(*window_, engine::Size{1024, 768});
    settle();
    events_->poll();
  }
  void TearDown() override {
    events_.reset();
    window_.reset();
    SDL_Quit();
  }
  // A session over the probe's assets drawing into this window, printing nothing.
  Session::Config sessionConfig() {
    Session::Config c;
    c.assetDir = assets_.path();
    c.files = &files_;
    c.windowRenderer = window_->renderer();
    c.out = nullptr;
    return c;
  }
  engine::headless::PlainFiles files_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<WindowEvents> events_;
};

TEST_F(OwnWindowTest, RealFingersAreTouchesOfTheirOwnAndSyntheticEventsAreDropped) {
  std::vector<SDL_Event> sent = {finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f, 5),
                                 finger(SDL_FINGERDOWN, 200, 0.75f, 0.25f, 5),
                                 finger(SDL_FINGERMOTION, 100, 0.30f, 0.5f, 5),
                                 finger(SDL_FINGERMOTION, 100, 0.35f, 0.5f, 5),  // merged with the one before
                                 finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                                 finger(SDL_FINGERUP, 200, 0.75f, 0.25f, 5)};
  sent.insert(sent.begin() + 1, mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  for (SDL_Event& e : sent) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  std::vector<ShellEvent> got;
  for (const ShellEvent& e : events_->poll())
    if (e.kind == ShellEvent::Kind::Touch) got.push_back(e);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].finger, 1);
  EXPECT_EQ(got[0].phase, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(got[0].scene.x, 256);
  EXPECT_FLOAT_EQ(got[0].scene.y, 384);
  EXPECT_EQ(got[1].finger, 2);
  EXPECT_FLOAT_EQ(got[1].scene.y, 576);
  EXPECT_EQ(got[2].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(got[2].scene.x, 0.35f * 1024);
  EXPECT_EQ(got[3].finger, 2);
  EXPECT_EQ(got[3].phase, engine::TouchPhase::Ended);
}

// A node that counts the frames it is stepped in and ends the loop from the first one after `armed`.
class FrameWatch : public engine::Node {
 public:
  FrameWatch() { scheduleUpdate(); }
  void update(float) override {
    ++frames;
    if (!armed) return;
    SDL_Event quit = plain(SDL_QUIT);
    SDL_PushEvent(&quit);
    armed = false;
  }
  int frames = 0;
  bool armed = false;
};

TEST_F(OwnWindowTest, InTheBackgroundTheLoopWaitsOnEventsAndStepsNothingThenComesBack) {
  const Session::Config c = sessionConfig();
  Session session(c, std::make_unique<probe::ProbeApp>());
  ASSERT_TRUE(session.launch());
  session.tick(0);  // the first scene on stage
  ASSERT_NE(session.director().runningScene(), nullptr);
  auto* watch =
      static_cast<FrameWatch*>(session.director().runningScene()->addChild(std::make_unique<FrameWatch>()));

  LiveLoop loop(session, *window_, *events_);
  constexpr int kWaits = 5;
  std::vector<std::uint64_t> framesAtWait;
  loop.setWait([&](int ms) {
    EXPECT_GT(ms, 0) << "a wait of no time is a spin";
    EXPECT_TRUE(session.inBackground());
    framesAtWait.push_back(session.director().frameCount());
    EXPECT_EQ(watch->frames, 0) << "a frame was stepped while the app was away";
    // Each wait here returns as a timeout would; the last one brings the window back.
    if (framesAtWait.size() == kWaits) {
      SDL_Event shown = windowEvent(SDL_WINDOWEVENT_SHOWN);
      SDL_PushEvent(&shown);
      watch->armed = true;
    }
  });
  SDL_Event hidden = windowEvent(SDL_WINDOWEVENT_HIDDEN);
  ASSERT_EQ(SDL_PushEvent(&hidden), 1) << SDL_GetError();
  loop.run();

  ASSERT_EQ(framesAtWait.size(), static_cast<std::size_t>(kWaits)) << "the loop went on waiting once back";
  for (std::uint64_t f : framesAtWait) EXPECT_EQ(f, framesAtWait.front());
  EXPECT_FALSE(session.inBackground());
  EXPECT_EQ(watch->frames, 1) << "the first frame back ends the loop";
}

// A script's waits are game time: a window that loses focus plays on, and one minimised or hidden
// holds the script until it is back, instead of letting its waits run out on a stopped game.
TEST_F(OwnWindowTest, AScriptsWaitsAreGameTimeWhateverTheWindowGoesThrough) {
  const struct {
    const char* what;
    Uint8 away, back;  // `back` arrives from elsewhere a moment later; 0: nothing comes
  } cases[] = {
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, 0},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
  };
  for (const auto& c : cases) {
    Session session(sessionConfig(), std::make_unique<probe::ProbeApp>());
    ASSERT_TRUE(session.launch());
    ScriptDriver driver(session, "", window_.get(), events_.get());
    driver.frames(1);
    const std::uint64_t before = session.director().frameCount();
    SDL_Event away = windowEvent(c.away);
    ASSERT_EQ(SDL_PushEvent(&away), 1) << SDL_GetError();
    std::thread later([&] {
      if (!c.back) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      SDL_Event back = windowEvent(c.back);
      SDL_PushEvent(&back);
    });
    driver.frames(30);
    later.join();
    EXPECT_EQ(session.director().frameCount() - before, 30u)
        << c.what << ": the script's wait passed without the game";
    EXPECT_FALSE(session.inBackground()) << c.what;
  }
}

// Ends the loop at its `last` frame, and pushes `event` at the window in frame `at`.
class Timeline : public engine::Node {
 public:
  Timeline(int at, SDL_Event event, int last) : at_(at), last_(last), event_(event) { scheduleUpdate(); }
  void update(float) override {
    ++frames;
    SDL_Event quit = plain(SDL_QUIT);
    if (frames == at_) SDL_PushEvent(&event_);
    if (frames == last_) SDL_PushEvent(&quit);
  }
  int frames = 0;

 private:
  int at_, last_;
  SDL_Event event_;
};

TEST_F(OwnWindowTest, AStillScreenIsPresentedOnceAndAgainOnlyAfterTheWindowLostItsPicture) {
  const Session::Config c = sessionConfig();
  for (Uint8 spoiler : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    SCOPED_TRACE(static_cast<int>(spoiler));
    Session session(c, std::make_unique<probe::ProbeApp>());
    ASSERT_TRUE(session.launch());
    auto* timeline = static_cast<Timeline*>(session.director().runningScene()->addChild(
        std::make_unique<Timeline>(20, windowEvent(spoiler), 40)));
    const std::uint64_t presentsBefore = window_->presentCount();
    WindowEvents events(*window_, engine::Size{1024, 768});  // its own: the last one saw a quit
    LiveLoop(session, *window_, events).run();

    EXPECT_EQ(timeline->frames, 40) << "every frame steps the game, drawn or not";
    // The first frame, and the one after the window's news; the other 38 are held back.
    EXPECT_EQ(session.framesDrawn(), 2u);
    EXPECT_EQ(session.framesSkipped(), 38u);
    EXPECT_EQ(window_->presentCount() - presentsBefore, 2u) << "a frame not drawn is not presented";
  }
}

TEST_F(OwnWindowTest, TheContextHasTheBitsTheAppAskedFor) {
  // The defaults are the game's request: 8 bits of each colour and alpha, 24 of depth, 8 of stencil.
  const engine::GLContextAttrs asked;
  struct Bits {
    SDL_GLattr attr;
    int least;
  };
  for (const Bits b : {Bits{SDL_GL_RED_SIZE, asked.red}, Bits{SDL_GL_GREEN_SIZE, asked.green},
                       Bits{SDL_GL_BLUE_SIZE, asked.blue}, Bits{SDL_GL_ALPHA_SIZE, asked.alpha},
                       Bits{SDL_GL_DEPTH_SIZE, asked.depth}, Bits{SDL_GL_STENCIL_SIZE, asked.stencil}}) {
    int value = -1;
    ASSERT_EQ(SDL_GL_GetAttribute(b.attr, &value), 0) << SDL_GetError();
    EXPECT_GE(value, b.least) << b.attr;
  }
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window_->sdl())), "My Game");
}

TEST_F(OwnWindowTest, AResizedWindowLetterboxesThePictureInsteadOfStretchingIt) {
  SDL_SetWindowSize(window_->sdl(), 1280, 768);
  int w = 0, h = 0;
  for (int i = 0; i < 100 && w != 1280; ++i) {
    events_->poll();
    SDL_GetRendererOutputSize(window_->renderer(), &w, &h);
    SDL_Delay(20);
  }
  ASSERT_EQ(w, 1280) << "the window did not grow";
  // The renderer learns the new size from the window's events, which may come a little later.
  settle();
  events_->poll();
  EXPECT_EQ(window_->view({1024, 768}).letterbox.offsetX, 128);

  ASSERT_TRUE(probe::writePng(assets_.file("white.png"), 4, 4, 0xffffffffu, false));
  engine::headless::PlainFiles files;
  engine::AssetFolder folder(assets_.path(), files);
  engine::headless::Recorder lines;
  engine::headless::RecordingLog log(lines);
  engine::sdl::SdlImages images;
  engine::TextureCache cache(folder, images, log);
  engine::DrawList list;
  list.setScreen({1024, 768});
  list.add(test_quads::rectQuad(cache.get("white.png")->id, engine::Rect(0, 0, 1024, 768)));
  {
    engine::sdl::SdlRenderer renderer(window_->renderer(), images);
    // GL grows its back buffer at the first present after a resize, as the frame loop's next frame does.
    renderer.render(list, cache);
    window_->present();
    renderer.render(list, cache);
    auto pixel = [&](int x, int y) {
      Uint32 p = 0;
      SDL_Rect r{x, y, 1, 1};
      SDL_RenderReadPixels(window_->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
      return p & 0xffffff;
    };
    EXPECT_EQ(pixel(64, 384), 0u) << "the left bar";
    EXPECT_EQ(pixel(640, 384), 0xffffffu) << "the picture";
    EXPECT_EQ(pixel(1215, 384), 0u) << "the right bar";
    window_->present();
  }
}

#ifdef GAME
TEST_F(WindowTest, TheGameOpensItsWindowAndQuits) {
  const ProcessResult r =
      runProcess({GAME, "--assets",
                  std::filesystem::is_directory(LUMARINE_ASSET_DIR) ? LUMARINE_ASSET_DIR : assets_.path(),
                  "--script", "-"},
                 displayOptions("wait 0.5\nquit\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const Lines lines = r.outLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "scene home"), lines.end()) << r.out;
}

// In its window the game gets the pictures of the screens ahead ready while a screen idles; what it
// prints and the shots it takes are those of the headless run, which gets nothing ready ahead. The
// shots are compared within a few levels: under heavy load the window's run now and then blended
// the pictures' soft edges up to 4 levels apart from the headless run's (every screen alike, the
// title's pictures included, which come from the same decodes as before); a picture missing, late
// or another shows far more than that.
TEST_F(WindowTest, TheGameInItsWindowPrintsAndShootsWhatItDoesHeadless) {
  if (!std::filesystem::is_directory(LUMARINE_ASSET_DIR)) GTEST_SKIP() << "no generated assets";
  std::ifstream in(FIRST_VISIT_SCRIPT);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(script.empty());
  TempDir windowShots, headlessShots;
  const ProcessResult windowed =
      runProcess({GAME, "--assets", LUMARINE_ASSET_DIR, "--script", "-", "--shots", windowShots.path()},
                 displayOptions(script));
  const ProcessResult headless = runProcess(
      {GAME, "--headless", "--assets", LUMARINE_ASSET_DIR, "--script", "-", "--shots", headlessShots.path()},
      displayOptions(script));
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  EXPECT_EQ(windowed.out, headless.out);
  constexpr int kLevels = 8;
  int shots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(headlessShots.path())) {
    const std::string name = entry.path().filename().string();
    const engine::sdl::SurfacePtr a = engine::sdl::loadPng(windowShots.file(name)),
                                  b = engine::sdl::loadPng(entry.path().string());
    ASSERT_TRUE(a && b) << name;
    ASSERT_EQ(a->w, b->w) << name;
    ASSERT_EQ(a->h, b->h) << name;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
      const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
      const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
      for (int x = 0; x < a->w * 4; ++x) worst = std::max(worst, std::abs(ra[x] - rb[x]));
    }
    EXPECT_LE(worst, kLevels) << name;
    ++shots;
  }
  EXPECT_EQ(shots, 5);
}
#endif

}  // namespace
}  // namespace platform::testing
