// The real window under Xvfb: a script in a window prints what it prints headless, mouse clicks
// are finger 0, hiding the window is a trip to the background, a recorded session replays to the
// same output, and closing ends the game cleanly. Run through xvfb-run (label "display").
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "probe/probe_assets.h"
#include "process.h"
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
  TempDir assets_;
};

TEST_F(WindowTest, AScriptInAWindowPrintsWhatItPrintsHeadless) {
  const std::string script = "wait 0.2\ntap 256 192\nwait 0.2\ndown 30 40 3\nup 30 40 3\ndump\necho end\n";
  const ProcessResult windowed =
      runProcess({PROBE_GAME, "--assets", assets_.path(), "--script", "-"}, displayOptions(script));
  const ProcessResult headless =
      runProcess({PROBE_GAME, "--headless", "--assets", assets_.path(), "--script", "-"}, displayOptions(script));
  EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
  EXPECT_EQ(windowed.outLines().back(), "echo end");
  EXPECT_EQ(windowed.out, headless.out);
}

TEST_F(WindowTest, ClicksHidingAndClosingARecordedWindow) {
  TempDir dir;
  const std::string record = dir.file("session.txt");
  Child game({PROBE_GAME, "--assets", assets_.path(), "--record", record}, displayOptions());
  ASSERT_TRUE(game.started());
  // The window carries the view's name.
  const std::string id = xdo({"search", "--sync", "--onlyvisible", "--name", "^My Game$"});
  ASSERT_FALSE(id.empty()) << game.errors();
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
  xdo({"mousemove", "--window", window, "100", "100", "mousedown", "1", "mousemove", "--window", window, "150",
       "120", "mouseup", "1"});
  settle();
  game.signal(SIGTERM);  // SDL turns it into a quit, as closing the window does
  const std::string out = game.drainOutput(30);
  EXPECT_EQ(game.wait(30), 0) << game.errors();
  const Lines lines = splitLines(out);
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("log tapped")) << out;
  EXPECT_TRUE(has("scene second")) << out;
  EXPECT_TRUE(has("log touch began 0 100.5 667.5")) << out;  // the pixel's centre, y up
  EXPECT_TRUE(has("log touch ended 0 150.5 647.5")) << out;
  EXPECT_TRUE(has("music pause")) << out;
  EXPECT_TRUE(has("music resume")) << out;

  const ProcessResult replay =
      runProcess({PROBE_GAME, "--headless", "--assets", assets_.path(), "--script", record}, displayOptions());
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, out) << "the recording:\n" << [&] {
    std::ifstream in(record);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
}

#ifdef GAME
TEST_F(WindowTest, TheGameOpensItsWindowAndQuits) {
  const ProcessResult r =
      runProcess({GAME, "--assets", std::filesystem::is_directory(LUMARINE_ASSET_DIR) ? LUMARINE_ASSET_DIR : assets_.path(),
                  "--script", "-"},
                 displayOptions("wait 0.5\nquit\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const Lines lines = r.outLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "scene home"), lines.end()) << r.out;
}
#endif

}  // namespace
}  // namespace platform::testing
