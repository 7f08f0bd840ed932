// Long runs of the real screens on the headless director, measuring the heap as they go: thousands
// of sound-switch taps and tool-panel toggles in one studio, sparkle taps (whose emitters stay until
// the scene goes), long play on the drum stage and thousands of scene replacements. Prints a table
// of heap bytes at the start and end of each run and per tap; fails (exit 1) when a run grows beyond
// what it is allowed or a replaced scene leaves nodes behind. `soak --short` is the bounded version
// for tests and CI; `soak` alone is the long one behind `make soak`.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "app/game_navigation.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/testing/harness.h"
#include "scenes/dressup/dressup_view.h"
#include "scenes/drum/drumview.h"
#include "scenes/front/home.h"
#include "scenes/front/levelscreen.h"
#include "scenes/front/viewselected1.h"
#include "scenes/makeup/makeup_view.h"

namespace {

// Bytes the program has allocated and not freed.
long long heapInUse() {
#ifdef SOAK_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long long>(mallinfo2().uordblks);
#endif
}

struct Row {
  std::string run;
  long long events = 0;
  long long start = 0, end = 0, peak = 0;
  long long allowed = 0;  // growth from start to end it may show
  std::string note;
  bool failed = false;
};

// A row whose note has its room already, so that writing it allocates nothing while the heap is
// being read.
Row newRow(const char* run) {
  Row r;
  r.run = run;
  r.note.reserve(1024);
  return r;
}

class Soak {
 public:
  explicit Soak(bool shortRuns) : short_(shortRuns) {
    // Every screen's entry made now, so that counting allocates nothing while the heap is measured.
    for (const char* type :
         {"home", "levelscreen", "viewselected1", "makeup_view", "dressup_view", "drumview"})
      scenes_[type] = 0;
  }

  // The studio's sound switch and tool panel, tapped alternately: nothing may pile up.
  Row switchesInOneStudio() {
    Row r = newRow("sound switch and tool panel taps, makeup studio");
    start(makeup_view::createScene());
    tap(958, 620);  // the pop-out menu opens; the sound item grows to button scale
    frames(60);
    const long long n = short_ ? 1000 : 10000;
    auto one = [&](long long i) {
      if (i % 2 == 0)
        tap(958, 260);  // the sound switch
      else
        tap(115, 54);  // the tool-panel toggle
      frames(3);
    };
    for (long long i = 0; i < 200; ++i) one(i);  // warm-up: textures, sound names, action storage
    measure(r, n, one);
    r.allowed = 1024;  // a leak of two bytes a tap shows
    return r;
  }

  // Sparkles: every category tap leaves an emitter in the tree until the scene goes, at a cost per
  // tap; finished ones hold no particles, and replacing the scene gives it all back.
  Row sparkleTaps() {
    Row r = newRow("category taps (emitters stay), makeup studio, then a new studio");
    static const float kButtons[][2] = {{176, 260}, {56, 490}, {176, 380}};
    const long long n = short_ ? 300 : 3000;
    auto openStudio = [&] {
      start(makeup_view::createScene());
      tap(115, 54);  // the tool panel opens
      frames(60);
    };
    auto taps = [&](long long i) {
      tap(kButtons[i % 3][0], kButtons[i % 3][1]);
      frames(4);
    };
    // A first round loads every variant's picture and sound name once (the caches keep them).
    openStudio();
    for (long long i = 0; i < 60; ++i) taps(i);
    openStudio();
    const long long base = heapInUse();
    measure(r, n, taps);
    frames(600);  // ten seconds: every burst has ended
    std::size_t emitters = 0, storage = 0;
    for (engine::Node* e : harness_->findAll([](const engine::Node& x) {
           return dynamic_cast<const engine::ParticleSystem*>(&x) != nullptr;
         })) {
      const auto* p = static_cast<const engine::ParticleSystem*>(e);
      ++emitters;
      storage += p->isFinished() ? p->particleCapacity() : 0;
    }
    const long long piled = heapInUse();
    openStudio();
    r.end = heapInUse();
    r.start = base;
    r.allowed = 0;  // a fresh studio again: to the byte
    char buf[160];
    std::snprintf(
        buf, sizeof buf,
        "%zu emitters, %.0f bytes per tap while they stay, %zu particle slots held by finished ones",
        emitters, double(piled - base) / double(n), storage);
    r.note += buf;
    if (storage != 0) r.failed = true;
    return r;
  }

  // Long play on the drum stage: lesson 1 again and again, its demonstration, taps on the pads,
  // now a pass (and a new stage through the fade), now a wrong pad, the try-again screen and its
  // button (a new stage again), with the lesson timers ticking all along.
  Row drumStage() {
    Row r = newRow("drum stage: lesson 1 rounds, passes, try-again screens");
    start(drumview::createScene());
    static const float kPads[6][2] = {{861, 154}, {856, 421}, {644, 525}, {423, 522}, {229, 408}, {230, 159}};
    enum { f, g, d, s, x, z };
    auto round = [&](long long i) {
      tap(429, 552);  // lesson 1's entry
      frames(330);    // its four beats demonstrated; judging from 5 s
      if (i % 4 == 0) {
        for (int p : {f, g, f, s}) {
          tap(kPads[p][0], kPads[p][1]);
          frames(12);
        }
        frames(150);  // passed: a new stage through a 2 s fade
      } else {
        tap(kPads[f][0], kPads[f][1]);
        frames(12);
        const int wrong = i % 4 == 1 ? x : i % 4 == 2 ? z : d;
        tap(kPads[wrong][0], kPads[wrong][1]);  // the try-again screen
        frames(60);
        tap(kPads[g][0], kPads[g][1]);  // frozen: nothing answers
        tap(507, 334);                  // try again: a new stage through a 1 s fade
        frames(90);
      }
    };
    for (long long i = 0; i < 8; ++i) round(i);
    // About eight and a half seconds a round: an hour is 425 of them.
    measure(r, short_ ? 40 : 425, round);
    r.allowed = 1024;
    return r;
  }

  // Scene replacements through every screen, each after one frame.
  Row replacements() {
    Row r = newRow("scene replacements, every screen in turn");
    using Factory = std::unique_ptr<engine::Scene> (*)();
    static const Factory kScreens[] = {home::createScene,          levelscreen::createScene,
                                       viewselected1::createScene, makeup_view::createScene,
                                       dressup_view::createScene,  drumview::createScene};
    auto one = [&](long long i) {
      harness_->run(kScreens[i % 6]());
      clear();
    };
    for (long long i = 0; i < 60; ++i) one(i);
    // Whole turns, so that the heap is read with the same screen running at both ends.
    measure(r, short_ ? 1200 : 10002, one);
    r.allowed = 1024;
    return r;
  }

 private:
  void start(std::unique_ptr<engine::Scene> scene) {
    harness_->run(std::move(scene));
    harness_->frames(2);
    clear();
  }
  void tap(float gx, float gy) {
    harness_->tap(gx, gy);
    clear();
  }
  void frames(int n) {
    harness_->frames(n);
    clear();
  }
  // The recorder would keep every line of the run; the scene starts are counted first.
  void clear() {
    for (const std::string& line : harness_->linesStartingWith("scene "))
      if (auto it = scenes_.find(line.substr(6)); it != scenes_.end()) ++it->second;
    harness_->clearLines();
  }
  void measure(Row& r, long long n, const std::function<void(long long)>& one) {
    r.start = heapInUse();
    r.peak = r.start;
    for (auto& entry : scenes_) entry.second = 0;
    const std::uint64_t firstFrame = harness_->director().frameCount();
    const long long every = std::max(1LL, n / 256);
    for (long long i = 0; i < n; ++i) {
      one(i);
      if (i % every == 0) r.peak = std::max(r.peak, heapInUse());
    }
    r.note += std::to_string((harness_->director().frameCount() - firstFrame) / 60) + " s of game time; ";
    for (const auto& [type, count] : scenes_)
      if (count) r.note += std::to_string(count) + " " + type + " started; ";
    r.events = n;
    r.end = heapInUse();
    r.peak = std::max(r.peak, r.end);
    // Nothing of a replaced scene lives on: the nodes alive are the running scene's.
    const engine::Director& d = harness_->director();
    const std::size_t staged = nodesIn(d.runningScene()) + nodesIn(d.outgoingScene());
    if (engine::Node::liveCount() != staged) {
      r.note += "live nodes " + std::to_string(engine::Node::liveCount()) + " but the scenes on stage hold " +
                std::to_string(staged) + "; ";
      r.failed = true;
    }
  }

  static std::size_t nodesIn(const engine::Node* n) {
    if (!n) return 0;
    std::size_t count = 1;
    for (const auto& c : n->children()) count += nodesIn(c.get());
    return count;
  }

  bool short_;
  std::map<std::string, long long> scenes_;  // scenes started during the run being measured
  game_navigation navigation_;               // where the screens go, as the app answers
  std::unique_ptr<engine::testing::Harness> harness_ =
      std::make_unique<engine::testing::Harness>(engine::Size{1024, 768}, LUMARINE_ASSET_DIR);
};

}  // namespace

int main(int argc, char** argv) {
  const bool shortRuns = argc > 1 && std::strcmp(argv[1], "--short") == 0;
  Soak soak(shortRuns);
  std::vector<Row> rows;
  rows.push_back(soak.switchesInOneStudio());
  rows.push_back(soak.sparkleTaps());
  rows.push_back(soak.drumStage());
  rows.push_back(soak.replacements());
  int code = 0;
  std::printf("| run | events | heap at start | heap at end | peak | growth per event | result |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (Row& r : rows) {
    const long long growth = r.end - r.start;
    if (growth > r.allowed) r.failed = true;
    std::printf("| %s | %lld | %lld | %lld | %lld | %.1f B | %s%s%s |\n", r.run.c_str(), r.events, r.start,
                r.end, r.peak, double(growth) / double(r.events ? r.events : 1), r.failed ? "GREW" : "flat",
                r.note.empty() ? "" : "; ", r.note.c_str());
    if (r.failed) code = 1;
  }
  return code;
}
