// Drains SDL's event queue into shell events, in the order they came. Consecutive moves of one
// finger within a frame are merged into the last, so that a frame sees one move per finger, and the
// events that spoil the window's picture into one Redraw.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "platform/input_translator.h"
#include "platform/shell_event.h"

namespace platform {

class Window;

class WindowEvents {
 public:
  // `window` is not owned and must outlive this object.
  WindowEvents(Window& window, engine::Size visible) : window_(window), visible_(visible) {}

  // Everything that came since the last call; the vector is reused by the next call.
  const std::vector<ShellEvent>& poll();
  bool quitRequested() const { return quit_; }
  // Whether the event leaves the window showing something other than the last frame presented:
  // an expose, a new size, a window brought back, the renderer's textures or targets lost.
  static bool spoilsPicture(const SDL_Event& e);

 private:
  Window& window_;
  engine::Size visible_;
  InputTranslator translator_;
  std::vector<ShellEvent> events_;
  bool quit_ = false;
};

}  // namespace platform
