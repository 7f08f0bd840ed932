// Scene replacement through the real window and GL renderer: the frame in which each screen of the
// game replaces the one on show, from the new screen's creation to that frame presented, the first
// time (its pictures decoded and made textures in that frame) and once its pictures are cached.
//
//   scene_switch [--rounds N]
//
// Needs a display (xvfb-run -a). Prints "key value" lines for each screen: first_ms_SCREEN and
// cached_ms_SCREEN (the median over rounds 2..N), the same without the present (first_cpu_ms_,
// cached_cpu_ms_: the creation and the frame's drawing calls), and steady_ms_SCREEN, a frame of that
// screen on show (the median of the frames after it came; as in the game, a frame that shows what
// the last one showed is neither drawn nor presented); then first_ms_max and cached_ms_max, the
// slowest screen.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/globals.h"
#include "engine/headless/plain_files.h"
#include "engine/scene.h"
#include "platform/desktop/process_settings.h"
#include "platform/session.h"
#include "platform/window.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"
#include "stats.h"

namespace {

using bench::median;

constexpr float kFrame = 1.0f / 60;

struct Screen {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> make;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 6;
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(2, std::atoi(argv[i + 1]));
  platform::applyProcessSettings();
  // Without vsync, and presented straight through SDL (the shell's window paces itself to 60 frames a
  // second where there is no vsync), so that a frame's figure is its work and not the wait for the
  // display's next refresh (under Xvfb a present with vsync takes up to a period, 16.7 ms).
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  platform::Window::Settings ws;
  ws.title = "scene switch";
  std::string error;
  auto window = platform::Window::open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "scene_switch: %s\n", error.c_str());
    return 1;
  }
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = LUMARINE_ASSET_DIR;
  config.files = &files;
  config.windowRenderer = window->renderer();
  config.out = nullptr;
  platform::Session session(config, std::make_unique<game_app>());
  if (!session.launch()) return 1;
  window->show();
  using Clock = std::chrono::steady_clock;
  auto msSince = [](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  };
  // Frames of the screen on show; their durations (the tick and the present) go to `times`.
  auto step = [&](int n, std::vector<double>* times = nullptr) {
    for (int i = 0; i < n; ++i) {
      const Clock::time_point start = Clock::now();
      session.tick(kFrame);
      if (session.takeDrawnFrame()) SDL_RenderPresent(window->renderer());
      if (times) times->push_back(msSince(start));
    }
  };
  step(10);
  Girl_No = 2;  // the studios show the chosen girl
  // In the order a child meets them; the title screen last, so that each screen replaces another.
  const std::vector<Screen> screens = {
      {"levelscreen", levelscreen::createScene}, {"viewselected1", viewselected1::createScene},
      {"makeup_view", makeup_view::createScene}, {"dressup_view", dressup_view::createScene},
      {"drumview", drumview::createScene},       {"home", home::createScene},
  };
  std::map<std::string, double> first, firstCpu;
  std::map<std::string, std::vector<double>> cached, cachedCpu, steady;
  for (int r = 0; r < rounds; ++r) {
    for (const Screen& s : screens) {
      const Clock::time_point start = Clock::now();
      std::unique_ptr<engine::Scene> scene = s.make();
      const engine::Scene* made = scene.get();
      session.director().replaceScene(std::move(scene));
      session.tick(kFrame);
      const double cpu = msSince(start);
      // A new screen is always drawn (its frame differs from the last).
      if (session.takeDrawnFrame()) SDL_RenderPresent(window->renderer());
      const double ms = msSince(start);
      if (!made || session.director().runningScene() != made) {
        std::fprintf(stderr, "scene_switch: %s is not on screen\n", s.name);
        return 1;
      }
      if (r == 0) {
        first[s.name] = ms;
        firstCpu[s.name] = cpu;
      } else {
        cached[s.name].push_back(ms);
        cachedCpu[s.name].push_back(cpu);
      }
      step(20, &steady[s.name]);  // a third of a second of the screen, as a child would see it
    }
  }
  double firstMax = 0, cachedMax = 0;
  for (const Screen& s : screens) {
    const double c = median(cached[s.name]);
    std::printf(
        "first_ms_%s %.3f\nfirst_cpu_ms_%s %.3f\ncached_ms_%s %.3f\ncached_cpu_ms_%s %.3f\n"
        "steady_ms_%s %.3f\n",
        s.name, first[s.name], s.name, firstCpu[s.name], s.name, c, s.name, median(cachedCpu[s.name]), s.name,
        median(steady[s.name]));
    firstMax = std::max(firstMax, first[s.name]);
    cachedMax = std::max(cachedMax, c);
  }
  std::printf("first_ms_max %.3f\ncached_ms_max %.3f\n", firstMax, cachedMax);
  return 0;
}
