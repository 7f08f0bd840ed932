// Every real screen in named states, in the headless frame (input, timers, actions, particles and
// the draw list; no raster): the game's CPU per frame over 600 frames (median and 99th percentile),
// the quads drawn and the draw calls the SDL renderer makes for them (parked controls add none).
//
//   screen_mark [--frames N]
//
// Prints one "screen NAME median_us M p99_us P quads Q draw_calls D" line a state.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/sdl/sdl_images.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/testing/harness.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace {

constexpr float kFrame = 1.0f / 60;

template <class T>
T& screen(engine::testing::Harness& h) {
  T* const typed = dynamic_cast<T*>(h.director().runningScene()->children().front().get());
  if (!typed) {
    std::fprintf(stderr, "screen_mark: the running screen is not the one this state drives\n");
    std::abort();
  }
  return *typed;
}

void tapNode(engine::testing::Harness& h, const engine::Node* n) {
  const engine::Vec2 at = n->convertToWorldSpace({0, 0});
  h.touchAt(engine::TouchPhase::Began, at);
  h.touchAt(engine::TouchPhase::Ended, at);
}

// A named state: `prepare` brings the screen there, `frame` is called before each measured frame
// (with the frame's number) to keep it there, as the child's taps would.
struct State {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> make;
  std::function<void(engine::testing::Harness&)> prepare;
  std::function<void(engine::testing::Harness&, int)> frame;
};

// Draw calls of the frame on screen, through the SDL renderer on a software surface.
int drawCalls(engine::testing::Harness& h) {
  static engine::sdl::SdlImages images;
  engine::sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, engine::sdl::SdlImages::kFormat));
  engine::sdl::RendererPtr r(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!r) return -1;
  engine::sdl::SdlRenderer drawer(r.get(), images);
  drawer.render(h.director().drawList(), h.director().textures());
  return static_cast<int>(drawer.lastBatchCount());
}

void measure(const State& s, int frames) {
  engine::testing::Harness h({1024, 768}, LUMARINE_ASSET_DIR);
  h.run(s.make());
  h.frames(2);
  if (s.prepare) s.prepare(h);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    if (s.frame) s.frame(h, f);
    const auto start = std::chrono::steady_clock::now();
    h.director().tick(kFrame);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  const double median = us[us.size() / 2];
  const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  std::printf("screen %s median_us %.2f p99_us %.2f quads %zu draw_calls %d\n", s.name, median, p99,
              h.director().drawList().quads().size(), drawCalls(h));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  if (argc == 3 && std::string(argv[1]) == "--frames") frames = std::max(1, std::atoi(argv[2]));
  Girl_No = 1;
  lockfreejam = locklesson1 = locklesson2 = 1;
  void (makeup_view::*const categories[])() = {
      &makeup_view::eyebrow_method,  &makeup_view::eyeshadow_method, &makeup_view::iball_method,
      &makeup_view::eyeliner_method, &makeup_view::makara_method,    &makeup_view::lips_method,
      &makeup_view::hair_method,     &makeup_view::earing_method,    &makeup_view::blusher_method};
  void (dressup_view::*const wardrobe[])() = {
      &dressup_view::dressbtn_method, &dressup_view::drumbtn_method, &dressup_view::shoesbtn_method,
      &dressup_view::bracletbtn_method, &dressup_view::hairbtn_method};
  const std::vector<State> states = {
      {"home", [] { return home::createScene(); }, nullptr, nullptr},
      {"character selection", [] { return levelscreen::createScene(); }, nullptr, nullptr},
      {"activity selection, dragging", [] { return viewselected1::createScene(); },
       [](engine::testing::Harness& h) {
         h.touchAt(engine::TouchPhase::Began, {900, 384});
       },
       [](engine::testing::Harness& h, int f) {
         // Back and forth across the strip, a few pixels a frame.
         const float x = 900 - static_cast<float>((f % 240 < 120 ? f % 120 : 120 - f % 120) * 6);
         h.touchAt(engine::TouchPhase::Moved, {x, 384});
       }},
      {"makeup, panel spinning open", [] { return makeup_view::createScene(); },
       [](engine::testing::Harness& h) { screen<makeup_view>(h).setting_method(); },
       [](engine::testing::Harness& h, int f) {
         if (f % 60 == 59) screen<makeup_view>(h).setting_method();  // open, close, open ...
       }},
      {"makeup, ten taps a second", [] { return makeup_view::createScene(); },
       [](engine::testing::Harness& h) {
         screen<makeup_view>(h).setting_method();
         h.advance(1.0f);
       },
       [&](engine::testing::Harness& h, int f) {
         if (f % 6 == 0) (screen<makeup_view>(h).*categories[f / 6 % 9])();
       }},
      {"dress-up, bounces and sparkles", [] { return dressup_view::createScene(); }, nullptr,
       [&](engine::testing::Harness& h, int f) {
         if (f % 6 == 0) (screen<dressup_view>(h).*wardrobe[f / 6 % 5])();
       }},
      {"drum, menu sliding in", [] { return drumview::createScene(); }, nullptr, nullptr},
      {"drum, lesson 1 demonstration", [] { return drumview::createScene(); },
       [](engine::testing::Harness& h) {
         h.advance(1.0f);
         tapNode(h, screen<drumview>(h).lesson1_btn);
       },
       nullptr},
      {"drum, judging under rapid taps", [] { return drumview::createScene(); },
       [](engine::testing::Harness& h) {
         h.advance(1.0f);
         tapNode(h, screen<drumview>(h).lesson1_btn);
         h.advance(5.0f);
       },
       [](engine::testing::Harness& h, int f) {
         // The right pads in turn, ten taps a second; a wrong one would raise the try-again screen.
         drumview& d = screen<drumview>(h);
         if (f % 6 == 0 && !d.tryagain_menu) tapNode(h, f / 6 % 2 ? d.pad_g : d.pad_f);
       }},
      {"drum, try-again screen", [] { return drumview::createScene(); },
       [](engine::testing::Harness& h) {
         h.advance(1.0f);
         tapNode(h, screen<drumview>(h).lesson1_btn);
         h.advance(5.0f);
         tapNode(h, screen<drumview>(h).pad_z);
         h.advance(0.5f);
       },
       nullptr},
      {"drum, free jam", [] { return drumview::createScene(); },
       [](engine::testing::Harness& h) {
         h.advance(1.0f);
         tapNode(h, screen<drumview>(h).freejam_btn);
         h.advance(1.0f);
       },
       [](engine::testing::Harness& h, int f) {
         drumview& d = screen<drumview>(h);
         engine::Sprite* const pads[] = {d.pad_f, d.pad_g, d.pad_d, d.pad_s, d.pad_x, d.pad_z};
         if (f % 6 == 0) tapNode(h, pads[f / 6 % 6]);
       }},
  };
  for (const State& s : states) measure(s, frames);
  return 0;
}
