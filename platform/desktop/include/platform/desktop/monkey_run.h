// Plays the monkey's gestures through a script runner for a given stretch of game time, after an
// optional preamble script (the way into states that random taps would take long to find, such as
// the drum lessons), checking the game's invariants after every event.
#pragma once

#include <functional>
#include <istream>
#include <ostream>

#include "platform/desktop/monkey.h"

namespace platform {

class MonkeyChecks;
class ScriptRunner;
class ScriptTarget;

class MonkeyRun {
 public:
  using SceneOnScreen = std::function<const engine::Node*()>;

  // Nothing is owned. `scene` tells what is on screen before each gesture; `checks` (may be null)
  // runs after every event.
  MonkeyRun(Monkey& monkey, ScriptRunner& runner, ScriptTarget& target, SceneOnScreen scene,
            MonkeyChecks* checks = nullptr)
      : monkey_(monkey), runner_(runner), target_(target), scene_(std::move(scene)), checks_(checks) {}

  // The preamble's lines (may be null), then gestures until `seconds` of game time have passed (the
  // last gesture is finished and a held finger lifted, so that no finger stays down) or the window
  // closes. 0 when nothing failed; 1 with the reason on `errors` when the game threw, had no scene on
  // screen or broke an invariant; 2 for a malformed preamble line ("preamble:LINE: message").
  int run(double seconds, std::ostream& errors, std::istream* preamble = nullptr);
  // After every `gestures`th gesture, `draw` renders the frame (an error text when it cannot):
  // headless runs put their frames through a real renderer too.
  void drawEvery(int gestures, std::function<std::string()> draw) {
    drawEvery_ = gestures;
    draw_ = std::move(draw);
  }
  long long gestures() const { return gestures_; }
  long long events() const { return events_; }
  // Times the scene on screen changed (a replacement, or the middle of a fade) while the monkey
  // held a finger down.
  long long heldAcrossScenes() const { return heldAcross_; }

 private:
  // Runs one command and the checks after it; false with `why` set when something failed.
  bool play(const ScriptCommand& c, std::string& why);

  Monkey& monkey_;
  ScriptRunner& runner_;
  ScriptTarget& target_;
  SceneOnScreen scene_;
  MonkeyChecks* checks_;
  int drawEvery_ = 0;
  std::function<std::string()> draw_;
  long long gestures_ = 0;
  long long events_ = 0;
  long long heldAcross_ = 0;
  const engine::Node* lastScene_ = nullptr;
};

}  // namespace platform
