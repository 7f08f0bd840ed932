// Frames per second of the software renderer drawing 2,000 sprites and 100 emitters into memory,
// against a plain SDL program drawing the same quads with one SDL_RenderGeometry call per texture.
// The goal is to stay within 1.3 times the plain program's frame time.
#include <benchmark/benchmark.h>

#include <map>

#include "bare_sdl.h"
#include "bench_scene.h"
#include "engine/sdl/sdl_renderer.h"

namespace bench {
namespace {

BenchScene& scene() {
  static BenchScene s;
  return s;
}

// A 1024 x 768 surface in memory with the software renderer on it.
struct Target {
  engine::sdl::SurfacePtr surface{
      SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, engine::sdl::SdlImages::kFormat)};
  engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

void fps(benchmark::State& state) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The engine's renderer on the frame's draw list.
void BM_EngineRenderer(benchmark::State& state) {
  BenchScene& s = scene();
  Target t;
  engine::sdl::SdlRenderer renderer(t.renderer.get(), s.images());
  renderer.render(s.drawList(), s.textures());  // textures made outside the timing
  for (auto _ : state) {
    renderer.render(s.drawList(), s.textures());
    SDL_RenderPresent(t.renderer.get());
  }
  fps(state);
  state.counters["quads"] = static_cast<double>(s.drawList().quads().size());
  state.counters["geometry_calls"] = static_cast<double>(renderer.lastBatchCount());
}
BENCHMARK(BM_EngineRenderer)->Unit(benchmark::kMillisecond);

// The plain program on the same quads.
void BM_BareSdl(benchmark::State& state) {
  BenchScene& s = scene();
  Target t;
  std::map<engine::TextureId, engine::sdl::TexturePtr> textures;
  BareSdl bare;
  const float h = s.drawList().screen().height;
  for (const engine::Quad& q : s.drawList().quads()) {
    auto& tex = textures[q.texture];
    if (!tex)
      tex.reset(SDL_CreateTextureFromSurface(t.renderer.get(),
                                             s.images().surface(s.textures().byId(q.texture).path)));
    // The engine's corners are the picture's bottom-left, bottom-right, top-right, top-left, y up.
    auto at = [&](int i) { return SDL_FPoint{q.corners[i].x, h - q.corners[i].y}; };
    const SDL_FPoint corners[4] = {at(3), at(2), at(1), at(0)};
    bare.add(tex.get(), q.blend == engine::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, corners,
             SDL_Color{q.r, q.g, q.b, q.a});
  }
  for (auto _ : state) {
    bare.draw(t.renderer.get());
    SDL_RenderPresent(t.renderer.get());
  }
  fps(state);
  state.counters["geometry_calls"] = static_cast<double>(bare.calls());
}
BENCHMARK(BM_BareSdl)->Unit(benchmark::kMillisecond);

// A whole frame: timers, actions and particles stepped, the draw list built, then drawn.
void BM_EngineWholeFrame(benchmark::State& state) {
  BenchScene& s = scene();
  Target t;
  engine::sdl::SdlRenderer renderer(t.renderer.get(), s.images());
  for (auto _ : state) {
    s.director().tick(1.0f / 60);
    renderer.render(s.drawList(), s.textures());
    SDL_RenderPresent(t.renderer.get());
  }
  fps(state);
}
BENCHMARK(BM_EngineWholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
