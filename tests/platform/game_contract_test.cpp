// The real game through the desktop shell: its launch lines, its refusals, a screenshot of every
// screen that taps can reach (found by tapping what each screen shows, so that the test follows the
// game's layout rather than copying it), and a monkey run over it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/sdl/png_encoder.h"
#include "engine/sdl/png_file.h"
#include "png_check.h"
#include "process.h"
#include "temp_dir.h"

#ifdef GAME
namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

bool assetsBuilt() {
  return std::filesystem::is_directory(LUMARINE_ASSET_DIR);
}

// The generated assets where they have been built; without them the game still runs, on placeholders.
const std::string& assetDir() {
  static TempDir empty;
  static const std::string dir = assetsBuilt() ? LUMARINE_ASSET_DIR : empty.path();
  return dir;
}

ProcessResult game(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), {GAME, "--assets", assetDir()});
  ProcessOptions o;
  o.input = input;
  return runProcess(args, o);
}

ProcessResult headlessScript(const std::string& script, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--script", "-"};
  args.insert(args.end(), more.begin(), more.end());
  return game(args, script);
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(GameContract, LaunchShowsTheHomeScreenWithItsMusic) {
  const ProcessResult r = headlessScript("dump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Lines lines = r.outLines();
  EXPECT_TRUE(has(lines, "scene home"));
  EXPECT_TRUE(has(lines, assetsBuilt() ? "music play background4.mp3 loop" : "missing background4.mp3"));
  EXPECT_TRUE(has(lines, "log WIDTH==1024.000000"));
  EXPECT_TRUE(has(lines, "log HEIGHT==768.000000"));
  EXPECT_EQ(lines.back().rfind("dump {\"type\":\"Scene\"", 0), 0u);
  EXPECT_NE(lines.back().find("\"type\":\"home\""), std::string::npos);
}

TEST(GameContract, RefusesBadInputWithExitCodeTwo) {
  const ProcessResult option = game({"--size", "0x0"});
  EXPECT_EQ(option.exitCode, 2);
  EXPECT_EQ(option.errLines().size(), 1u);
  const ProcessResult script = headlessScript("echo ok\ntap one two\n");
  EXPECT_EQ(script.exitCode, 2);
  EXPECT_EQ(script.errLines(), Lines{"script:2: coordinates must be finite numbers (usage: tap X Y)"});
  EXPECT_EQ(script.outLines().back(), "echo ok");
}

// A screen and the script steps (taps, and drags of a scrolling strip) that lead to it from the launch.
struct Screen {
  std::string type;
  std::vector<std::string> steps;
  int taps = 0;
  int drags = 0;
};

std::string stepsScript(const Screen& s) {
  std::string out;
  for (const std::string& step : s.steps) out += step;
  return out;
}

// A tap that may start a fade: the next step waits until it is over.
std::string tapStep(float x, float y) {
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1.5\n";
}

// A finger sweeping slowly right to left across the middle, as a child scrolls a strip, and
// resting before it lets go so that the strip stops where the finger left it.
const std::string kDragStep = [] {
  std::string s = "down 850 384\n";
  for (int x = 750; x >= 150; x -= 100) s += "move " + std::to_string(x) + " 384\nwait 0.1\n";
  return s + "wait 0.2\nup 150 384\nwait 1.5\n";
}();
constexpr int kMostDrags = 3;

// Centres of the pictures a finger could tap, front-most first, from the dump line.
std::vector<std::pair<float, float>> tappable(const std::string& dump) {
  static const std::regex node(
      R"re(\{"type":"[^"]+","image":"[^"]+"[^{}]*?"visible":(true|false)[^{}]*?"box":\[([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\])re");
  std::vector<std::pair<float, float>> out;
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), node); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    if (m[1] != "true") continue;
    const float x = std::stof(m[2]), y = std::stof(m[3]), w = std::stof(m[4]), h = std::stof(m[5]);
    const float cx = x + w / 2, cy = y + h / 2;
    if (w * h <= 0 || w * h > 0.5f * 1024 * 768 || cx < 0 || cy < 0 || cx > 1024 || cy > 768) continue;
    out.emplace_back(cx, cy);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// The type of the scene running at the end of the output.
std::string lastScene(const Lines& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->rfind("scene ", 0) == 0) return it->substr(6);
  return "";
}

// Breadth first: from every screen found, tap each thing it shows in a fresh run; a screen with a
// scrolling strip is also looked at after each of up to three sweeps of it.
std::vector<Screen> explore(int maxTaps) {
  std::vector<Screen> found = {{"home", {}}};
  std::set<std::string> seen = {"home"};
  std::deque<Screen> todo = {found.front()};
  while (!todo.empty()) {
    const Screen here = todo.front();
    todo.pop_front();
    if (here.taps >= maxTaps) continue;
    const ProcessResult look = headlessScript(stepsScript(here) + "dump\n");
    if (look.exitCode != 0 || look.outLines().empty()) continue;
    const std::string dump = look.outLines().back();
    if (dump.find("\"type\":\"ScrollView\"") != std::string::npos && here.drags < kMostDrags) {
      Screen swept = here;
      swept.steps.push_back(kDragStep);
      ++swept.drags;
      todo.push_back(swept);
    }
    std::vector<std::future<std::pair<Screen, std::string>>> tries;
    for (const auto& [x, y] : tappable(dump)) {
      Screen next = here;
      next.steps.push_back(tapStep(x, y));
      next.drags = 0;
      ++next.taps;
      tries.push_back(std::async(std::launch::async, [next] {
        return std::make_pair(next, lastScene(headlessScript(stepsScript(next)).outLines()));
      }));
    }
    for (auto& t : tries) {
      auto [next, type] = t.get();
      if (type.empty() || !seen.insert(type).second) continue;
      next.type = type;
      found.push_back(next);
      todo.push_back(next);
    }
  }
  return found;
}

#ifdef FIRST_VISIT_SCRIPT
// The README's example script: from the title screen into the makeup studio and back, with a shot
// of each screen, at a tablet's and two phones' sizes.
// A shot at a size whose frame cannot be had: one line and exit 1, not a crash inside the renderer.
// Under AddressSanitizer allocations over 256 MB fail; elsewhere the address space is cut to 768 MB.
TEST(GameContract, AFrameTooLargeForMemoryIsOneLineAndExitCodeOne) {
  ProcessOptions o;
  o.input = "wait 0.1\nshot big\n";
  std::vector<std::string> args = {GAME,         "--assets", assetDir(), "--headless", "--size",
                                   "16384x8192", "--script", "-",        "--shots",    TempDir().path()};
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  o.env = {{"ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=256:detect_leaks=0"}};
#else
  args.insert(args.begin(), {"prlimit", "--as=805306368"});
#endif
#else
  args.insert(args.begin(), {"prlimit", "--as=805306368"});
#endif
  const ProcessResult r = runProcess(args, o);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  Lines said;  // without the sanitizer's own note of the failed allocation
  for (const std::string& line : r.errLines())
    if (line.rfind("==", 0) != 0) said.push_back(line);
  EXPECT_EQ(said, Lines{"script:2: out of memory for a 16384x8192 frame (512 MB)"});
}

// Links already in the shots folder are replaced by the shot, never written through: the file a link
// names is left as it was, and a link to nowhere creates nothing outside the folder.
TEST(GameContract, AShotReplacesALinkInTheShotsFolderAndWritesNothingOutsideIt) {
  namespace fs = std::filesystem;
  TempDir shots, outside;
  std::ofstream(outside.file("precious.txt")) << "keep me";
  fs::create_symlink(outside.file("precious.txt"), shots.file("linked.png"));
  fs::create_symlink(outside.file("created.png"), shots.file("dangling.png"));
  const ProcessResult r = headlessScript("shot linked\nshot dangling\n", {"--shots", shots.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream precious(outside.file("precious.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "keep me");
  EXPECT_FALSE(fs::exists(outside.file("created.png")));
  for (const char* name : {"linked.png", "dangling.png"}) {
    EXPECT_FALSE(fs::is_symlink(shots.file(name))) << name;
    EXPECT_TRUE(fs::is_regular_file(shots.file(name))) << name;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(shots.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "a file in progress was left behind";
}

TEST(GameContract, TheFirstVisitScriptPlaysIntoTheMakeupStudioAndTakesItsShots) {
  for (const char* size : {"1024x768", "1920x1080", "800x480"}) {
    TempDir shots;
    const ProcessResult r =
        game({"--headless", "--size", size, "--script", FIRST_VISIT_SCRIPT, "--shots", shots.path()});
    ASSERT_EQ(r.exitCode, 0) << size << ": " << r.err;
    Lines scenes, markers;
    for (const std::string& l : r.outLines()) {
      if (l.rfind("scene ", 0) == 0) scenes.push_back(l);
      if (l.rfind("echo ", 0) == 0) markers.push_back(l);
    }
    EXPECT_EQ(scenes, (Lines{"scene home", "scene levelscreen", "scene viewselected1", "scene makeup_view",
                             "scene viewselected1"}))
        << size;
    EXPECT_EQ(markers, (Lines{"echo makeup studio", "echo back at the strip"})) << size;
    int w = 0, h = 0;
    std::sscanf(size, "%dx%d", &w, &h);
    for (const char* name :
         {"title.png", "characters.png", "activities.png", "makeup.png", "makeup-tried.png"}) {
      const PngFacts png = inspectPng(shots.file(name));
      ASSERT_TRUE(png.read) << size << ": " << name;
      EXPECT_EQ(png.width, w) << name;
      EXPECT_EQ(png.height, h) << name;
    }
  }
}

// A folder that holds the generated 1x assets (linked) and a 2x set of every picture: one colour each,
// at exactly twice the pixels. What the game prints cannot depend on the pictures' content.
void writeDoubleSet(const TempDir& dir) {
  namespace fs = std::filesystem;
  fs::create_directory(dir.file("2x"));
  std::vector<std::uint8_t> pixels;
  for (const fs::directory_entry& e : fs::directory_iterator(LUMARINE_ASSET_DIR)) {
    if (!e.is_regular_file()) continue;  // the generated folder's own 2x set is replaced below
    const std::string name = e.path().filename().string();
    fs::create_symlink(e.path(), dir.file(name));
    if (e.path().extension() != ".png") continue;
    const auto header = engine::sdl::readPngHeaderOf(e.path().string());
    ASSERT_TRUE(header && header->decodable()) << name;
    const int w = static_cast<int>(2 * header->width), h = static_cast<int>(2 * header->height);
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0x80);
    const std::string png = engine::sdl::encodePng(pixels.data(), w, h, w * 4);
    ASSERT_FALSE(png.empty());
    std::ofstream(dir.file("2x/" + name), std::ios::binary) << png;
  }
}

TEST(GameContract, TheFirstVisitScriptPrintsTheSameLinesWithThe2xSetAsWithout) {
  if (!assetsBuilt()) GTEST_SKIP() << "the generated assets are not built";
  TempDir withSet;
  ASSERT_NO_FATAL_FAILURE(writeDoubleSet(withSet));
  ProcessResult runs[2];
  TempDir shots[2];
  for (int i = 0; i < 2; ++i)
    runs[i] =
        runProcess({GAME, "--headless", "--size", "2048x1536", "--script", FIRST_VISIT_SCRIPT, "--shots",
                    shots[i].path(), "--assets", i == 0 ? LUMARINE_ASSET_DIR : withSet.path()});
  ASSERT_EQ(runs[0].exitCode, 0) << runs[0].err;
  ASSERT_EQ(runs[1].exitCode, 0) << runs[1].err;
  EXPECT_GT(runs[0].outLines().size(), 20u);
  EXPECT_EQ(runs[1].outLines(), runs[0].outLines());
  // The one-colour pictures did show: the 2x set was read.
  const PngFacts art = inspectPng(shots[0].file("title.png")), flat = inspectPng(shots[1].file("title.png"));
  ASSERT_TRUE(art.read && flat.read);
  EXPECT_LT(flat.colours, art.colours);
}
#endif

#ifdef LIST_SCREEN_IMAGES
// The build step that lists each screen's pictures: a screen that cannot be made, or that shows no
// picture (an asset folder without the game's pictures), fails it with a line that says which;
// a screen that can be made gives rows of its own pictures only.
TEST(GameContract, ListingTheScreensPicturesFailsLoudlyWhenAScreenCannotBeMade) {
  TempDir out, empty;
  struct Case {
    std::string assets, screen;
    int exitCode;
    std::string says;  // in its error line
  };
  const std::vector<Case> cases = {
      {LUMARINE_ASSET_DIR, "no_such_screen", 1, "the screen 'no_such_screen' cannot be made"},
      {empty.path(), "home", 1, "the screen 'home' shows no picture"},
      {LUMARINE_ASSET_DIR, "levelscreen", 0, ""},
  };
  for (const Case& c : cases) {
    if (c.assets == LUMARINE_ASSET_DIR && !assetsBuilt()) continue;
    const std::string table = out.file(c.screen + ".inc");
    const ProcessResult r = runProcess({LIST_SCREEN_IMAGES, c.assets, table, c.screen}, ProcessOptions{});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.screen << ": " << r.err;
    if (c.exitCode != 0) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      continue;
    }
    std::ifstream in(table);
    int rows = 0;
    for (std::string line; std::getline(in, line); ++rows)
      EXPECT_EQ(line.rfind("{\"levelscreen\", 0, \"", 0), 0u) << line;
    EXPECT_GT(rows, 0);
  }
}
#endif

#ifdef PASS_LESSONS_SCRIPT
// The kept script that passes the drum stage's lessons from launch (others start from it too).
TEST(GameContract, ThePassLessonsScriptPassesTheThreeLessonsAndOpensTheFreeJam) {
  std::ifstream in(PASS_LESSONS_SCRIPT);
  ASSERT_TRUE(in) << PASS_LESSONS_SCRIPT;
  std::stringstream script;
  script << in.rdbuf();
  // Two pads of the free jam, with its own sounds; then where the stage stands.
  script << "tap 861 154\ntap 230 159\nwait 0.5\ndump\n";
  for (const char* size : {"1024x768", "1280x720", "800x480"}) {
    const ProcessResult r = headlessScript(script.str(), {"--size", size});
    ASSERT_EQ(r.exitCode, 0) << size << ": " << r.err;
    const Lines lines = r.outLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log lock"), 1) << size;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene drumview"), 4)
        << size << ": the entry and three passes";
    Lines markers;
    for (const std::string& l : lines)
      if (l.rfind("echo ", 0) == 0) markers.push_back(l);
    EXPECT_EQ(markers, (Lines{"echo drum stage", "echo lesson 1 passed", "echo lesson 2 passed",
                              "echo lesson 3 passed", "echo free jam"}))
        << size;
    const auto jam = std::find(lines.begin(), lines.end(), "echo free jam");
    Lines after;
    for (auto it = jam; it != lines.end(); ++it)
      if (it->rfind("sfx ", 0) == 0) after.push_back(*it);
    if (assetsBuilt()) EXPECT_EQ(after, (Lines{"sfx smotthdrum.mp3", "sfx lesso2loop2.mp3"})) << size;
    EXPECT_EQ(lastScene(lines), "drumview");
    EXPECT_NE(lines.back().find("\"image\":\"back.png\""), std::string::npos) << size;
    if (assetsBuilt()) {
      EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("missing ", 0) == 0;
      })) << size;
    }
  }
}
#endif

TEST(GameContract, EveryReachableScreenRendersAtTheVisibleSize) {
  const std::vector<Screen> screens = explore(3);
  std::set<std::string> types;
  for (const Screen& s : screens) types.insert(s.type);
  for (const char* expected :
       {"home", "levelscreen", "viewselected1", "makeup_view", "dressup_view", "drumview"})
    EXPECT_TRUE(types.count(expected)) << expected << " was not reached by tapping";

  // LUMARINE_SHOTS_DIR keeps the pictures for a person to look at.
  TempDir scratch;
  const char* keep = std::getenv("LUMARINE_SHOTS_DIR");
  const std::string folder = keep && *keep ? keep : scratch.path();
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    for (const Screen& s : screens) {
      const std::string name = s.type + "-" + std::to_string(w);
      const ProcessResult r =
          headlessScript(stepsScript(s) + "wait 1\nshot " + name + "\n",
                         {"--size", std::to_string(w) + "x" + std::to_string(h), "--shots", folder});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(lastScene(r.outLines()), s.type);
      const PngFacts png = inspectPng(folder + "/" + name + ".png");
      ASSERT_TRUE(png.read) << name;
      EXPECT_EQ(png.width, w) << name;
      EXPECT_EQ(png.height, h) << name;
      // Without the generated art every picture is the same two-colour placeholder.
      EXPECT_GT(png.colours, assetsBuilt() ? 8 : 1) << name << " looks blank";
      if (assetsBuilt()) EXPECT_LT(png.commonShare, 0.9) << name << " is nearly one colour";
    }
  }
}

TEST(GameContract, TheMonkeyRunsOverEveryScreenWithoutFault) {
  const ProcessResult r = game({"--headless", "--monkey", "240", "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::set<std::string> scenes;
  for (const std::string& line : r.outLines())
    if (line.rfind("scene ", 0) == 0) scenes.insert(line.substr(6));
  for (const char* expected :
       {"home", "levelscreen", "viewselected1", "makeup_view", "dressup_view", "drumview"})
    EXPECT_TRUE(scenes.count(expected)) << expected << "; " << r.err;
}

}  // namespace
}  // namespace platform::testing
#endif
