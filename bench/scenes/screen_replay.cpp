// The plain SDL program a developer would write to draw a screen's frames: the quads recorded from
// the game (screen_mark --record), replayed in a window with one SDL_RenderGeometry per run of
// quads that share a texture and blend, sampled as the game samples them at that size (nearest at
// 1024 x 768, where pictures land pixel for pixel, linear at every other size).
//
//   screen_replay FILE [--skip K] [--frames N] [--warmup W]
//
// Needs a display (xvfb-run -a). Draws recorded frames K to K + N - 1 (default: all) once each after
// W warm-up draws of frame K (default 30), presenting each, as fast as it can (no vsync). Prints "key value"
// lines: frame_ms (median wall time of a frame, vertices built and presenting included), p99_ms, main_cpu_ms
// and cpu_ms (the main thread's and the whole process's CPU per frame: the second counts the GL driver's
// raster threads), draw_calls (median per frame), frames, changed_frames, digest and renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_file.h"

namespace {

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Replay {
 public:
  Replay(SDL_Renderer* r, const screens::FrameLog& log) : r_(r), log_(log) {
    const SDL_ScaleMode mode =
        log.width == 1024 && log.height == 768 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    for (const std::string& path : log.textures) {
      SDL_Texture* t = path.empty() ? nullptr : IMG_LoadTexture(r, path.c_str());
      if (t) SDL_SetTextureScaleMode(t, mode);
      textures_.push_back(t);
    }
  }
  ~Replay() {
    for (SDL_Texture* t : textures_)
      if (t) SDL_DestroyTexture(t);
  }

  // Draws frame `f` (not presented); returns its draw calls.
  int draw(std::size_t f) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    int calls = 0;
    const std::size_t first = log_.start[f], end = first + log_.quadsOf(f);
    for (std::size_t i = first; i < end;) {
      const screens::FrameQuad& head = log_.quads[i];
      vertices_.clear();
      indices_.clear();
      for (; i < end && log_.quads[i].texture == head.texture && log_.quads[i].additive == head.additive; ++i)
        add(log_.quads[i]);
      SDL_Texture* t = textures_[head.texture];
      if (t) SDL_SetTextureBlendMode(t, head.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
      ++calls;
    }
    if (log_.fade[f] > 0) {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, log_.fade[f]);
      SDL_RenderFillRect(r_, nullptr);
    }
    return calls;
  }

 private:
  // Corners bottom-left, bottom-right, top-right, top-left of the image, y up: flipped to the
  // window's y down.
  void add(const screens::FrameQuad& q) {
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color c{q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]};
    const float h = static_cast<float>(log_.height);
    for (int k = 0; k < 4; ++k)
      vertices_.push_back(SDL_Vertex{{q.corners[2 * k], h - q.corners[2 * k + 1]}, c, kUv[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }

  SDL_Renderer* r_;
  const screens::FrameLog& log_;
  std::vector<SDL_Texture*> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace

int main(int argc, char** argv) {
  long warmup = 30, skip = 0, count = -1;
  bool usage = argc < 2 || argc % 2 != 0;
  for (int a = 2; !usage && a + 1 < argc; a += 2) {
    const std::string k = argv[a];
    char* end = nullptr;
    const long v = std::strtol(argv[a + 1], &end, 10);
    usage = !end || *end != 0 || v < 0;
    if (k == "--warmup")
      warmup = v;
    else if (k == "--skip")
      skip = v;
    else if (k == "--frames")
      count = v;
    else
      usage = true;
  }
  if (usage) {
    std::fprintf(stderr, "usage: screen_replay FILE [--skip K] [--frames N] [--warmup W]\n");
    return 2;
  }
  screens::FrameLog whole;
  std::string error;
  if (!whole.read(argv[1], &error)) {
    std::fprintf(stderr, "screen_replay: %s\n", error.c_str());
    return 1;
  }
  const screens::FrameLog log = whole.slice(static_cast<std::size_t>(skip),
                                            count < 0 ? whole.frames() : static_cast<std::size_t>(count));
  if (log.frames() == 0) {
    std::fprintf(stderr, "screen_replay: %s: no frames there\n", argv[1]);
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "screen_replay: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("screen replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        log.width, log.height, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)
                                  : nullptr;  // no vsync: as fast as it can
  if (!renderer) {
    std::fprintf(stderr, "screen_replay: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::vector<double> frames;
  std::vector<int> calls;
  double cpu = 0, processCpu = 0;
  {
    Replay replay(renderer, log);
    for (long w = 0; w < warmup; ++w) {
      SDL_PumpEvents();
      replay.draw(0);
      SDL_RenderPresent(renderer);
    }
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    for (std::size_t f = 0; f < log.frames(); ++f) {
      SDL_PumpEvents();
      const Uint64 start = SDL_GetPerformanceCounter();
      const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      calls.push_back(replay.draw(f));
      SDL_RenderPresent(renderer);
      frames.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) / tick * 1e3);
      cpu += (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart) * 1e3;
      processCpu += (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1e3;
    }
  }
  const double n = static_cast<double>(frames.size());
  std::sort(frames.begin(), frames.end());
  std::sort(calls.begin(), calls.end());
  std::printf(
      "frame_ms %.4f\np99_ms %.4f\nmain_cpu_ms %.4f\ncpu_ms %.4f\ndraw_calls %d\nframes %zu\nchanged_frames "
      "%zu\ndigest h%016" PRIx64 "\nrenderer %s\n",
      frames[frames.size() / 2], frames[std::min(frames.size() - 1, frames.size() * 99 / 100)], cpu / n,
      processCpu / n, calls[calls.size() / 2], log.frames(), log.changedFrames(), log.digest(),
      info.name ? info.name : "?");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
