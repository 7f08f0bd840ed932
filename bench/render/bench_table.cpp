// `make bench`: runs every mark against the reference paired with it, as whole processes, in rounds
// whose order rotates (the machine is shared: a noisy spell hits both sides of a pair alike), and
// prints one table: each mark's figure, its reference's, the ratio of the two (median over the
// rounds, with the range), the goal and whether it is met.
//
//   bench_table [--rounds N] [--quick] [--smoke] [--only TEXT]
//
// --quick: fewer frames per run (a few minutes in all); --smoke: one round of a few frames, only to
// see that every program runs (CI); --only: just the marks whose name holds TEXT (the screens table
// is named "every screen in named states"), to look at a few rows again. Needs a display (xvfb-run -a);
// LÖVE's rows are skipped, and said so, where `love` is not installed, and the browser's where
// Chromium or the pages (`make web-bench`) are not there.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench_run.h"
#include "screen_table.h"

namespace {

using bench::fmt;
using bench::median;
using bench::Run;
using bench::run;

struct Side {
  std::string label;
  std::string command;
  std::string key;  // the figure compared
};

struct Mark {
  std::string name;
  std::string unit;
  Side subject, reference;
  double goal = 0;  // the ratio (or a lone figure) must stay at or under it; 0: reported only
  bool needsLove = false;
  bool once = false;         // a figure of its own that one run gives well enough: the first round only
  bool everyRound = false;   // the goal binds the slowest round's ratio, not only the median
  std::string webMissing{};  // browser pages: why they cannot run here (Chromium, a page not built)
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  bool quick = false, smoke = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quick")
      quick = true;
    else if (a == "--smoke")
      smoke = true;
    else if (a == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_table [--rounds N] [--quick] [--smoke] [--only TEXT]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_table: needs a display: run it under xvfb-run -a\n");
    return 2;
  }
  if (smoke) rounds = 1;
  const bool haveLove = std::system("command -v love >/dev/null 2>&1") == 0;
  // The browser pages' runner says what is missing (Chromium, or pages not built), or "ready".
  const std::string webMarks = std::string(WEB_MARKS) + " --site " + WEB_SITE;
  auto webMissing = [&](const char* page) {
    const Run check = run(webMarks + " --check --page " + page);
    std::string why = check.ok ? "" : check.text;
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return check.ok || !why.empty() ? why : std::string("browser marks cannot run");
  };
  // The software renderer draws a full-size frame in about a third of a second: fewer of those.
  const std::string frames = smoke   ? "--frames 3 --warmup 1"
                             : quick ? "--frames 40 --warmup 10"
                                     : "--frames 120 --warmup 20";
  const std::string swFrames = smoke   ? "--frames 2 --warmup 1"
                               : quick ? "--frames 8 --warmup 2"
                                       : "--frames 16 --warmup 3";
  const std::string gbench = smoke   ? " --benchmark_min_time=0"
                             : quick ? " --benchmark_min_time=0.2"
                                     : " --benchmark_min_time=0.5";
  const std::string mark = std::string(RENDER_MARK) + " " + frames;
  const std::string swMark = std::string(RENDER_MARK) + " " + swFrames + " --renderer software";
  const std::string love = "love " + std::string(LOVE_DIR) + " " + frames;
  auto engineBench = [&](const std::string& name) {
    return std::string(ENGINE_BENCH) + " --benchmark_format=csv --benchmark_filter='^" + name + "$'" + gbench;
  };

  std::vector<Mark> marks;
  for (const char* quads : {"full", "small"}) {
    const std::string q = std::string(" --quads ") + quads;
    const std::string size = std::string(quads) == "full" ? "full size" : "1/16 size";
    // The engine's GL frame is its own GL renderer's (the game's windowed renderer); the SDL
    // renderer, which it falls back to, is measured beside it. On llvmpipe it hands these frames
    // (7,000 quads) to the driver every 500 quads, as the game's session has it do: that took the GL
    // frame from 0.81x (0.74-0.87) to 0.76x (0.67-0.80) of LÖVE's at full size and from 0.69x
    // (0.58-0.86) to 0.48x (0.45-0.50) at 1/16 size (5 rounds, paired and interleaved), and the
    // render mark alone from 26.4 to 24.9 ms a frame at full size and from 7.9 to 5.7 ms at 1/16.
    const std::string ownGl = mark + " --program gl" + q, sdlGl = mark + " --program engine" + q;
    const bool full = std::string(quads) == "full";
    marks.push_back({"render, GL, " + size + ", vs LÖVE",
                     "ms/frame",
                     {"engine", ownGl, "frame_ms"},
                     {"LÖVE", love + q, "frame_ms"},
                     full ? 0.6 : 0.7,
                     true,
                     false,
                     full});
    // The whole process's CPU (raster threads included): steadier than wall time on a shared machine.
    marks.push_back({"render, GL, " + size + ", process CPU vs LÖVE",
                     "ms/frame",
                     {"engine", ownGl, "cpu_ms"},
                     {"LÖVE", love + q, "cpu_ms"},
                     0,
                     true});
    marks.push_back({"render, GL, " + size + ", vs plain SDL",
                     "ms/frame",
                     {"engine", ownGl, "frame_ms"},
                     {"plain SDL", mark + " --program sdl" + q, "frame_ms"},
                     0,
                     false});
    marks.push_back({"render, GL, " + size + ", main thread CPU vs plain SDL",
                     "ms/frame",
                     {"engine", ownGl, "main_cpu_ms"},
                     {"plain SDL", mark + " --program sdl" + q, "main_cpu_ms"},
                     0,
                     false});
    marks.push_back({"render, GL, " + size + ", engine on SDL's renderer (the fallback) vs LÖVE",
                     "ms/frame",
                     {"engine, SDL renderer", sdlGl, "frame_ms"},
                     {"LÖVE", love + q, "frame_ms"},
                     0,
                     true});
    marks.push_back({"render, GL, " + size + ", engine's own GL renderer vs its SDL renderer",
                     "ms/frame",
                     {"own GL", ownGl, "frame_ms"},
                     {"SDL renderer", sdlGl, "frame_ms"},
                     0,
                     false});
    marks.push_back({"render, software, " + size + ", vs plain SDL",
                     "ms/frame",
                     {"engine", swMark + " --program engine" + q, "frame_ms"},
                     {"plain SDL", swMark + " --program sdl" + q, "frame_ms"},
                     1.0,
                     false});
  }
  // The same workload in headless Chromium (WebGL on SwiftShader, no vsync): the engine's page (the
  // engine compiled with emscripten) against the same frames in hand-written WebGL2, one draw per
  // picture (the floor), and on PixiJS 8 and Phaser 4, each page in a browser of its own. A smoke
  // run only sees that the engine's page and the floor run.
  // Fewer frames than the desktop's at full length: PixiJS takes about 0.1 s a frame, and 80 keep
  // these rows' five rounds to about three minutes.
  const std::string webFrames = smoke   ? " --frames 3 --warm 1"
                                : quick ? " --frames 40 --warm 10"
                                        : " --frames 80 --warm 15";
  for (const char* quads : {"full", "small"}) {
    const bool full = std::string(quads) == "full";
    if (smoke && full) continue;
    const std::string size = full ? "full size" : "1/16 size";
    auto page = [&](const char* name) {
      return webMarks + " --page " + name + " --scale " + (full ? "1" : "0.25") + webFrames;
    };
    const Side engine{"engine's page", page("engine"), "frame_ms"},
        floor{"WebGL2 floor", page("floor"), "frame_ms"};
    const Side pixi{"PixiJS 8", page("pixi"), "frame_ms"}, phaser{"Phaser 4", page("phaser"), "frame_ms"};
    std::vector<Mark> web = {
        {"browser, " + size + ", engine's page vs WebGL2 floor", "ms/frame", engine, floor, 1.25}};
    if (!smoke) {
      // The browser's processes' CPU (SwiftShader's threads): steadier than wall time on a shared machine.
      web.push_back({"browser, " + size + ", engine's page vs WebGL2 floor, browser CPU", "ms/frame",
                     Side{engine.label, engine.command, "cpu_ms"}, Side{floor.label, floor.command, "cpu_ms"},
                     0});
      web.push_back({"browser, " + size + ", engine's page vs PixiJS", "ms/frame", engine, pixi, 1.0});
      web.push_back({"browser, " + size + ", engine's page vs Phaser", "ms/frame", engine, phaser, 1.0});
      web.push_back({"browser, " + size + ", PixiJS vs WebGL2 floor", "ms/frame", pixi, floor, 0});
      web.push_back({"browser, " + size + ", Phaser vs WebGL2 floor", "ms/frame", phaser, floor, 0});
    }
    // Each pair runs where both its pages can (the engine's page and the floor need no npm package).
    std::map<std::string, std::string> why;
    for (const char* name : {"engine", "floor", "pixi", "phaser"}) why[page(name)] = webMissing(name);
    for (Mark& m : web) {
      m.webMissing = why[m.subject.command].empty() ? why[m.reference.command] : why[m.subject.command];
      marks.push_back(m);
    }
  }
  // The game's window samples nearest where it shows its 1024 x 768 pictures pixel for pixel: about
  // 1.6 ms a frame less fill on llvmpipe when that choice was made.
  marks.push_back({"render, GL, full size, linear vs nearest filtering",
                   "ms/frame",
                   {"linear", mark + " --program gl --quads full --filter linear", "frame_ms"},
                   {"nearest", mark + " --program gl --quads full", "frame_ms"},
                   0,
                   false});
  // Most of a game's pictures are drawn untinted, which the GL renderer does by a program that
  // leaves the colour out (the same bytes): what that saves, in the process's CPU (llvmpipe's
  // threads), with every quad of the workload untinted.
  marks.push_back(
      {"render, GL, full size, untinted quads, own program vs the tinting one, process CPU",
       "ms/frame",
       {"own program", mark + " --program gl --quads full --tint none", "cpu_ms"},
       {"tinting program", mark + " --program gl --quads full --tint none --untinted-program off", "cpu_ms"},
       0,
       false});
  // The hand-over's size: more parts start llvmpipe's raster threads sooner, but each part ends at a
  // barrier where all of them wait for the slowest, and on a busy machine one that lost its core
  // holds up the rest.
  marks.push_back({"render, GL, full size, the game's hand-over every 2,000 quads vs every 500",
                   "ms/frame",
                   {"every 2,000", mark + " --program gl --quads full", "frame_ms"},
                   {"every 500", mark + " --program gl --quads full --flush-every 500", "frame_ms"},
                   0,
                   false});
  marks.push_back({"render, GL, full size, engine without the heap setting",
                   "ms/frame",
                   {"default heap", mark + " --program gl --quads full --heap default", "frame_ms"},
                   {"steady heap", mark + " --program gl --quads full", "frame_ms"},
                   0,
                   false});
  marks.push_back({"sprite update, 10,000 sprites, vs flat-array floor",
                   "µs/frame",
                   {"engine", engineBench("BM_SpritePulseAndTint/10000"), "cpu_time"},
                   {"flat array", engineBench("BM_FlatArrayFloor/10000"), "cpu_time"},
                   1.5,
                   false});
  marks.push_back({"sprite walks alone (no actions), 10,000 sprites, vs flat-array floor",
                   "µs/frame",
                   {"engine", engineBench("BM_SpriteStill/10000"), "cpu_time"},
                   {"flat array", engineBench("BM_FlatArrayFloor/10000"), "cpu_time"},
                   0,
                   false});
  marks.push_back({"sprite walks, 10,000 still sprites beside one emitter, vs flat-array floor",
                   "µs/frame",
                   {"engine", engineBench("BM_SpriteStillButOne/10000"), "cpu_time"},
                   {"flat array", engineBench("BM_FlatArrayFloor/10000"), "cpu_time"},
                   0,
                   false});
  // The action runner's part of a scene teardown, at two sizes: the same ratio at both shows that a
  // node's actions go without a scan of everyone else's.
  struct Size {
    const char* arg;
    const char* shown;
  };
  for (const Size& n : {Size{"1000", "1,000"}, Size{"10000", "10,000"}})
    marks.push_back(
        {std::string("scene teardown, ") + n.shown + " sprites with two actions each, vs without actions",
         "µs",
         {"actions", engineBench(std::string("BM_SpritesTornDown/") + n.arg + "/1"), "cpu_time"},
         {"none", engineBench(std::string("BM_SpritesTornDown/") + n.arg + "/0"), "cpu_time"},
         0,
         false});
  marks.push_back({"emitter made from its cached definition vs its file read and parsed",
                   "µs",
                   {"cached", engineBench("BM_EmitterFromCachedDefinition"), "cpu_time"},
                   {"read and parsed", engineBench("BM_EmitterDefinitionReadAndParsed"), "cpu_time"},
                   0,
                   false});
  // What deciding to redraw costs a frame that did change: compared to the last one, then kept.
  marks.push_back({"redraw check of a changed frame of 5,000 quads (compared and kept)",
                   "µs",
                   {"gate", engineBench("BM_RedrawGate/changed/5000"), "cpu_time"},
                   {"", "", ""},
                   0,
                   false});
  auto sceneBench = [&](const std::string& name) {
    return std::string(SCENE_BENCH) + " --benchmark_format=csv --benchmark_filter='^" + name + "$'" + gbench;
  };
  marks.push_back({"makeup studio, headless frame, after 1,000 taps vs after 10 (all sparkles over)",
                   "µs/frame",
                   {"1,000 taps", sceneBench("BM_MakeupAfterTaps/1000"), "cpu_time"},
                   {"10 taps", sceneBench("BM_MakeupAfterTaps/10"), "cpu_time"},
                   1.1,
                   false});
  marks.push_back({"drum free jam, headless frame, after an hour vs after a minute",
                   "µs/frame",
                   {"1 hour", sceneBench("BM_FreeJamAfter/3600"), "cpu_time"},
                   {"1 minute", sceneBench("BM_FreeJamAfter/60"), "cpu_time"},
                   1.1,
                   false});
  marks.push_back(
      {"makeup category tap (its handler) vs a frame of the studio",
       "µs",
       {"tap",
        std::string(SCENE_BENCH) + " --benchmark_format=csv --benchmark_filter='^BM_MakeupCategoryTap'",
        "cpu_time"},
       {"frame", sceneBench("BM_MakeupAfterTaps/10"), "cpu_time"},
       0,
       false});
  const std::string idleSeconds = smoke ? "1" : quick ? "3" : "4";
  // Foreground idle: the game left alone on a screen in its window (the way there clicked with the
  // mouse), against a plain SDL window that clears and presents 60 times a second. A screen at rest
  // is neither drawn nor presented; the title's Play button pulses, so it is drawn every frame (its
  // part of the screen only).
  // Filled 60 times a second, a screen at rest took about one core on llvmpipe, about 1 % since it
  // is not; and before the interactive loop held its own pace where the renderer reports a vsync
  // Xvfb does not give, the title left alone took a whole core.
  const std::string foregroundSeconds = smoke ? "1" : quick ? "2" : "4";
  const Side bareIdle{"bare SDL, 60 fps",
                      std::string(FOREGROUND_IDLE) + " " + BARE_IDLE + " - " + foregroundSeconds + " bare",
                      "cpu_pct"};
  // The screens left alone, or playing on by themselves, must cost little more than the bare window
  // does: 1.5x at most. Only what changes is drawn (the redraw gate's changed box, over the frame the
  // back buffer keeps): the title, its pulsing button filling the whole screen 60 times a second,
  // went from 4.5-5.7x the bare window's CPU to 1.2-1.7x (about 1.3x; four paired rounds, load
  // about 1.2), and the drum stage's demonstration from 2.1-3.0x to 0.5x. What the title still
  // spends above the bare window is mostly the whole frame's present, which EGL sends through the
  // X socket where the bare window's GLX uses shared memory, and llvmpipe's thread hand-offs. The
  // character selection and the drum stage's menu are reported only.
  struct IdleScreen {
    const char* name;
    const char* screen;
    double goal;
  };
  for (const IdleScreen& i :
       {IdleScreen{"title screen (its Play button pulses, music playing)", "title", 1.5},
        IdleScreen{"character selection (music playing)", "characters", 0},
        IdleScreen{"activity strip at rest (music playing)", "activities", 1.5},
        IdleScreen{"makeup studio, its panel open and settled (music playing)", "makeup", 0},
        IdleScreen{"makeup studio, two looks tried, the sparkles over (music playing)", "makeup-tried", 1.5},
        IdleScreen{"dress-up studio, a dress tried, the sparkles over (music playing)", "dressup-tried", 1.5},
        IdleScreen{"drum stage, its lesson menu at rest (no music)", "drum-menu", 0},
        IdleScreen{"drum stage, the first lesson's demonstration (no music)", "drum-demo", 1.5}})
    marks.push_back(
        {std::string("foreground idle, ") + i.name + ", CPU of one core",
         "%",
         {"game",
          std::string(FOREGROUND_IDLE) + " " + GAME + " " + ASSETS + " " + foregroundSeconds + " " + i.screen,
          "cpu_pct"},
         bareIdle,
         i.goal,
         false});
  // The same game sent to the background (its window hidden): the loop should sleep on events.
  marks.push_back(
      {"game in the background (window hidden), CPU of one core",
       "%",
       {"game", std::string(BACKGROUND_IDLE) + " " + GAME + " " + ASSETS + " " + idleSeconds, "cpu_pct"},
       {"", "", ""},
       1.0,
       false});
  // Rapid finger events pushed into SDL, through the shell's loop to the drum pads' mixer calls.
  const std::string touchToSound = std::string(TOUCH_TO_SOUND) + (smoke   ? " --taps 12"
                                                                  : quick ? " --taps 60"
                                                                          : " --taps 100");
  marks.push_back(
      {"touch to sound: largest delay, finger event's timestamp (whole ms) to the mixer call, "
       "taps 25 a second",
       "ms",
       {"game", touchToSound, "delay_ms_max"},
       {"", "", ""},
       0,
       false});
  marks.push_back({"touch to sound: median delay, same taps",
                   "ms",
                   {"game", touchToSound, "delay_ms_median"},
                   {"", "", ""},
                   0,
                   false});
  marks.push_back({"mixer buffer obtained at 44.1 kHz",
                   "frames",
                   {"game", touchToSound, "buffer_frames"},
                   {"", "", ""},
                   512,
                   false});
  // Every screen visited once in a window (three lessons passed, the free jam open), then the
  // game's own memory line: kB and bytes turned into MiB here.
  const std::string everyScreen =
      std::string(GAME) + " --assets " + ASSETS + " --script " + EVERY_SCREEN +
      R"( | awk '/^memory /{l=$0} END{n=split(l,a," "); for(i=2;i<n;i+=2){k=a[i]; v=a[i+1];)"
      R"( if(k~/_kb$/){sub(/_kb$/,"_mib",k); v/=1024} else if(k=="texture_bytes"){k="texture_mib"; v/=1048576})"
      R"( print k, v}}')";
  for (const auto& [name, unit, key] :
       {std::tuple<const char*, const char*, const char*>{"resident", "MiB", "rss_mib"},
        {"peak resident", "MiB", "peak_mib"},
        {"pictures in the texture cache, width x height x 4", "MiB", "texture_mib"},
        {"pictures in the texture cache", "count", "textures"}}) {
    Mark m{std::string("memory after every screen was visited (window, one run): ") + name,
           unit,
           {"game", everyScreen, key},
           {"", "", ""},
           0,
           false};
    m.once = true;
    marks.push_back(m);
  }
  // Every screen replacing the one on show, in the window without vsync: the frame from the new
  // screen's creation to its present, the first time and once its pictures are cached.
  const std::string sceneSwitch = std::string(SCENE_SWITCH) + (smoke ? " --rounds 2" : " --rounds 4");
  marks.push_back(
      {"scene replacement in the window, first time (pictures decoded and uploaded), slowest screen",
       "ms",
       {"game", sceneSwitch, "first_ms_max"},
       {"", "", ""},
       0,
       false});
  marks.push_back(
      {"scene replacement in the window, pictures cached, slowest screen (median of its replacements)",
       "ms",
       {"game", sceneSwitch, "cached_ms_max"},
       {"", "", ""},
       16.7,
       false});
  // A child's round of the screens in the game's own window and GL renderer at 60 frames a second,
  // each screen on show for a second: the slowest frame of each first visit (from the frame that
  // opens it to the last before the next, as the pictures of the screens after it are got ready),
  // against the same visit once every picture is cached; and the slowest of them with nothing got
  // ready ahead (before the game had that: about 60 ms, three dropped frames at every first visit).
  const std::string firstVisit = std::string(FIRST_VISIT) + (smoke   ? " --rounds 2 --stay 5"
                                                             : quick ? " --rounds 2 --stay 40"
                                                                     : " --rounds 3");
  marks.push_back(
      {"first visit of a screen in the window, slowest frame of the slowest, pictures got ready ahead",
       "ms",
       {"game", firstVisit, "first_slowest_ms_max"},
       {"", "", ""},
       16.7,
       false});
  marks.push_back({"first visit of a screen in the window, slowest frame of the slowest, vs a round cached",
                   "ms",
                   {"first visits", firstVisit, "first_slowest_ms_max"},
                   {"cached round", firstVisit, "cached_slowest_ms_max"},
                   0,
                   false});
  marks.push_back(
      {"first visit of a screen in the window, slowest frame of the slowest, ahead vs nothing ahead",
       "ms",
       {"ahead", firstVisit, "first_slowest_ms_max"},
       {"nothing ahead", firstVisit + " --ahead off", "first_slowest_ms_max"},
       0,
       false});
  for (const char* screen :
       {"levelscreen", "viewselected1", "makeup_view", "dressup_view", "drumview", "home"})
    marks.push_back(
        {std::string("first visit of ") + screen + " in the window, slowest frame, vs the same visit cached",
         "ms",
         {"first visit", firstVisit, std::string("first_slowest_ms_") + screen},
         {"cached", firstVisit, std::string("cached_slowest_ms_") + screen},
         0,
         false});
  // One run of each program gives both figures: the moment its first frame is presented (the game's
  // script echoes once it is, with the home screen's music started) and the moment it has exited.
  const std::string gameStart = std::string(STARTUP_PROBE) + " 'echo first frame' " + GAME + " --assets " +
                                ASSETS + " --script " + FIRST_FRAME;
  const std::string bareStart = std::string(STARTUP_PROBE) + " presented " + BARE_WINDOW;
  marks.push_back(
      {"start-up to the first presented frame (home screen drawn, music started), vs bare SDL window",
       "ms",
       {"game", gameStart, "first_frame_ms"},
       {"bare SDL", bareStart, "first_frame_ms"},
       1.2,
       false});
  marks.push_back({"start-up to exit after the first frame, vs bare SDL window",
                   "ms",
                   {"game", gameStart, "exit_ms"},
                   {"bare SDL", bareStart, "exit_ms"},
                   1.2,
                   false});

  // The drum stage's other long-running states, headless: an hour against a minute.
  for (const char* what : {"demonstration", "menu"}) {
    const std::string state = std::string("BM_ScreenState/drum-") + what;
    marks.push_back({std::string("drum stage, headless frame, ") +
                         (what == std::string("menu") ? "menu at rest" : "lesson 1 demonstration looping") +
                         ", after an hour vs after a minute",
                     "µs/frame",
                     {"1 hour", sceneBench(state + "-after-1-hour/iterations:60000"), "cpu_time"},
                     {"1 minute", sceneBench(state + "-after-1-minute/iterations:60000"), "cpu_time"},
                     1.1,
                     false});
  }
  // Every screen in named states, and the long sessions, in a window.
  bench::ScreenTable screens({SCREEN_MARK, SCREEN_WINDOW, SCREEN_REPLAY},
                             smoke   ? bench::ScreenTable::Length::Smoke
                             : quick ? bench::ScreenTable::Length::Quick
                                     : bench::ScreenTable::Length::Full);
  const bool wantScreens = std::string("every screen in named states").find(only) != std::string::npos;
  const bool haveScreens = std::string(SCREEN_MARK) != "false";
  if (haveScreens) {
    // In the window the frame's wall time swings by half on this shared machine from run to run;
    // the process's CPU per frame (the GL driver's raster threads included) is what the goal reads.
    // Both sides draw the same frames (checked: "same frames").
    const std::string makeup1000 = screens.windowCommand("makeup-after-1000-taps");
    const std::string makeup10 = screens.windowCommand("makeup-after-10-taps");
    marks.push_back(
        {"makeup studio in its window, after 1,000 taps vs after 10 (sparkles over, panel "
         "spinning), process CPU",
         "ms/frame",
         {"1,000 taps", makeup1000, "cpu_ms"},
         {"10 taps", makeup10, "cpu_ms"},
         1.1,
         false});
    marks.push_back({"makeup studio in its window, after 1,000 taps vs after 10, frame (wall time)",
                     "ms/frame",
                     {"1,000 taps", makeup1000, "frame_ms"},
                     {"10 taps", makeup10, "frame_ms"},
                     0,
                     false});
    for (const char* what : {"demonstration", "menu"}) {
      const std::string state = std::string("drum-") + what;
      marks.push_back({std::string("drum stage in its window, ") +
                           (what == std::string("menu") ? "menu at rest" : "lesson 1 demonstration looping") +
                           ", after an hour vs after a minute, process CPU",
                       "ms/frame",
                       {"1 hour", screens.windowCommand(state + "-after-1-hour"), "cpu_ms"},
                       {"1 minute", screens.windowCommand(state + "-after-1-minute"), "cpu_ms"},
                       1.1,
                       false});
    }
  }

  if (!only.empty())
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [&](const Mark& m) { return m.name.find(only) == std::string::npos; }),
                marks.end());
  const bool screensReady = haveScreens && wantScreens && screens.prepare();

  // Every distinct command runs once a round, in an order that rotates from round to round; the
  // marks then pair up the runs of the same round.
  std::vector<std::string> commands, onceCommands;
  for (const Mark& m : marks) {
    if ((m.needsLove && !haveLove) || !m.webMissing.empty()) continue;
    if (m.once) onceCommands.push_back(m.subject.command);
    for (const Side* s : {&m.subject, &m.reference})
      if (!s->command.empty() && std::find(commands.begin(), commands.end(), s->command) == commands.end())
        commands.push_back(s->command);
  }
  if (screensReady)
    for (const std::string& c : screens.commands()) commands.push_back(c);
  std::vector<std::map<std::string, Run>> results(static_cast<std::size_t>(rounds));
  std::string glName;
  for (int r = 0; r < rounds; ++r) {
    std::fprintf(stderr, "bench_table: round %d of %d (%zu programs)\n", r + 1, rounds, commands.size());
    for (std::size_t k = 0; k < commands.size(); ++k) {
      const std::string& c = commands[(k + static_cast<std::size_t>(r)) % commands.size()];
      if (r > 0 && std::find(onceCommands.begin(), onceCommands.end(), c) != onceCommands.end()) continue;
      const auto started = std::chrono::steady_clock::now();
      Run res = run(c);
      if (!res.ok) std::fprintf(stderr, "bench_table: failed: %s\n", c.c_str());
      // Where the run's time goes, for keeping the whole table inside its budget.
      if (std::getenv("BENCH_TABLE_TIMES"))
        std::fprintf(stderr, "bench_table: %.1f s: %s\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                     c.c_str());
      if (glName.empty() && c.find("--renderer") == std::string::npos && c.rfind(RENDER_MARK, 0) == 0)
        glName = bench::firstValue(res.text, "renderer");
      results[static_cast<std::size_t>(r)][c] = std::move(res);
    }
  }

  long cores = sysconf(_SC_NPROCESSORS_ONLN);
  std::printf("\nnproc %ld; GL renderer: %s; %d round%s, each pair run side by side in every round%s\n\n",
              cores, glName.empty() ? "?" : glName.c_str(), rounds, rounds == 1 ? "" : "s",
              smoke   ? " (smoke run: figures meaningless)"
              : quick ? " (quick mode)"
                      : "");
  std::printf(
      "| mark | unit | subject | figure | reference | figure | ratio (median, range) | goal | draw calls "
      "|\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  bool failed = false;
  for (const Mark& m : marks) {
    if (m.needsLove && !haveLove) {
      std::printf("| %s | | | | LÖVE not installed | | skipped | %s | |\n", m.name.c_str(),
                  m.goal > 0 ? fmt("≤ %.2f×", m.goal).c_str() : "");
      continue;
    }
    if (!m.webMissing.empty()) {
      std::printf("| %s | | | | %s | | skipped | %s | |\n", m.name.c_str(), m.webMissing.c_str(),
                  m.goal > 0 ? fmt("≤ %.2f×", m.goal).c_str() : "");
      continue;
    }
    std::vector<double> subject, reference, ratio;
    double calls = 0, refCalls = 0;
    // Programs that print a digest of what they drew: whether both sides drew the same frames.
    int digests = 0, sameDigests = 0;
    for (auto& round : results) {
      if (m.once && !round.count(m.subject.command)) continue;  // not run in this round
      const Run& a = round[m.subject.command];
      if (m.reference.command.empty()) {  // a figure of its own, with nothing to pair it with
        if (a.ok && a.figures.count(m.subject.key))
          subject.push_back(a.figures.at(m.subject.key));
        else
          failed = true;
        continue;
      }
      const Run& b = round[m.reference.command];
      if (!a.ok || !b.ok || !a.figures.count(m.subject.key) || !b.figures.count(m.reference.key)) {
        failed = true;
        continue;
      }
      subject.push_back(a.figures.at(m.subject.key));
      reference.push_back(b.figures.at(m.reference.key));
      if (reference.back() > 0) ratio.push_back(subject.back() / reference.back());
      if (a.figures.count("draw_calls")) calls = a.figures.at("draw_calls");
      if (b.figures.count("draw_calls")) refCalls = b.figures.at("draw_calls");
      if (const std::string d = bench::firstValue(a.text, "digest"); !d.empty()) {
        ++digests;
        if (d == bench::firstValue(b.text, "digest")) ++sameDigests;
      }
    }
    if (m.reference.command.empty() && !subject.empty()) {
      const auto [lo, hi] = std::minmax_element(subject.begin(), subject.end());
      // Here the goal is a bound on the figure itself, in its unit.
      const double med = median(subject);
      const double bound = m.everyRound ? *hi : med;
      const std::string goal = m.goal > 0
                                   ? fmt("≤ %g ", m.goal) + m.unit + (m.everyRound ? " every round" : "") +
                                         (bound <= m.goal ? " met" : " missed")
                                   : "reported";
      std::printf("| %s | %s | %s | %s (%s–%s) | | | | %s | |\n", m.name.c_str(), m.unit.c_str(),
                  m.subject.label.c_str(), fmt("%.2f", med).c_str(), fmt("%.2f", *lo).c_str(),
                  fmt("%.2f", *hi).c_str(), goal.c_str());
      continue;
    }
    if (ratio.empty()) {
      std::printf("| %s | %s | %s | | %s | | failed | | |\n", m.name.c_str(), m.unit.c_str(),
                  m.subject.label.c_str(), m.reference.label.c_str());
      continue;
    }
    const double med = median(ratio);
    const auto [lo, hi] = std::minmax_element(ratio.begin(), ratio.end());
    const double bound = m.everyRound ? *hi : med;
    const std::string goal = m.goal > 0 ? fmt("≤ %.2f×", m.goal) + (m.everyRound ? " every round" : "") +
                                              (bound <= m.goal ? " met" : " missed")
                                        : "reported";
    std::string drawCalls = calls > 0 ? fmt("%.0f", calls) + " / " + fmt("%.0f", refCalls) : "";
    if (digests > 0) drawCalls += sameDigests == digests ? ", same frames" : ", other frames";
    std::printf("| %s | %s | %s | %s | %s | %s | %s (%s–%s) | %s | %s |\n", m.name.c_str(), m.unit.c_str(),
                m.subject.label.c_str(), fmt("%.2f", median(subject)).c_str(), m.reference.label.c_str(),
                fmt("%.2f", median(reference)).c_str(), fmt("%.2f×", med).c_str(), fmt("%.2f", *lo).c_str(),
                fmt("%.2f", *hi).c_str(), goal.c_str(), drawCalls.c_str());
  }

  if (wantScreens && (!screensReady || !screens.print(results))) failed = true;
  return failed ? 1 : 0;
}
