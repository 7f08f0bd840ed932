// The render mark: one program (the engine on SDL's renderer, the engine on its own GL renderer, or
// plain SDL) drawing the workload of workload.h in a
// window for a number of frames, as fast as it can (no vsync), then printing what a frame took.
// bench_table runs it against the other programs, paired and interleaved.
//
//   render_mark --program engine|gl|sdl [--renderer opengl|software] [--quads full|small]
//               [--filter nearest|linear] [--heap steady|default] [--frames N] [--warmup N]
//               [--shot FILE] [--context game|es] [--tint workload|none] [--untinted-program on|off]
//               [--flush-every N]
//
// --tint none draws every quad in colour and opacity 255 (the engine's programs); --untinted-program
// off has the GL renderer draw those by its tinting program too, to show what its own one is worth.
// --flush-every N has the GL renderer hand a frame over every N quads (0: whole) instead of as the
// game's session has it.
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
#include "platform/desktop/process_settings.h"
#include "platform/window.h"
#include "program.h"
#include "workload.h"

namespace {

struct Args {
  std::string program = "engine", renderer = "opengl", quads = "full", filter = "nearest", heap = "steady";
  std::string shot;              // where to write the last frame as a PNG (none when empty)
  std::string context = "game";  // the GL renderer's context: the one the game asks for, or "es" (ES 2)
  std::string tint = "workload", untintedProgram = "on";
  int frames = 300, warmup = 30;
  long flushEvery = -1;  // the game's choice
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
    else if (k == "--shot")
      a.shot = v;
    else if (k == "--context")
      a.context = v;
    else if (k == "--tint")
      a.tint = v;
    else if (k == "--untinted-program")
      a.untintedProgram = v;
    else if (k == "--flush-every")
      a.flushEvery = std::atol(v.c_str());
    else if (k == "--frames")
      a.frames = std::atoi(v.c_str());
    else if (k == "--warmup")
      a.warmup = std::atoi(v.c_str());
    else
      return false;
  }
  return argc % 2 == 1 && (a.program == "engine" || a.program == "gl" || a.program == "sdl") &&
         a.frames > 0 && a.warmup >= 0 && (a.quads == "full" || a.quads == "small") &&
         (a.filter == "nearest" || a.filter == "linear") && (a.heap == "steady" || a.heap == "default") &&
         (a.program != "gl" || a.renderer == "opengl") && (a.context == "game" || a.context == "es") &&
         (a.tint == "workload" || (a.tint == "none" && a.program != "sdl")) &&
         (a.untintedProgram == "on" || (a.untintedProgram == "off" && a.program == "gl")) &&
         (a.flushEvery == -1 || (a.flushEvery >= 0 && a.program == "gl"));
}

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reads the frame drawn so far: through the SDL renderer, or with glReadPixels from the current
// context when there is none.
bool writeShot(SDL_Renderer* renderer, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, mark::kWidth, mark::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = false;
  if (renderer) {
    ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  } else {
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401;
    if (auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"))) {
      std::vector<Uint8> rows(static_cast<std::size_t>(s->pitch) * mark::kHeight);
      read(0, 0, mark::kWidth, mark::kHeight, kRgba, kUnsignedByte, rows.data());
      // GL's rows run bottom up.
      for (int y = 0; y < mark::kHeight; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    rows.data() + static_cast<std::size_t>((mark::kHeight - 1 - y) * s->pitch),
                    static_cast<std::size_t>(s->pitch));
      ok = true;
    }
  }
  ok = ok && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::fprintf(
        stderr,
        "usage: render_mark --program engine|gl|sdl [--renderer opengl|software] [--quads full|small] "
        "[--filter nearest|linear] [--heap steady|default] [--frames N] [--warmup N] [--shot FILE] "
        "[--context game|es] [--tint workload|none] [--untinted-program on|off] [--flush-every N]\n");
    return 2;
  }
  // The engine runs with the settings the game's shell makes at start-up (`--heap default` leaves
  // them out, to show what they are worth).
  const bool engine = a.program == "engine" || a.program == "gl", gl = a.program == "gl";
  if (engine && a.heap == "steady") platform::applyProcessSettings();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, a.renderer.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "render_mark: %s\n", SDL_GetError());
    return 1;
  }
  Uint32 windowFlags = 0;
  if (engine && a.renderer != "software") {
    // The context the game asks for.
    platform::requestGl(engine::GLContextAttrs{});
    if (gl && a.context == "es") platform::requestGles2();
    windowFlags |= SDL_WINDOW_OPENGL;
  }
  SDL_Window* window = SDL_CreateWindow("render mark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        mark::kWidth, mark::kHeight, windowFlags);
  SDL_Renderer* renderer = nullptr;
  SDL_GLContext context = nullptr;
  if (gl) {
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    // As fast as it can, like the other programs' renderers made without vsync.
    if (context) SDL_GL_SetSwapInterval(0);
  } else {
    renderer = window ? SDL_CreateRenderer(window, -1, a.renderer == "software" ? SDL_RENDERER_SOFTWARE : 0)
                      : nullptr;
  }
  if (!renderer && !context) {
    std::fprintf(stderr, "render_mark: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  std::string glName;
  if (a.renderer != "software") {
    // The renderer (or our own context) is current; ask it who does the drawing.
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
    const mark::ProgramSettings settings{renderer,
                                         window,
                                         pattern,
                                         a.quads == "full" ? 1.0f : 0.25f,
                                         a.filter == "nearest" ? SDL_ScaleModeNearest : SDL_ScaleModeLinear,
                                         a.tint == "workload",
                                         a.untintedProgram == "on",
                                         a.flushEvery};
    auto program = engine ? mark::makeEngineProgram(settings) : mark::makeSdlProgram(settings);
    if (!program) return 1;
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    frames.reserve(static_cast<std::size_t>(a.frames));
    for (int f = 0; f < a.warmup + a.frames; ++f) {
      SDL_PumpEvents();
      const Uint64 start = SDL_GetPerformanceCounter();
      const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      program->frame(f);
      // The last frame, read back before it is presented (what is on screen is then undefined in GL).
      if (f == a.warmup + a.frames - 1 && !a.shot.empty() && !writeShot(renderer, a.shot)) {
        std::fprintf(stderr, "render_mark: cannot write %s\n", a.shot.c_str());
        return 1;
      }
      if (renderer)
        SDL_RenderPresent(renderer);
      else
        SDL_GL_SwapWindow(window);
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
  if (renderer) SDL_DestroyRenderer(renderer);
  if (context) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
