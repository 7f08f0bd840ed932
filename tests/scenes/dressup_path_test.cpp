// The makeup carried over, played through the game's command line as a child plays it: makeup chosen
// on one girl in the makeup studio, home through the pop-out menu, another girl, the dress-up studio.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "process.h"

#ifdef LUMARINE_GAME
namespace scenetest::dressup {
namespace {

using platform::testing::ProcessOptions;
using platform::testing::ProcessResult;
using platform::testing::runProcess;

// At 1024 x 768 grid points and scene pixels agree, so the dump's boxes give tap points directly.
ProcessResult play(const std::string& script) {
  ProcessOptions o;
  o.input = script;
  return runProcess({LUMARINE_GAME, "--assets", LUMARINE_ASSET_DIR, "--headless", "--script", "-"}, o);
}

// Each tap is followed by a rest, long enough for any fade, bounce or panel animation to end.
std::string tap(float x, float y) {
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1.2\n";
}

// Title -> Play -> girl n, then the strip dragged far enough left for start button 2 when asked.
std::string to_activities(float girl_x, bool drag) {
  std::string s = "wait 0.5\n" + tap(629, 120) + tap(girl_x, 351);
  if (!drag) return s;
  s += "down 850 384\n";
  for (int x = 750; x >= 150; x -= 100) s += "move " + std::to_string(x) + " 384\nwait 0.1\n";
  return s + "wait 0.2\nup 150 384\nwait 1.5\n";
}

// The centre of start button n ("Button.png", the n-th in the dump) after `script`.
std::string tap_start_button(const std::string& script, std::size_t n) {
  const ProcessResult r = play(script + "dump\n");
  const std::vector<std::string> out = r.outLines();
  if (r.exitCode != 0 || out.empty()) {
    ADD_FAILURE() << r.err;
    return "";
  }
  static const std::regex button(
      R"re("image":"Button\.png"[^{}]*?"box":\[([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\])re");
  std::vector<std::smatch> found;
  const std::string& dump = out.back();
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), button); it != std::sregex_iterator(); ++it)
    found.push_back(*it);
  if (found.size() < n) {
    ADD_FAILURE() << "no start button " << n << " in " << dump.substr(0, 200);
    return "";
  }
  const std::smatch& m = found[n - 1];
  return tap(std::stof(m[1]) + std::stof(m[3]) / 2, std::stof(m[2]) + std::stof(m[4]) / 2);
}

bool shows(const std::string& dump, const std::string& image) {
  return dump.find("\"image\":\"" + image + "\"") != std::string::npos;
}

TEST(DressupPath, MakeupChosenOnOneGirlShowsOnAnotherInTheDressUpStudio) {
  // The makeup studio on girl 1: open the tool panel, then each category a number of times.
  std::string script = to_activities(200, false);
  script += tap_start_button(script, 1);
  script += tap(115, 54);  // the tool panel's toggle
  struct category_taps {
    float x, y;
    int taps;
  };
  const category_taps chosen[] = {
      {56, 380, 3},   // eyebrows: 1, 2, 3
      {115, 160, 2},  // eye shadow: 1, 2
      {56, 490, 7},   // eye balls: up to 7
      {56, 260, 1},   // eyeliner: starts on 1, so 2
      {56, 600, 4},   // mascara: up to 4
      {176, 600, 3},  // lipstick: starts on 1, so 4
      {176, 380, 1},  // earrings: 1
      {176, 490, 5},  // blusher: up to 5
      {176, 260, 2},  // hair: not carried over
  };
  for (const category_taps& c : chosen)
    for (int i = 0; i < c.taps; ++i)
      script += "tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 0.5\n";
  script += tap(958, 620) + tap(958, 500);  // the pop-out menu, then home

  // Girl 2 this time, and the dress-up studio.
  const std::string to_dressup = to_activities(522, true);
  script += to_dressup;
  const std::string start2 = tap_start_button(to_dressup, 2);
  ASSERT_FALSE(start2.empty());
  script += start2 + "dump\n";

  const ProcessResult r = play(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> out = r.outLines();
  std::vector<std::string> scenes;
  for (const std::string& line : out)
    if (line.rfind("scene ", 0) == 0) scenes.push_back(line);
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene home", "scene levelscreen", "scene viewselected1",
                                              "scene makeup_view", "scene home", "scene levelscreen",
                                              "scene viewselected1", "scene dressup_view"}));
  ASSERT_FALSE(out.empty());
  const std::string& dump = out.back();
  ASSERT_EQ(dump.rfind("dump ", 0), 0u);
  for (const char* image :
       {"dressupchar2.png", "dmeyebrow3.png", "dmshadow2.png", "dmeyeball7.png", "dmiliner2.png",
        "dmmakara4.png", "dmlips4.png", "dmearing1.png", "dmblusher5.png", "usedreshair1.png"})
    EXPECT_TRUE(shows(dump, image)) << image;
  for (const char* image :
       {"dressupchar1.png", "dmeyebrow1.png", "dmshadow0.png", "dmeyeball1.png", "dmiliner1.png",
        "dmmakara0.png", "dmlips1.png", "dmearing0.png", "dmblusher0.png"})
    EXPECT_FALSE(shows(dump, image)) << image;
  for (const std::string& line : out) EXPECT_NE(line.rfind("missing ", 0), 0u) << line;
}

}  // namespace
}  // namespace scenetest::dressup
#endif
