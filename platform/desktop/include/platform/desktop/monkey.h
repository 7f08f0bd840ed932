// Random input for soak runs: taps (mostly on what the screen shows, favouring what it has tapped
// least on that screen, so that it finds its way to every screen), bursts of quick taps (into fades
// and scene changes), drags fast and slow, several fingers at once, a finger held down across
// gestures (and so across scene replacements, fades and the try-again screen), pauses and trips to
// the background, some in the middle of a drag. The same seed on the same game gives the same
// gestures.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "platform/desktop/script_command.h"
#include "platform/grid_mapping.h"

namespace engine {
class Node;
}

namespace platform {

class Monkey {
 public:
  Monkey(std::uint32_t seed, GridMapping grid);

  // The commands of the next gesture, aimed at the scene on screen (null: anywhere). Every finger a
  // gesture puts down it also lifts, but for the held finger, which a later gesture lifts.
  std::vector<ScriptCommand> nextGesture(const engine::Node* scene);
  // Lifts the held finger, if one is down: the end of a run.
  std::vector<ScriptCommand> finish();
  // The finger a Hold gesture keeps down across gestures; the others are 0 to 4.
  static constexpr int kHeldFinger = 5;
  bool holding() const { return held_; }

  // What a finger could aim at on screen: the pictures (visible, and not so large that they are the
  // background) and the scrolling views, as scene rectangles cut to the screen.
  struct ScrollArea {
    engine::Rect box;
    bool acrossX, acrossY;  // the axes it scrolls along
    // Which way a finger mostly moves to bring hidden content into view (-1, 0 or 1 on each axis):
    // towards the side where less is hidden.
    engine::Vec2 reveal;
  };
  struct Picture {
    engine::Rect box;
    // The node's place in the tree and its picture: the same button on every visit to a screen,
    // wherever a scrolling view has moved it.
    std::string key;
  };
  struct Targets {
    std::vector<Picture> pictures;
    std::vector<ScrollArea> scrollViews;
  };
  Targets targets(const engine::Node* scene) const;

 private:
  enum class Gesture { TapTarget, TapAnywhere, Burst, Drag, Scroll, Fingers, Hold, Pause, Lifecycle };
  std::uint32_t below(std::uint32_t n);  // uniform in [0, n)
  float unit();                          // uniform in [0, 1)
  engine::Vec2 pointIn(const engine::Rect& r);
  engine::Vec2 anyPoint(const std::vector<Picture>& targets);
  Gesture pick(bool canScroll);
  void drag(std::vector<ScriptCommand>& out, engine::Vec2 from, engine::Vec2 to, bool slow);
  // The target of `aims` tapped least often so far on this screen, ties broken at random.
  const engine::Rect& leastTapped(const std::string& screen, const std::vector<Picture>& aims);
  bool allTapped(const std::string& screen, const std::vector<Picture>& aims);
  void touch(std::vector<ScriptCommand>& out, ScriptCommand::Kind kind, engine::Vec2 scene, int finger) const;
  static void wait(std::vector<ScriptCommand>& out, int frames);
  static void lifecycle(std::vector<ScriptCommand>& out, ScriptCommand::Kind kind);
  void trip(std::vector<ScriptCommand>& out);  // to the background and back

  std::mt19937 rng_;
  GridMapping grid_;
  // Taps so far per screen type and picture key.
  std::map<std::string, std::map<std::string, int>> taps_;
  bool held_ = false;  // kHeldFinger is down
  engine::Vec2 heldAt_;
};

}  // namespace platform
