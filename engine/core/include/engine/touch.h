// Touches and the one-by-one touch listener: several fingers at once are several independent touches.
#pragma once

#include <functional>
#include <memory>

#include "engine/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
 public:
  Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
  int id() const { return id_; }
  // Scene coordinates (pixels, y up).
  Vec2 location() const { return location_; }
  Vec2 previousLocation() const { return previous_; }
  Vec2 startLocation() const { return start_; }
  void moveTo(Vec2 p) {
    previous_ = location_;
    location_ = p;
  }

 private:
  int id_;
  Vec2 location_, previous_, start_;
};

// Passed along with every touch callback; stopping it ends the dispatch of this touch phase.
class TouchEvent {
 public:
  void stopPropagation() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// Receives a touch from its beginning: onTouchBegan answers whether the listener claims it; a claimed
// touch's moved, ended and cancelled phases come to this listener. A swallowing listener that claims
// a touch hides it from every listener behind it.
class TouchListener {
 public:
  static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }
  void setSwallowTouches(bool s) { swallow_ = s; }
  bool swallowTouches() const { return swallow_; }

  std::function<bool(Touch&, TouchEvent&)> onTouchBegan;
  std::function<void(Touch&, TouchEvent&)> onTouchMoved;
  std::function<void(Touch&, TouchEvent&)> onTouchEnded;
  std::function<void(Touch&, TouchEvent&)> onTouchCancelled;

 private:
  bool swallow_ = false;
};

}  // namespace engine
