// Engine benchmarks: sprite actions against a flat-array floor, emitters, and touch dispatch.
// Each also counts heap allocations per frame (the steady state should make none).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "engine/action.h"
#include "engine/particle_system.h"
#include "engine/redraw_gate.h"
#include "engine/sprite.h"
#include "engine/testing/harness.h"
#include "engine/touch.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_frees{0};
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these replace the global pair; they match
#endif
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Out of line, so that the compiler does not see free() inlined into every delete expression.
[[gnu::noinline]] static void release(void* p) noexcept {
  if (p) g_frees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}

namespace {

using namespace engine;

// A throw-away asset folder with a 32 x 32 image header and an endless emitter.
struct BenchAssets {
  std::string dir;
  BenchAssets() {
    char tmpl[] = "/tmp/engine-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    const unsigned char png[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 32};
    std::ofstream(dir + "/dot.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir + "/fire.plist") << "<plist><dict><key>maxParticles</key><integer>50</"
                                          "integer><key>particleLifespan</key><real>1</real>"
                                          "<key>duration</key><real>-1</real><key>speed</key><real>60</"
                                          "real><key>angleVariance</key><real>180</real>"
                                          "<key>gravityy</key><real>-50</real><key>textureFileName</"
                                          "key><string>dot.png</string></dict></plist>";
  }
  ~BenchAssets() { std::filesystem::remove_all(dir); }
};

const BenchAssets& assets() {
  static BenchAssets a;
  return a;
}

void countAllocations(benchmark::State& state, long before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
}

// The i-th sprite of a crowd, at its spot among 1000 x 700 positions.
Sprite* addCrowdSprite(Scene& scene, int i) {
  Sprite* s = scene.addChild(Sprite::create("dot.png"));
  s->setPosition(static_cast<float>(i % 1000), static_cast<float>(i % 700));
  return s;
}

// n sprites, each with a repeat-forever pulse and tint, on stage and warmed up: every action started,
// the draw list at full capacity.
void pulsingSprites(testing::Harness& h, int n) {
  auto scene = Scene::create();
  for (int i = 0; i < n; ++i) {
    Sprite* s = addCrowdSprite(*scene, i);
    s->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f))));
    s->runAction(RepeatForever::create(
        Sequence::create(TintTo::create(0.5f, 255, 200, 200), TintTo::create(0.5f, 255, 255, 255))));
  }
  h.run(std::move(scene));
  h.frames(120);
}

void BM_SpritePulseAndTint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::Harness h({1024, 768}, assets().dir);
  const long held = g_allocations.load() - g_frees.load();
  pulsingSprites(h, n);
  // Heap blocks the scene holds per sprite (the sprite and its actions; the runner's arrays and the
  // draw list are a few blocks in all).
  state.counters["blocks/sprite"] =
      static_cast<double>(g_allocations.load() - g_frees.load() - held) / static_cast<double>(n);
  const long before = g_allocations.load();
  for (auto _ : state) h.director().tick(1.0f / 60);
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpritePulseAndTint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same sprites with no actions: what the frame's walks (stepping, transforms, culling and the
// draw list) cost on their own, so that the pulse-and-tint figure splits into the action runner's
// share and the walks' share.
// Building a sprite's quad in one expression and appending it whole, rather than filling one in
// place over its defaults, took a frame of 1,000 still sprites from about 184 k to 168 k instructions.
void BM_SpriteStill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::Harness h({1024, 768}, assets().dir);
  auto scene = Scene::create();
  for (int i = 0; i < n; ++i) addCrowdSprite(*scene, i);
  h.run(std::move(scene));
  h.frames(2);  // the draw list at full capacity
  const long before = g_allocations.load();
  for (auto _ : state) h.director().tick(1.0f / 60);
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpriteStill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene of sprites going away (the replacement of a busy screen), the next frame included, with
// two actions on every sprite (range 1 = 1) or none (range 1 = 0): the difference is what the action
// runner's part costs, the same per sprite at 1,000 as at 10,000 since a node's actions go without a
// look at anyone else's (freeing the nodes themselves costs more per node in a larger heap).
void BM_SpritesTornDown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool withActions = state.range(1) != 0;
  testing::Harness h({1024, 768}, assets().dir);
  h.run(Scene::create());
  h.frames(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = Scene::create();
    for (int i = 0; i < n; ++i) {
      Sprite* s = scene->addChild(Sprite::create("dot.png"));
      if (!withActions) continue;
      s->runAction(
          RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f))));
      s->runAction(MoveTo::create(1, {10, 10}));
    }
    state.ResumeTiming();
    scene.reset();
    h.director().tick(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpritesTornDown)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// The still sprites with one endless emitter beside them: the step walk must reach the emitter's
// update without visiting the still crowd (actions are stepped by the runner's own pass).
void BM_SpriteStillButOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::Harness h({1024, 768}, assets().dir);
  auto scene = Scene::create();
  for (int i = 0; i < n; ++i) addCrowdSprite(*scene, i);
  scene->addChild(ParticleSystem::create("fire.plist"))->setPosition(500, 300);
  h.run(std::move(scene));
  h.advance(2.0f);  // the emitter at its full particle count, the draw list at full capacity
  const long before = g_allocations.load();
  for (auto _ : state) h.director().tick(1.0f / 60);
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpriteStillButOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: the same per-sprite arithmetic over a flat array, with no scene graph, no virtual calls
// and no action objects: a pulse and a tint eased from a phase, the local transform composed with the
// parent's, four corners, the off-screen test and a quad appended to the frame's list.
void BM_FlatArrayFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  struct Item {
    float x, y, scale;
    Color3B color;
    double phase;
  };
  std::vector<Item> items(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    items[static_cast<std::size_t>(i)] = {float(i % 1000), float(i % 700), 1, {255, 255, 255}, 0};
  DrawList list;
  list.setScreen({1024, 768});
  const Affine parent;  // the scene: identity, as in the engine case
  const float half = 16;
  const long before = g_allocations.load();
  for (auto _ : state) {
    list.clear();
    for (Item& it : items) {
      it.phase = std::fmod(it.phase + 1.0 / 60, 1.0);
      const bool rising = it.phase < 0.5;
      const float p = static_cast<float>(rising ? it.phase * 2 : (it.phase - 0.5) * 2);
      it.scale = rising ? 1 + 0.1f * p : 1.1f - 0.1f * p;
      const auto gb = static_cast<std::uint8_t>(rising ? 255 - 55 * p + 0.5f : 200 + 55 * p + 0.5f);
      it.color = {255, gb, gb};
      const Affine world = parent * Affine{it.scale, 0, 0, it.scale, it.x, it.y};
      Quad q;
      q.corners[0] = world.apply({-half, -half});
      q.corners[1] = world.apply({half, -half});
      q.corners[2] = world.apply({half, half});
      q.corners[3] = world.apply({-half, half});
      q.r = it.color.r;
      q.g = it.color.g;
      q.b = it.color.b;
      list.add(q);
    }
    benchmark::DoNotOptimize(list.quads().data());
  }
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FlatArrayFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Emitters(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::Harness h({1024, 768}, assets().dir);
  auto scene = Scene::create();
  for (int i = 0; i < n; ++i)
    scene->addChild(ParticleSystem::create("fire.plist"))->setPosition(static_cast<float>(i * 5 % 1024), 300);
  h.run(std::move(scene));
  h.advance(2.0f);  // every emitter at its full particle count
  const long before = g_allocations.load();
  for (auto _ : state) h.director().tick(1.0f / 60);
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Emitters)->Arg(200)->Unit(benchmark::kMicrosecond);

// What making a sparkle emitter costs now that definitions are cached by name, against reading and
// parsing its file, which every emitter paid before.
void BM_EmitterFromCachedDefinition(benchmark::State& state) {
  testing::Harness h({1024, 768}, assets().dir);
  h.run(Scene::create());
  ParticleSystem::create("fire.plist");  // the first one reads the file
  for (auto _ : state) benchmark::DoNotOptimize(ParticleSystem::create("fire.plist"));
}
BENCHMARK(BM_EmitterFromCachedDefinition)->Unit(benchmark::kMicrosecond);

void BM_EmitterDefinitionReadAndParsed(benchmark::State& state) {
  testing::Harness h({1024, 768}, assets().dir);
  for (auto _ : state) {
    EmitterConfig c;
    auto text = h.director().assets().read("fire.plist", EmitterConfig::kMaxFileBytes);
    benchmark::DoNotOptimize(text && c.parse(*text));
  }
}
BENCHMARK(BM_EmitterDefinitionReadAndParsed)->Unit(benchmark::kMicrosecond);

// A touch's began and ended through a scene of 100 sprite targets, each testing its own box the way
// the game's screens do; the touch lands on the back-most one.
void BM_TouchDispatch(benchmark::State& state) {
  testing::Harness h({1024, 768}, assets().dir);
  auto scene = Scene::create();
  int hits = 0;
  for (int i = 0; i < 100; ++i) {
    Sprite* s = scene->addChild(Sprite::create("dot.png"));
    s->setPosition(static_cast<float>(20 + (i % 10) * 100), static_cast<float>(20 + (i / 10) * 70));
    auto l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [s, &hits](Touch& t, TouchEvent&) {
      if (!s->boundingBox().containsPoint(t.location())) return false;
      ++hits;
      return true;
    };
    h.director().eventDispatcher().addListener(std::move(l), s);
  }
  h.run(std::move(scene));
  h.frames(2);
  EventDispatcher& d = h.director().eventDispatcher();
  Scene* root = h.director().runningScene();
  const long before = g_allocations.load();
  for (auto _ : state) {
    d.dispatch(TouchPhase::Began, 0, {20, 20}, root);
    d.dispatch(TouchPhase::Ended, 0, {20, 20}, root);
  }
  countAllocations(state, before);
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

// The redraw gate's own cost: a frame of N quads checked against the last one drawn. "changed":
// the last quad moved (the whole list compared, then copied as the new last frame); "same": nothing
// changed (compared, held back).
class NoRenderer final : public Renderer {
 public:
  void render(const DrawList& list, const TextureCache&) override { benchmark::DoNotOptimize(&list); }
};

void BM_RedrawGate(benchmark::State& state, bool changing) {
  testing::Harness h({1024, 768}, assets().dir);
  NoRenderer inner;
  RedrawGate gate(inner);
  DrawList list;
  list.setScreen({1024, 768});
  for (long i = 0; i < state.range(0); ++i) {
    Quad& q = list.append();
    const float x = static_cast<float>(i % 1000);
    q.corners[0] = {x, 10};
    q.corners[1] = {x + 16, 10};
    q.corners[2] = {x + 16, 26};
    q.corners[3] = {x, 26};
  }
  Quad& last = const_cast<Quad&>(list.quads().back());
  gate.render(list, h.director().textures());
  const long before = g_allocations.load();
  for (auto _ : state) {
    if (changing) last.corners[0].x += 0.5f;
    gate.render(list, h.director().textures());
  }
  countAllocations(state, before);
  state.counters["drawn"] = static_cast<double>(gate.framesDrawn());
}
BENCHMARK_CAPTURE(BM_RedrawGate, changed, true)->Arg(10)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RedrawGate, same, false)->Arg(10)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
