// Plays the monkey's gestures through a script runner for a given stretch of game time.
#pragma once

#include <functional>
#include <ostream>

#include "platform/monkey.h"

namespace platform {

class ScriptRunner;
class ScriptTarget;

class MonkeyRun {
 public:
  using SceneOnScreen = std::function<const engine::Node*()>;

  // Nothing is owned. `scene` tells what is on screen before each gesture.
  MonkeyRun(Monkey& monkey, ScriptRunner& runner, ScriptTarget& target, SceneOnScreen scene)
      : monkey_(monkey), runner_(runner), target_(target), scene_(std::move(scene)) {}

  // Gestures until `seconds` of game time have passed (the last gesture is finished, so that no
  // finger stays down) or the window closes. 0 when nothing failed; 1 with the reason on `errors`
  // when the game threw or had no scene on screen.
  int run(double seconds, std::ostream& errors);
  long long gestures() const { return gestures_; }

 private:
  Monkey& monkey_;
  ScriptRunner& runner_;
  ScriptTarget& target_;
  SceneOnScreen scene_;
  long long gestures_ = 0;
};

}  // namespace platform
