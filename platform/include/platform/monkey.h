// Random input for soak runs: taps (mostly on what the screen shows, so that it finds its way to
// every screen), drags, several fingers at once, pauses and trips to the background. The same seed
// on the same game gives the same gestures.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/geometry.h"
#include "platform/grid_mapping.h"
#include "platform/script_command.h"

namespace engine {
class Node;
}

namespace platform {

class Monkey {
 public:
  Monkey(std::uint32_t seed, GridMapping grid);

  // The commands of the next gesture, aimed at the scene on screen (null: anywhere). Every finger a
  // gesture puts down it also lifts.
  std::vector<ScriptCommand> nextGesture(const engine::Node* scene);

  // Scene rectangles of the pictures a finger could aim at: visible, on screen, and not so large
  // that they are the background.
  std::vector<engine::Rect> targets(const engine::Node* scene) const;

 private:
  enum class Gesture { TapTarget, TapAnywhere, Drag, Fingers, Pause, Lifecycle };
  std::uint32_t below(std::uint32_t n);  // uniform in [0, n)
  float unit();                          // uniform in [0, 1)
  engine::Vec2 pointIn(const engine::Rect& r);
  engine::Vec2 anyPoint(const std::vector<engine::Rect>& targets);
  Gesture pick();
  void touch(std::vector<ScriptCommand>& out, ScriptCommand::Kind kind, engine::Vec2 scene, int finger) const;
  static void wait(std::vector<ScriptCommand>& out, int frames);

  std::mt19937 rng_;
  GridMapping grid_;
};

}  // namespace platform
