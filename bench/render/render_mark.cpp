// The render mark: one program (the engine or plain SDL) drawing the workload of workload.h in a
// window for a number of frames, as fast as it can (no vsync), then printing what a frame took.
// bench_table runs it against the other programs, paired and interleaved.
//
//   render_mark --program engine|sdl [--renderer opengl|software] [--quads full|small]
//               [--filter nearest|linear] [--heap steady|default] [--frames N] [--warmup N]
//
// Prints "frame_ms" (median wall time of a frame, presenting included), "mean_ms", "main_cpu_ms"
// (the main thread's CPU per frame: without the GL driver's raster threads), "cpu_ms" (the whole
// process's CPU per frame: what the frame costs the machine, steadier than wall time on a shared
// one), "draw_calls" and "renderer", one "key value" a line.
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"
#include "platform/process_settings.h"
#include "platform/window.h"
#include "program.h"
#include "workload.h"

namespace {

struct Args {
  std::string program = "engine", renderer = "opengl", quads = "full", filter = "nearest", heap = "steady";
  int frames = 300, warmup = 30;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--program")
      a.program = v;
    else if (k == "--renderer")
      a.renderer = v;
    else if (k == "--quads")
      a.quads = v;
    else if (k == "--filter")
      a.filter = v;
    else if (k == "--heap")
      a.heap = v;
    else if (k == "--frames")
      a.frames = std::atoi(v.c_str());
    else if (k == "--warmup")
      a.warmup = std::atoi(v.c_str());
    else
      return false;
  }
  return argc % 2 == 1 && (a.program == "engine" || a.program == "sdl") && a.frames > 0 && a.warmup >= 0 &&
         (a.quads == "full" || a.quads == "small") && (a.filter == "nearest" || a.filter == "linear") &&
         (a.heap == "steady" || a.heap == "default");
}

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::fprintf(stderr,
                 "usage: render_mark --program engine|sdl [--renderer opengl|software] [--quads full|small] "
                 "[--filter nearest|linear] [--heap steady|default] [--frames N] [--warmup N]\n");
    return 2;
  }
  // The engine runs with the settings the game's shell makes at start-up (`--heap default` leaves
  // them out, to show what they are worth).
  if (a.program == "engine" && a.heap == "steady") platform::applyProcessSettings();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, a.renderer.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render_mark: %s\n", SDL_GetError());
    return 1;
  }
  Uint32 windowFlags = 0;
  if (a.program == "engine" && a.renderer != "software") {
    // The context the game asks for.
    platform::requestGl(engine::GLContextAttrs{});
    windowFlags |= SDL_WINDOW_OPENGL;
  }
  SDL_Window* window = SDL_CreateWindow("render mark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        mark::kWidth, mark::kHeight, windowFlags);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, a.renderer == "software" ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "render_mark: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string glName;
  if (a.renderer != "software") {
    // The renderer made its context current; ask it who does the drawing.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* n = get(kGlRenderer)) glName = reinterpret_cast<const char*>(n);
  }

  std::string pattern = (std::filesystem::temp_directory_path() / "render-mark-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || !mark::writePictures(pattern)) {
    std::fprintf(stderr, "render_mark: cannot write the pictures\n");
    return 1;
  }
  int calls = 0;
  std::vector<double> frames;
  double cpu = 0, processCpu = 0;
  {
    const mark::ProgramSettings settings{renderer, pattern, a.quads == "full" ? 1.0f : 0.25f,
                                         a.filter == "nearest" ? SDL_ScaleModeNearest : SDL_ScaleModeLinear};
    auto program = a.program == "engine" ? mark::makeEngineProgram(settings) : mark::makeSdlProgram(settings);
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    frames.reserve(static_cast<std::size_t>(a.frames));
    for (int f = 0; f < a.warmup + a.frames; ++f) {
      SDL_PumpEvents();
      const Uint64 start = SDL_GetPerformanceCounter();
      const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      program->frame(f);
      SDL_RenderPresent(renderer);
      if (f >= a.warmup) {
        frames.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) / tick * 1e3);
        cpu += (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart) * 1e3;
        processCpu += (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1e3;
      }
    }
    calls = program->drawCalls();
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  double mean = 0;
  for (double f : frames) mean += f;
  mean /= static_cast<double>(frames.size());
  std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
  std::printf("frame_ms %.4f\nmean_ms %.4f\nmain_cpu_ms %.4f\ncpu_ms %.4f\ndraw_calls %d\nrenderer %s\n",
              frames[frames.size() / 2], mean, cpu / static_cast<double>(a.frames),
              processCpu / static_cast<double>(a.frames), calls,
              glName.empty() ? (info.name ? info.name : "?") : glName.c_str());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
