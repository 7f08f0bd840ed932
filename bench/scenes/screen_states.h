// The game's screens in named states, one table shared by every screen mark (headless, in a
// window, and the scene benchmarks), so that each of them drives exactly the same frames.
//
// A state is reached by `prepare` (not measured), then held frame by frame by `frame`, which runs
// before each tick and queues the child's touches into that tick; `settle` seconds of such frames
// run unmeasured first (a long session). `holds` says, after the run, whether the screen really
// stayed in the state: a mark of a state the game left would measure something else.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "screen_rig.h"

namespace screens {

struct ScreenState {
  std::string slug;   // for command lines and file names
  std::string name;   // for tables
  bool named = true;  // one of the screens in named states (the others pair a long run with a short one)
  std::function<std::unique_ptr<engine::Scene>()> make;
  std::function<void(ScreenRig&)> prepare;
  // Called before tick number `i` (0 from the end of `prepare`); false: that tick is part of getting
  // back into the state (a scene rebuilt) and is not measured.
  std::function<bool(ScreenRig&, long i)> frame;
  float settle = 0;  // seconds of held frames before measuring
  // Empty when the screen is still in the state; otherwise what went wrong.
  std::function<std::string(ScreenRig&)> holds;
};

// Every state, the named ones first in the order of the game. Each state's `make` first sets the
// game's shared globals to one starting point (the first girl, a look in every makeup category,
// every lesson open), so that a state draws the same frames whatever ran before it.
const std::vector<ScreenState>& allStates();
const ScreenState* findState(const std::string& slug);

// Runs `s` on `rig` up to its first measured frame; `i` is then the index of the next frame.
void reach(const ScreenState& s, ScreenRig& rig, long& i);
// Queues what frame `i` of the state needs before its tick (the caller ticks, timing only that) and
// moves `i` on; false when that tick is not one of the state's (and so not to be measured).
bool hold(const ScreenState& s, ScreenRig& rig, long& i);

}  // namespace screens
