// The game's own screens in the headless frame (no raster: the tree walks are all the cost), in
// the states that pile up over a session: the makeup studio after many taps, once every sparkle
// has finished, and the drum stage's free jam after long play. bench_table pairs each long state
// with its short one: a scene that only grew must not get slower to step.
#include <benchmark/benchmark.h>

#include "app/game_navigation.h"
#include "app/globals.h"
#include "engine/testing/harness.h"
#include "scenes/drum/drumview.h"
#include "scenes/makeup/makeup_view.h"
#include "screen_states.h"

namespace {

constexpr float kFrame = 1.0f / 60;

template <class T>
T& screen(engine::testing::Harness& h) {
  return *dynamic_cast<T*>(h.director().runningScene()->children().front().get());
}

std::size_t nodes(engine::testing::Harness& h) {
  return h.findAll([](const engine::Node&) { return true; }).size();
}

void BM_MakeupAfterTaps(benchmark::State& state) {
  const int taps = static_cast<int>(state.range(0));
  Girl_No = 1;
  game_navigation navigation;
  engine::testing::Harness h({1024, 768}, LUMARINE_ASSET_DIR);
  h.run(makeup_view::createScene());
  h.frames(2);
  makeup_view& m = screen<makeup_view>(h);
  // The nine categories in turn, ten taps a second, as their buttons call them.
  void (makeup_view::*const handlers[])() = {
      &makeup_view::eyebrow_method,  &makeup_view::eyeshadow_method, &makeup_view::iball_method,
      &makeup_view::eyeliner_method, &makeup_view::makara_method,    &makeup_view::lips_method,
      &makeup_view::hair_method,     &makeup_view::earing_method,    &makeup_view::blusher_method};
  for (int t = 0; t < taps; ++t) {
    (m.*handlers[t % 9])();
    h.frames(6);
  }
  h.advance(10.0f);  // every sparkle finished, every bounce over
  for (auto _ : state) h.director().tick(kFrame);
  state.counters["nodes"] = static_cast<double>(nodes(h));
}
BENCHMARK(BM_MakeupAfterTaps)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One category tap as its button calls it: the bounce, the sounds, a new emitter from the cached
// particle definition and the next picture (the frames between taps are not timed).
void BM_MakeupCategoryTap(benchmark::State& state) {
  Girl_No = 1;
  game_navigation navigation;
  engine::testing::Harness h({1024, 768}, LUMARINE_ASSET_DIR);
  h.run(makeup_view::createScene());
  h.frames(2);
  makeup_view& m = screen<makeup_view>(h);
  m.lips_method();  // the first tap reads the definition and plays the introduction
  h.frames(1);
  for (auto _ : state) {
    m.lips_method();
    state.PauseTiming();
    h.frames(6);  // ten taps a second
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeupCategoryTap)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_FreeJamAfter(benchmark::State& state) {
  const float seconds = static_cast<float>(state.range(0));
  lockfreejam = 1;
  game_navigation navigation;
  engine::testing::Harness h({1024, 768}, LUMARINE_ASSET_DIR);
  h.run(drumview::createScene());
  h.frames(2);
  drumview& d = screen<drumview>(h);
  const engine::Vec2 entry = d.freejam_btn->convertToWorldSpace({0, 0});
  h.touchAt(engine::TouchPhase::Began, entry);
  h.touchAt(engine::TouchPhase::Ended, entry);
  if (!d.isScheduled(&drumview::freejammethod)) state.SkipWithError("the free jam did not start");
  h.advance(seconds);
  for (auto _ : state) h.director().tick(kFrame);
  state.counters["nodes"] = static_cast<double>(nodes(h));
}
BENCHMARK(BM_FreeJamAfter)->Arg(60)->Arg(3600)->Unit(benchmark::kMicrosecond);

// A screen state of the shared table (after its long or short session), frame by frame as it is
// held: the drum stage's other long-running states pair an hour with a minute this way.
void BM_ScreenState(benchmark::State& state, const std::string& slug) {
  const screens::ScreenState* s = screens::findState(slug);
  if (!s) {
    state.SkipWithError("no such state");
    return;
  }
  screens::ScreenRig rig({1024, 768}, LUMARINE_ASSET_DIR, s->make);
  long i = 0;
  screens::reach(*s, rig, i);
  for (auto _ : state) {
    screens::hold(*s, rig, i);  // a test of the frame number, a tap every few seconds
    rig.tick();
  }
  if (s->holds)
    if (const std::string broken = s->holds(rig); !broken.empty()) state.SkipWithError(broken.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* slug : {"drum-demonstration-after-1-minute", "drum-demonstration-after-1-hour",
                           "drum-menu-after-1-minute", "drum-menu-after-1-hour"})
    // A fixed count: the state is reached (an hour of game time) once, not again for every trial
    // run Google Benchmark would make to pick the count.
    benchmark::RegisterBenchmark(("BM_ScreenState/" + std::string(slug)).c_str(), BM_ScreenState, slug)
        ->Iterations(60000)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
