// A headless session hosting the probe game: the printed lines of launch, touches, lifecycle and
// dumps, shots at the visible size, and a recorded session that replays to the very same output.
#include "platform/session.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_arrival.h"
#include "engine/headless/plain_files.h"
#include "engine/sdl/image_prefetch.h"
#include "memory_file.h"
#include "platform/desktop/script_driver.h"
#include "platform/desktop/script_runner.h"
#include "platform/desktop/script_writer.h"
#include "probe/probe_app.h"
#include "probe/probe_assets.h"
#include "probe/probe_layer.h"
#include "temp_dir.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Each test gets its own freshly written probe assets and an empty shots folder. Tests hold a
// MemoryFile for the printed lines, declared before the session so that it outlives it, and
// compare those lines afterwards.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(probe::writeAssets(assets_.path())); }

  // Launches a session without a window or audio check of its own; the files it reads come from
  // the fixture. A failed launch is only an EXPECT, since ASSERT cannot be used in a function that
  // returns a value, so the caller still gets the session.
  std::unique_ptr<Session> start(testing::MemoryFile& out, engine::Size visible = {1024, 768}) {
    Session::Config c;
    c.assetDir = assets_.path();
    c.files = &files_;
    c.visible = visible;
    c.out = out.file();
    auto s = std::make_unique<Session>(c, std::make_unique<probe::ProbeApp>());
    EXPECT_TRUE(s->launch());
    return s;
  }

  // Runs a whole script against a session and returns the runner's code, 0 when every step worked.
  // Driver and runner live only for this call, so a test may call it again on the same session.
  // The error text goes to errors_, which callers stream into their assertion after the call has
  // filled it.
  int play(Session& s, const std::string& script) {
    ScriptDriver driver(s, shots_.path(), nullptr, nullptr);
    ScriptRunner runner(driver);
    std::istringstream in(script);
    std::ostringstream err;
    const int code = runner.run(in, err);
    errors_ = err.str();
    return code;
  }

  // Shots go to a folder apart from the assets, so a written picture can never be taken for one of
  // the game's.
  testing::TempDir assets_, shots_;
  engine::headless::PlainFiles files_;
  std::string errors_;
};

TEST_F(SessionTest, LaunchPrintsTheFirstScene) {
  testing::MemoryFile out;
  auto s = start(out);
  // These four lines open the output of every default-size launch; the tests below that look at
  // begin() + 4 rely on there being exactly four, so a new launch line means changing them too.
  EXPECT_EQ(out.lines(),
            (Lines{"music play tune.mp3 loop", "log size 1024x768", "missing absent.png", "scene probe"}));
  EXPECT_EQ(s->scenesSeen(), (std::set<std::string>{"probe"}));
}

TEST_F(SessionTest, ATapOnTheButtonPrintsItsEffectsInOrder) {
  testing::MemoryFile out;
  auto s = start(out);
  // The first tap hits the button and opens the second scene; the second tap misses the button's
  // place and is answered by that new scene, which does its ad and audio work between the touch's
  // began and ended lines.
  ASSERT_EQ(play(*s, "tap 256 192\ntap 10 10\n"), 0) << errors_;
  const Lines lines = out.lines();
  const Lines tail(lines.begin() + 4, lines.end());
  EXPECT_EQ(tail, (Lines{"sfx click.mp3", "log tapped", "ad banner admob 3", "log size 1024x768",
                         "scene second", "log touch began 0 10 10", "ad fullscreen chartboost",
                         "volume music 0", "volume sfx 0", "music stop", "log touch ended 0 10 10"}));
}

// A platform's own reader and ad networks (as on Android): the assets are looked up through the one,
// and every ad request reaches the other as well as the printed lines.
TEST_F(SessionTest, LentFilesAndAdNetworksAreUsed) {
  // Counts lookups and reads alike and hands both to the plain reader, so the game behaves as
  // usual while the count shows that the lent source was the one asked.
  struct CountingFiles final : engine::FileSource {
    engine::headless::PlainFiles plain;
    int asked = 0;
    bool isFile(const std::string& path) override {
      ++asked;
      return plain.isFile(path);
    }
    std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override {
      ++asked;
      return plain.read(path, maxBytes);
    }
  } files;
  struct ListedAds final : engine::AdBridge {
    Lines calls;
    void showBanner(std::string_view network, int code) override {
      calls.push_back(std::string(network) + " banner " + std::to_string(code));
    }
    void showFullscreen(std::string_view network) override {
      calls.push_back(std::string(network) + " fullscreen");
    }
  } ads;
  testing::MemoryFile out;
  Session::Config c;
  c.assetDir = assets_.path();
  c.out = out.file();
  c.files = &files;
  c.ads = &ads;
  // Built by hand because start() always lends the fixture's own files and no ad bridge.
  Session s(c, std::make_unique<probe::ProbeApp>());
  ASSERT_TRUE(s.launch());
  EXPECT_GT(files.asked, 0);
  ASSERT_EQ(play(s, "tap 256 192\ntap 10 10\n"), 0) << errors_;
  EXPECT_EQ(ads.calls, (Lines{"admob banner 3", "chartboost fullscreen"}));
  // Exactly one of each: a lent bridge must neither replace the printed line nor cause it to be
  // printed twice.
  const Lines lines = out.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ad banner admob 3"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ad fullscreen chartboost"), 1);
}

TEST_F(SessionTest, GridPointsScaleWithTheVisibleSize) {
  testing::MemoryFile out;
  auto s = start(out, {2048, 1536});
  // Script points are on the 1024 x 768 grid, so at twice that size 512, 384 becomes 1024, 768.
  // The last number is the finger, which must come through unchanged.
  ASSERT_EQ(play(*s, "down 512 384 4\nmove 1024 768 4\nup 0 0 4\n"), 0) << errors_;
  const Lines lines = out.lines();
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"log touch began 4 1024 768", "log touch moved 4 2048 1536", "log touch ended 4 0 0"}));
}

TEST_F(SessionTest, LifecycleMovesHappenOnceAndCancelTouches) {
  testing::MemoryFile out;
  auto s = start(out);
  // The second background and the second foreground must print nothing, and so must the up at 10
  // 10, because its touch was already cancelled on the way out. The final tap shows that finger 0
  // can begin again afterwards.
  ASSERT_EQ(play(*s, "down 10 10\nbackground\nbackground\nup 10 10\nforeground\nforeground\ntap 20 20\n"), 0);
  const Lines lines = out.lines();
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()),
            (Lines{"log touch began 0 10 10", "music pause", "log touch cancelled 0 10 10", "music resume",
                   "log touch began 0 20 20", "log touch ended 0 20 20"}));
}

TEST_F(SessionTest, DumpIsOneLineOfTheSceneOnScreen) {
  testing::MemoryFile out;
  auto s = start(out);
  ASSERT_EQ(play(*s, "dump\n"), 0);
  const std::string last = out.lines().back();
  // rfind with position 0 matches only at the very start, so this is a "starts with" check.
  EXPECT_EQ(last.rfind("dump {\"type\":\"Scene\"", 0), 0u) << last;
  EXPECT_NE(last.find("\"type\":\"probe\""), std::string::npos);
  EXPECT_NE(last.find("\"image\":\"face.png\""), std::string::npos);
}

TEST_F(SessionTest, ShotsAreTheVisibleSizeAndShowThePictures) {
  testing::MemoryFile out;
  auto s = start(out, {640, 480});
  ASSERT_EQ(play(*s, "shot first\n"), 0) << errors_;
  SDL_Surface* png = IMG_Load(shots_.file("first.png").c_str());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 480);
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the pixel
  // lambda below depends on. Rows are stepped by pitch, since a surface row may be longer than its
  // pixels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  EXPECT_EQ(pixel(320, 240), 0xf0a050) << "the face in the middle";
  // Grid 256 of 1024 is 160 of 640 and grid 192 of 768 is 120 of 480. The grid counts up from the
  // bottom and the picture down from the top, hence 480 - 120.
  EXPECT_EQ(pixel(160, 480 - 120), 0x3060e0) << "the button at grid (256, 192)";
  EXPECT_EQ(pixel(5, 5), 0) << "black where nothing is drawn";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(SessionTest, AShotThatCannotBeWrittenStopsTheScript) {
  testing::MemoryFile out;
  auto s = start(out);
  // play() always uses the existing shots folder, so this driver is made here with a folder that
  // was never created.
  ScriptDriver driver(*s, shots_.file("missing-folder"), nullptr, nullptr);
  ScriptRunner runner(driver);
  std::istringstream in("shot a\n");
  std::ostringstream err;
  EXPECT_EQ(runner.run(in, err), 2);
  EXPECT_EQ(err.str().rfind("script:1: cannot write", 0), 0u) << err.str();
}

// Both outputs are declared outside the two blocks so they outlast the sessions, and the live
// session is gone before the replay starts.
TEST_F(SessionTest, ARecordedSessionReplaysToTheSameOutput) {
  testing::TempDir records;
  const std::string file = records.file("session.txt");
  testing::MemoryFile live, replay;
  {
    auto s = start(live, {1366, 768});
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    ScriptWriter writer(f, s->grid());
    s->setWriter(&writer);
    // Live-like input: arbitrary pixel points, several fingers, idle frames, trips away.
    std::mt19937 rng(17);
    // Fractional points at a width that is not the grid's make the recording carry awkward
    // numbers; any precision lost on the way to the file and back would show in the printed touch
    // lines.
    std::uniform_real_distribution<float> px(0, 1366), py(0, 768);
    std::vector<bool> down(3, false);
    for (int i = 0; i < 400; ++i) {
      // Of ten equally likely values, 0 to 5 touch with one of three fingers, 6 to 8 let up to 19
      // frames pass, and 9 is a trip to the background and back.
      const int what = static_cast<int>(rng() % 10), finger = static_cast<int>(rng() % 3);
      if (what < 6) {
        // A finger that is up can only begin, whatever was drawn; one that is down moves on 0 to 3
        // and ends on 4 or 5. So a draw of 5 twice for the same finger begins it and then ends it.
        const auto phase = !down[finger] ? engine::TouchPhase::Began
                           : what < 4    ? engine::TouchPhase::Moved
                                         : engine::TouchPhase::Ended;
        if (phase == engine::TouchPhase::Began) down[finger] = true;
        if (phase == engine::TouchPhase::Ended) down[finger] = false;
        s->queueTouch(phase, finger, {px(rng), py(rng)});
        s->tick(ScriptTarget::kFrame);
      } else if (what < 9) {
        for (int n = static_cast<int>(rng() % 20); n > 0; --n) s->tick(ScriptTarget::kFrame);
      } else {
        s->background();
        // Going to the background cancels the touches, so the local record must forget them too;
        // otherwise the next draw could move or end a touch the session no longer has.
        std::fill(down.begin(), down.end(), false);
        s->foreground();
      }
    }
    writer.finish();
    // The dump is printed directly and after the writer has finished, so it is not part of the
    // recording; the replay adds its own "dump" to the script to match.
    s->print("dump " + s->dump());
    // The writer is destroyed before the session, so it is detached first. Closing the file then
    // flushes it, which the replay needs to read the whole recording.
    s->setWriter(nullptr);
    std::fclose(f);
  }
  {
    // The same visible size as the live run, because touch lines print scaled points.
    auto s = start(replay, {1366, 768});
    std::ifstream in(file);
    std::stringstream script;
    script << in.rdbuf() << "dump\n";
    ASSERT_EQ(play(*s, script.str()), 0) << errors_;
  }
  const Lines a = live.lines(), b = replay.lines();
  // Guards against two short or empty outputs passing as equal.
  ASSERT_GT(a.size(), 200u);
  EXPECT_EQ(a, b);
}

// With a prefetch and the pictures ahead of each screen, a session asks for them once a screen has
// opened, a frame later, and has decoded only those it neither holds nor lacks the file of; what
// it prints is what a session without them prints.
TEST_F(SessionTest, PicturesAheadAreAskedForOnceAScreenOpensAndChangeNoLine) {
  ASSERT_TRUE(probe::writePng(assets_.file("next.png"), 30, 20, 0x102030ffu));
  ASSERT_TRUE(probe::writePng(assets_.file("later.png"), 20, 30, 0x302010ffu));
  // Plays the same taps with or without the pictures ahead and returns the printed lines. The two
  // runs may step different numbers of idle frames, so the comparison also relies on idle frames
  // printing nothing.
  auto run = [&](bool ahead, std::vector<std::string>* asked, engine::sdl::ImagePrefetch* prefetch) {
    testing::MemoryFile out;
    Session::Config c;
    c.assetDir = assets_.path();
    c.files = &files_;
    c.out = out.file();
    if (ahead) {
      c.prefetch = prefetch;
      c.picturesAhead = [asked](const std::string& screen) {
        asked->push_back(screen);
        return screen == "probe" ? std::vector<std::string>{"face.png", "next.png", "absent.png", "../x.png"}
                                 : std::vector<std::string>{"later.png"};
      };
    }
    Session s(c, std::make_unique<probe::ProbeApp>());
    EXPECT_TRUE(s.launch());
    s.tick(1.0f / 60);
    if (asked) EXPECT_TRUE(asked->empty()) << "asked in the frame that opened the screen";
    s.tick(1.0f / 60);
    if (asked) EXPECT_EQ(*asked, Lines{"probe"});
    // Keeps stepping while decodes are pending, with a limit of 5000 rounds so that a stuck worker
    // fails the test rather than hanging it.
    for (int i = 0; i < 5000 && prefetch && prefetch->pending() > 0; ++i) {
      s.tick(1.0f / 60);
      SDL_Delay(1);
    }
    // The wait between the taps gives the second screen frames in which to open and ask for its
    // own pictures.
    EXPECT_EQ(play(s, "tap 256 192\nwait 0.1\ntap 10 10\n"), 0) << errors_;
    return out.lines();
  };
  std::vector<std::string> asked;
  // Lives outside the run so that its decode count can still be read, and late decodes awaited,
  // after the session has ended.
  engine::sdl::ImagePrefetch prefetch({}, 2);
  const Lines with = run(true, &asked, &prefetch);
  EXPECT_EQ(with, run(false, nullptr, nullptr));
  EXPECT_EQ(asked, (Lines{"probe", "second"}));
  // next.png and later.png; face.png was held, absent.png and ../x.png have no file to read.
  for (int i = 0; i < 5000 && prefetch.decodes() < 2; ++i) SDL_Delay(1);
  // The loop above stops as soon as two decodes are counted; this pause gives an unwanted third
  // one time to show up.
  SDL_Delay(50);
  EXPECT_EQ(prefetch.decodes(), 2u);
}

// A port's arrival hook: says which screens' files are in, and records what it was told to prefer.
class PreferGate final : public engine::AssetArrival {
 public:
  bool screenArrived(std::string_view type) override { return arrived.count(std::string(type)) > 0; }
  // Single files always count as arrived, so only the set of screens can hold anything back.
  bool fileArrived(std::string_view) override { return true; }
  void waiting(bool on) override { waits.push_back(on); }
  void prefer(const std::vector<std::string>& names) override { preferred.push_back(names); }

  std::set<std::string> arrived{"probe", "second"};
  std::vector<Lines> preferred;
  std::vector<bool> waits;
};

// Serves both as the session's callback and as the expected value, so the tests require the lists
// to reach the hook unfiltered, absent.png included although it has no file.
Lines aheadOf(const std::string& screen) {
  return screen == "probe" ? Lines{"next.png", "absent.png"} : Lines{"later.png"};
}

// With an arrival hook, each screen's start tells it, in that frame and once, the pictures of the
// screens that can open next; what the session prints is what a session without them prints.
TEST_F(SessionTest, EachScreenTellsTheArrivalHookOnceWhatTheScreensAfterItWant) {
  auto run = [&](PreferGate* gate) {
    testing::MemoryFile out;
    Session::Config c;
    c.assetDir = assets_.path();
    c.files = &files_;
    c.out = out.file();
    c.arrival = gate;
    if (gate) c.picturesAhead = aheadOf;
    Session s(c, std::make_unique<probe::ProbeApp>());
    EXPECT_TRUE(s.launch());
    if (gate) EXPECT_TRUE(gate->preferred.empty()) << "told before the first frame";
    s.tick(1.0f / 60);
    // The hook is told in the first frame, whereas the prefetch in the test above is asked only in
    // the second.
    if (gate) EXPECT_EQ(gate->preferred, std::vector<Lines>{aheadOf("probe")});
    for (int i = 0; i < 5; ++i) s.tick(1.0f / 60);
    if (gate) EXPECT_EQ(gate->preferred.size(), 1u) << "told again while the same screen is on show";
    EXPECT_EQ(play(s, "tap 256 192\nwait 0.1\ntap 10 10\n"), 0) << errors_;
    return out.lines();
  };
  PreferGate gate;
  const Lines with = run(&gate);
  EXPECT_EQ(with, run(nullptr));
  EXPECT_EQ(gate.preferred, (std::vector<Lines>{aheadOf("probe"), aheadOf("second")}));
  // Both screens are in from the start, so the hook must never hear of a wait.
  EXPECT_TRUE(gate.waits.empty());
}

// A screen asked for before its files are in still waits for them, whatever the hook was told to
// prefer meanwhile; the screen it opens to is the one whose next screens are told then.
TEST_F(SessionTest, AScreenWaitingForItsFilesOpensOnlyWhenTheyAreInAndThenTellsItsOwnNextScreens) {
  testing::MemoryFile out;
  PreferGate gate;
  // Leaves out "second", so that screen is held until the test adds it.
  gate.arrived = {"probe"};
  Session::Config c;
  c.assetDir = assets_.path();
  c.files = &files_;
  c.out = out.file();
  c.arrival = &gate;
  c.picturesAhead = aheadOf;
  Session s(c, std::make_unique<probe::ProbeApp>());
  ASSERT_TRUE(s.launch());
  s.tick(1.0f / 60);
  s.director().replaceSceneWhenArrived("second", [] { return probe::ProbeLayer::createScene(2); });
  for (int i = 0; i < 30; ++i) s.tick(1.0f / 60);
  EXPECT_TRUE(s.director().holdingScene());
  // One entry after 30 held frames: the hook hears of the start of a wait, not of each frame of
  // it.
  EXPECT_EQ(gate.waits, std::vector<bool>{true});
  EXPECT_EQ(gate.preferred, std::vector<Lines>{aheadOf("probe")}) << "no new screen, nothing new to tell";
  gate.arrived.insert("second");
  for (int i = 0; i < 3; ++i) s.tick(1.0f / 60);
  EXPECT_FALSE(s.director().holdingScene());
  EXPECT_EQ(gate.waits, (std::vector<bool>{true, false}));
  EXPECT_EQ(gate.preferred, (std::vector<Lines>{aheadOf("probe"), aheadOf("second")}));
  const Lines lines = out.lines();
  // The held request must open its screen once, not once for each frame it waited.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene second"), 1);
}

}  // namespace
}  // namespace platform
