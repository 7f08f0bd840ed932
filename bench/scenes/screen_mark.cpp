// Every real screen in named states, in the headless frame (input, timers, actions, particles and
// the draw list; no raster): the game's CPU per frame over 600 frames of the state (median and 99th
// percentile), the quads and the draw calls the SDL renderer makes for them, and the same draw
// calls with every control parked off screen taken out of the tree (equal: parked controls cost no
// draw). With --record, each state's frames are written for screen_replay to draw; with --shots,
// its last frame as SLUG.png (to look at what a state shows).
//
//   screen_mark [--frames N] [--state SLUG] [--record DIR] [--shots DIR] [--size WxH]
//   screen_mark --list
//
// Prints one line a state:
//   screen SLUG median_us M p99_us P second_median_us M2 second_p99_us P2 draw_calls D
//   max_draw_calls X quads Q last_draw_calls L parked K last_draw_calls_without_parked E
//   changed_frames C frames F digest H held yes|no
// M2 and P2 are those of a second visit, its pictures decoded by the first; D and X over every
// frame; Q, L, K and E of the last frame, K the nodes wholly off screen, E with them out of the
// tree; held: the state held to the end, the draw-call figures agree and the second visit drew the
// same frames. --list prints "state SLUG named|paired NAME" lines. Exits 1 when a state was not
// held or a file not written.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/surface_shot.h"
#include "frame_recorder.h"
#include "screen_states.h"

namespace {

using screens::ScreenRig;
using screens::ScreenState;

// Draw calls of the frame on screen, through the SDL renderer on a software surface.
int drawCalls(ScreenRig& rig) {
  const engine::Size s = rig.director().visibleSize();
  engine::sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(s.width), static_cast<int>(s.height), 32, engine::sdl::SdlImages::kFormat));
  engine::sdl::RendererPtr r(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!r) return -1;
  engine::sdl::SdlRenderer drawer(r.get(), rig.images());
  drawer.render(rig.director().drawList(), rig.director().textures());
  return static_cast<int>(drawer.lastBatchCount());
}

bool offScreen(const engine::Rect& box, engine::Size screen) {
  return box.origin.x > screen.width || box.origin.y > screen.height || box.origin.x + box.size.width < 0 ||
         box.origin.y + box.size.height < 0;
}

// Whether the node and everything under it lie wholly off screen.
bool whollyOff(const engine::Node& n, engine::Size screen) {
  if (!offScreen(n.sceneBoundingBox(), screen)) return false;
  for (const auto& c : n.children())
    if (!whollyOff(*c, screen)) return false;
  return true;
}

// The outermost visible nodes that lie wholly off screen (parked controls, a cleared menu).
void collectParked(engine::Node& n, engine::Size screen, std::vector<engine::Node*>& out) {
  for (const auto& c : n.children()) {
    if (!c->isVisible()) continue;
    if (whollyOff(*c, screen))
      out.push_back(c.get());
    else
      collectParked(*c, screen, out);
  }
}

struct Output {
  std::string recordDir, shotDir;  // empty: none
};

// Runs the state's `frames` measured frames on `rig` (reached first), recording each: the tick's
// wall time in microseconds, sorted.
std::vector<double> pass(const ScreenState& s, int frames, ScreenRig& rig, screens::FrameRecorder& recorder) {
  long i = 0;
  screens::reach(s, rig, i);
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(frames));
  while (static_cast<int>(us.size()) < frames) {
    const bool counted = screens::hold(s, rig, i);
    const auto start = std::chrono::steady_clock::now();
    rig.tick();
    const auto end = std::chrono::steady_clock::now();
    if (!counted) continue;
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    recorder.add(rig.director().drawList(), rig.director().textures());
  }
  std::sort(us.begin(), us.end());
  return us;
}

double percentile99(const std::vector<double>& sorted) {
  return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
}

bool measure(const ScreenState& s, int frames, engine::Size size, const Output& out) {
  ScreenRig rig(size, LUMARINE_ASSET_DIR, s.make);
  screens::FrameRecorder recorder(size);
  const std::vector<double> us = pass(s, frames, rig, recorder);
  const std::string broken = s.holds ? s.holds(rig) : "";
  if (!broken.empty()) std::fprintf(stderr, "screen_mark: %s: %s\n", s.slug.c_str(), broken.c_str());

  const screens::FrameLog& log = recorder.log();
  std::vector<int> calls;
  for (std::size_t f = 0; f < log.frames(); ++f) calls.push_back(screens::drawCallsOf(log, f));
  const std::size_t quads = rig.director().drawList().quads().size();
  const int lastCalls = drawCalls(rig);
  // The same frame with every parked control out of the walk.
  std::vector<engine::Node*> parked;
  collectParked(*rig.director().runningScene(), size, parked);
  for (engine::Node* n : parked) n->setVisible(false);
  rig.director().buildDrawList();
  const int withoutParked = drawCalls(rig);
  const std::size_t quadsWithoutParked = rig.director().drawList().quads().size();
  for (engine::Node* n : parked) n->setVisible(true);
  rig.director().buildDrawList();
  // Both are claims the table makes: a failed one fails the mark.
  bool ok = broken.empty();
  if (quadsWithoutParked != quads || withoutParked != lastCalls) {
    std::fprintf(stderr, "screen_mark: %s: nodes off screen add %zu quads and %d draw calls\n",
                 s.slug.c_str(), quads - quadsWithoutParked, lastCalls - withoutParked);
    ok = false;
  }
  if (lastCalls != calls.back()) {
    std::fprintf(stderr, "screen_mark: %s: the renderer made %d draw calls, the list's runs say %d\n",
                 s.slug.c_str(), lastCalls, calls.back());
    ok = false;
  }

  // The screen's second visit in the same game: its pictures are decoded already (the session keeps
  // them), so what remains of the 99th percentile is the frame's own work. It must draw the same
  // frames: a state is reached the same way every time.
  std::vector<double> again;
  {
    ScreenRig second(size, LUMARINE_ASSET_DIR, s.make, &rig.images());
    screens::FrameRecorder secondFrames(size);
    again = pass(s, frames, second, secondFrames);
    if (secondFrames.log().digest() != log.digest()) {
      std::fprintf(stderr, "screen_mark: %s: a second run drew other frames\n", s.slug.c_str());
      ok = false;
    }
  }

  std::vector<int> sortedCalls = calls;
  std::sort(sortedCalls.begin(), sortedCalls.end());
  std::printf(
      "screen %s median_us %.2f p99_us %.2f second_median_us %.2f second_p99_us %.2f draw_calls %d "
      "max_draw_calls %d quads %zu last_draw_calls %d "
      "parked %zu last_draw_calls_without_parked %d changed_frames %zu frames %zu digest h%016" PRIx64
      " held %s\n",
      s.slug.c_str(), us[us.size() / 2], percentile99(us), again[again.size() / 2], percentile99(again),
      sortedCalls[sortedCalls.size() / 2], sortedCalls.back(), quads, lastCalls, parked.size(), withoutParked,
      log.changedFrames(), log.frames(), log.digest(), ok ? "yes" : "no");
  std::fflush(stdout);
  if (!out.recordDir.empty() && !log.write(out.recordDir + "/" + s.slug + ".frames")) {
    std::fprintf(stderr, "screen_mark: cannot write %s/%s.frames\n", out.recordDir.c_str(), s.slug.c_str());
    ok = false;
  }
  if (!out.shotDir.empty()) {
    engine::sdl::SurfaceShot shot(rig.images());
    std::string error;
    if (!shot.writePng(rig.director().drawList(), rig.director().textures(),
                       out.shotDir + "/" + s.slug + ".png", &error)) {
      std::fprintf(stderr, "screen_mark: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  engine::Size size{1024, 768};
  std::string only;
  Output out;
  for (int a = 1; a < argc; ++a) {
    const std::string k = argv[a];
    if (k == "--list") {
      for (const ScreenState& s : screens::allStates())
        std::printf("state %s %s %s\n", s.slug.c_str(), s.named ? "named" : "paired", s.name.c_str());
      return 0;
    }
    if (a + 1 >= argc) {
      std::fprintf(stderr,
                   "usage: screen_mark [--frames N] [--state SLUG] [--record DIR] [--shots DIR] [--size WxH] "
                   "| --list\n");
      return 2;
    }
    const std::string v = argv[++a];
    int w = 0, h = 0;
    if (k == "--frames")
      frames = std::max(1, std::atoi(v.c_str()));
    else if (k == "--state")
      only = v;
    else if (k == "--record")
      out.recordDir = v;
    else if (k == "--shots")
      out.shotDir = v;
    else if (k == "--size" && std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
      size = {static_cast<float>(w), static_cast<float>(h)};
    else {
      std::fprintf(stderr, "screen_mark: bad argument %s %s\n", k.c_str(), v.c_str());
      return 2;
    }
  }
  bool ok = true;
  if (!only.empty()) {
    const ScreenState* s = screens::findState(only);
    if (!s) {
      std::fprintf(stderr, "screen_mark: no state %s (see --list)\n", only.c_str());
      return 2;
    }
    return measure(*s, frames, size, out) ? 0 : 1;
  }
  for (const ScreenState& s : screens::allStates())
    if (s.named) ok = measure(s, frames, size, out) && ok;
  return ok ? 0 : 1;
}
