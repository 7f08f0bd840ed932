// A child's round of the game in the game's own window and GL renderer, frame by frame at 60 frames
// a second: the title, the character selection, the activity strip, each studio and back, the title
// again. For each screen, the slowest frame of its first visit (from the frame that opens it to the
// last frame before the next opens: its pictures made, and those of the screens after it got ready
// meanwhile), against its slowest frame in later rounds, when every picture is cached.
//
//   first_visit [--rounds N] [--stay FRAMES] [--ahead on|off]
//
// --stay: frames each screen stays on show (default 60, a second); --ahead off: the session gets
// no pictures ahead, as before the game had them (the title's are still decoded while the window
// opens). Needs a display (xvfb-run -a). Prints "key value" lines: first_slowest_ms_SCREEN,
// cached_slowest_ms_SCREEN (the median over rounds 2..N), first_slowest_ms_max (the slowest frame
// of the first round's first visits) and cached_slowest_ms_max (of a later round, the median), and
// ahead_waiting, pictures decoded ahead that were still waiting for their texture at the end. With
// FIRST_VISIT_TRACE set, each visit's slowest frame and what was not ready when it opened go to
// standard error.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/game_navigation.h"
#include "app/globals.h"
#include "app/screen_pictures.h"
#include "engine/headless/plain_files.h"
#include "engine/scene.h"
#include "engine/sdl/image_prefetch.h"
#include "platform/desktop/built_screen_pictures.h"
#include "platform/desktop/process_settings.h"
#include "platform/session.h"
#include "platform/window.h"
#include "scenes/common/chosen_girl.h"
#include "stats.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
// The screens in the order a child meets them: the studios are opened from the activity strip, and
// the drum stage leads back to the title.
constexpr const char* kRound[] = {"levelscreen",  "viewselected1", "makeup_view", "viewselected1",
                                  "dressup_view", "viewselected1", "drumview",    "home"};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3, stay = 60;
  bool ahead = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds"))
      rounds = std::max(2, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--stay"))
      stay = std::max(2, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--ahead"))
      ahead = std::strcmp(argv[i + 1], "off") != 0;
  }
  platform::applyProcessSettings();
  game_app probe;
  platform::Window::Settings ws;
  ws.title = "first visit";
  ws.gl = probe.glContextAttrs();
  ws.ownGl = true;
  std::string error;
  auto window = platform::Window::open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "first_visit: %s\n", error.c_str());
    return 1;
  }
  // A frame's figure is its work, not a wait for a display refresh that Xvfb does not have.
  SDL_GL_SetSwapInterval(0);
  const std::vector<screen_picture>& table = built_screen_pictures();
  engine::headless::PlainFiles files;
  platform::Session::Config config;
  config.assetDir = LUMARINE_ASSET_DIR;
  config.files = &files;
  config.out = nullptr;
  config.drawIn(*window);
  // As the shell has it: the title's pictures decoded while the window opens, the same workers
  // then decoding ahead.
  const engine::AssetFolder assets(config.assetDir, files);
  std::vector<std::string> launch;
  for (const std::string& name : screen_pictures_of(game_navigation::screen_types().front(), 1, table))
    if (auto path = assets.pathOf(name)) launch.push_back(*path);
  engine::sdl::ImagePrefetch prefetch(std::move(launch), engine::sdl::ImagePrefetch::defaultThreads());
  config.prefetch = &prefetch;
  if (ahead)
    config.picturesAhead = [&table](const std::string& screen) {
      return screen_pictures_ahead(screen, chosen_girl(), table);
    };
  platform::Session session(config, std::make_unique<game_app>());
  if (!session.launch()) return 1;
  if (!session.glRenderer()) {
    std::fprintf(stderr, "first_visit: the game's GL renderer does not run here\n");
    return 1;
  }
  window->show();
  session.drawWithoutStepping();
  SDL_GL_SwapWindow(window->sdl());

  // One frame, paced to 60 a second; its work (the tick and the swap) in milliseconds.
  Clock::time_point due = Clock::now();
  auto frame = [&](const char* opens) {
    const Clock::time_point start = Clock::now();
    if (opens) {
      if (!std::strcmp(opens, "viewselected1")) Girl_No = 2;  // as the character selection's tap does
      std::unique_ptr<engine::Scene> scene = navigation::installed().again(opens);
      if (!scene) {
        std::fprintf(stderr, "first_visit: %s cannot be made\n", opens);
        std::exit(1);
      }
      session.director().replaceScene(std::move(scene));
    }
    session.tick(kFrame);
    if (session.takeDrawnFrame()) SDL_GL_SwapWindow(window->sdl());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    due += std::chrono::microseconds(16667);
    if (Clock::now() < due)
      std::this_thread::sleep_until(due);
    else
      due = Clock::now();
    return ms;
  };
  for (int i = 0; i < stay; ++i) frame(nullptr);  // the title, as the launch left it

  std::map<std::string, double> first;
  std::map<std::string, std::vector<double>> cached;
  std::vector<double> cachedRounds;  // the slowest frame of each later round
  double firstMax = 0;
  for (int r = 0; r < rounds; ++r) {
    std::map<std::string, double> slowest;  // this round's, per screen
    for (const char* screen : kRound) {
      const std::size_t waiting = session.aheadWaiting(), decoding = prefetch.pending();
      double worst = frame(screen);
      int worstAt = 0;
      for (int i = 1; i < stay; ++i) {
        const double ms = frame(nullptr);
        if (ms > worst) {
          worst = ms;
          worstAt = i;
        }
      }
      if (std::getenv("FIRST_VISIT_TRACE"))
        std::fprintf(stderr,
                     "round %d %s: slowest %.2f ms at frame %d; on opening %zu to upload, %zu to decode\n", r,
                     screen, worst, worstAt, waiting, decoding);
      // A screen met twice in a round (the activity strip) counts its first meeting in the first
      // round, and its slowest in later ones.
      const bool met = slowest.count(screen) != 0;
      slowest[screen] = met ? std::max(slowest[screen], worst) : worst;
      if (r == 0 && !met) {
        first[screen] = worst;
        firstMax = std::max(firstMax, worst);
      }
    }
    if (r > 0)
      for (const auto& [screen, ms] : slowest) cached[screen].push_back(ms);
  }
  double cachedMax = 0;
  for (const auto& [screen, ms] : first) {
    const double c = bench::median(cached[screen]);
    std::printf("first_slowest_ms_%s %.3f\ncached_slowest_ms_%s %.3f\n", screen.c_str(), ms, screen.c_str(),
                c);
    cachedMax = std::max(cachedMax, c);
  }
  std::printf("first_slowest_ms_max %.3f\ncached_slowest_ms_max %.3f\nahead_waiting %zu\n", firstMax,
              cachedMax, session.aheadWaiting());
  return 0;
}
