// What the shell makes of the window's events: touches in scene pixels, lifecycle moves, the
// window's picture lost (Redraw: draw the next frame even if it shows what the last one did),
// quitting.
#pragma once

#include "engine/geometry.h"
#include "engine/touch.h"

namespace platform {

struct ShellEvent {
  enum class Kind { Touch, Background, Foreground, Redraw, Quit };
  Kind kind = Kind::Quit;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  int finger = 0;      // 0 is the mouse; real fingers are 1 and up
  engine::Vec2 scene;  // scene pixels, y up
};

}  // namespace platform
