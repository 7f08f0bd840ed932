// What a session tells whoever writes its input down (the desktop's --record): every touch, every
// lifecycle move and every frame, in the order they happen. The session snaps each point to a grid
// point before it is told, so that a replay of what was written reaches the same places.
#pragma once

#include "engine/geometry.h"
#include "engine/touch.h"

namespace platform {

// A recorded session's frames are all this long, so that a replay steps exactly as the run did.
inline constexpr float kFixedFrame = 1.0f / 60.0f;

class InputWriter {
 public:
  virtual ~InputWriter() = default;
  // A touch, in scene pixels; the frame that follows delivers it.
  virtual void touch(engine::TouchPhase phase, int finger, engine::Vec2 scene) = 0;
  virtual void lifecycle(bool background) = 0;
  // A frame has been stepped.
  virtual void frame() = 0;
};

}  // namespace platform
