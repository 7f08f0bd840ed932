// The game drawing one screen state in its own kind of window (the shell's Window: the GL context
// the game asks for, SDL's GL renderer, the engine's SDL renderer sampling as the game does), frame
// by frame as fast as the display lets it: the state's frames are the very ones screen_mark records,
// so screen_replay's plain SDL program draws the same quads for comparison.
//
//   screen_window --state SLUG [--skip K] [--frames N] [--warmup W] [--size WxH]
//
// Needs a display (xvfb-run -a). The state's first K frames are stepped without drawing, then the
// frame there is drawn W times (textures made), then the next N frames are measured (the same
// frames as screen_replay --skip K --frames N of the state's recording). Every frame is drawn and presented,
// also one equal to the last (the mark measures drawing, not whether a frame could be skipped; changed_frames
// says how many differ). The present is SDL's own, with vsync off and without the shell's pacing to 60 frames
// a second. Prints "key value" lines: frame_ms (median wall time of a frame: the game's tick, drawing and
// presenting), p99_ms, tick_ms (the tick alone: input, timers, actions, particles and the draw list),
// raster_ms (drawing and presenting alone), main_cpu_ms and cpu_ms (main thread's and whole process's CPU per
// frame), draw_calls (median per frame), frames, changed_frames, digest, held and renderer.
#include <time.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "frame_recorder.h"
#include "platform/desktop/process_settings.h"
#include "platform/window.h"
#include "screen_states.h"
#include "stats.h"

namespace {

using bench::median;

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  std::string slug;
  int frames = 600, warmup = 30, skip = 0, w = 1024, h = 768;
  bool usage = argc % 2 == 0;  // every option takes a value
  for (int a = 1; !usage && a + 1 < argc; a += 2) {
    const std::string k = argv[a], v = argv[a + 1];
    if (k == "--state")
      slug = v;
    else if (k == "--frames")
      frames = std::max(1, std::atoi(v.c_str()));
    else if (k == "--warmup")
      warmup = std::max(0, std::atoi(v.c_str()));
    else if (k == "--skip")
      skip = std::max(0, std::atoi(v.c_str()));
    else if (k != "--size" || std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
      usage = true;
  }
  const screens::ScreenState* s = screens::findState(slug);
  if (usage || !s) {
    std::fprintf(stderr,
                 "usage: screen_window --state SLUG [--skip K] [--frames N] [--warmup W] [--size WxH]\n");
    return 2;
  }
  platform::applyProcessSettings();  // as the game's shell does first thing
  platform::Window::Settings ws;
  ws.title = "screen window";
  ws.width = w;
  ws.height = h;
  std::string error;
  auto window = platform::Window::open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "screen_window: %s\n", error.c_str());
    return 1;
  }
  window->show();
  SDL_Renderer* r = window->renderer();
  // As fast as the display allows: under Xvfb a vsync'd present waits for a 60 Hz tick, which
  // would hide every difference below 16.7 ms.
  SDL_RenderSetVSync(r, 0);
  const engine::Size size{static_cast<float>(w), static_cast<float>(h)};

  std::vector<double> frame, tick, raster, calls;
  double cpu = 0, processCpu = 0;
  std::string broken;
  std::uint64_t digest = 0;
  std::size_t changed = 0;
  {
    screens::ScreenRig rig(size, LUMARINE_ASSET_DIR, s->make);
    long i = 0;
    screens::reach(*s, rig, i);
    engine::sdl::SdlRenderer drawer(r, rig.images());
    drawer.chooseScaleModeBySize({1024, 768});  // the session's choice
    engine::Director& d = rig.director();
    for (int k = 0; k < skip;) {
      const bool counted = screens::hold(*s, rig, i);
      rig.tick();
      if (counted) ++k;
    }
    for (int k = 0; k < warmup; ++k) {
      SDL_PumpEvents();
      drawer.render(d.drawList(), d.textures());
      SDL_RenderPresent(r);
    }
    screens::FrameRecorder recorder(size);
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto ms = [perSecond](Uint64 a, Uint64 b) { return static_cast<double>(b - a) / perSecond * 1e3; };
    while (static_cast<int>(frame.size()) < frames) {
      SDL_PumpEvents();
      const bool counted = screens::hold(*s, rig, i);
      const Uint64 t0 = SDL_GetPerformanceCounter();
      const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                   process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      rig.tick();
      const Uint64 t1 = SDL_GetPerformanceCounter();
      drawer.render(d.drawList(), d.textures());
      SDL_RenderPresent(r);
      const Uint64 t2 = SDL_GetPerformanceCounter();
      if (!counted) continue;
      cpu += (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) * 1e3;
      processCpu += (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) * 1e3;
      frame.push_back(ms(t0, t2));
      tick.push_back(ms(t0, t1));
      raster.push_back(ms(t1, t2));
      calls.push_back(static_cast<double>(drawer.lastBatchCount()));
      recorder.add(d.drawList(), d.textures());
    }
    if (s->holds) broken = s->holds(rig);
    digest = recorder.log().digest();
    changed = recorder.log().changedFrames();
  }
  if (!broken.empty()) std::fprintf(stderr, "screen_window: %s: %s\n", slug.c_str(), broken.c_str());
  const double n = static_cast<double>(frame.size());
  std::vector<double> sorted = frame;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "frame_ms %.4f\np99_ms %.4f\ntick_ms %.4f\nraster_ms %.4f\nmain_cpu_ms %.4f\ncpu_ms %.4f\ndraw_calls "
      "%.0f\nframes %zu\nchanged_frames %zu\ndigest h%016" PRIx64 "\nheld %s\nrenderer %s\n",
      median(frame), sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)], median(tick),
      median(raster), cpu / n, processCpu / n, median(calls), frame.size(), changed, digest,
      broken.empty() ? "yes" : "no", window->rendererName().c_str());
  return broken.empty() ? 0 : 1;
}
