// Turns SDL events into shell events. The mouse is finger 0; every real finger is a touch of its
// own, from SDL's normalised coordinates to pixels. SDL's synthetic events (mouse from touch, touch
// from mouse) are dropped so that one finger is one touch. Minimising or hiding the window, and
// SDL's app-lifecycle events, become one background move; undoing all of them, one foreground move.
// Losing focus is neither: the window is still on show.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/sdl/letterbox.h"
#include "platform/shell_event.h"

namespace platform {

class InputTranslator {
 public:
  // The window's geometry when the event came: its size in window coordinates (what mouse events
  // use), the renderer's output in pixels (larger on high-DPI screens), and the picture's letterbox.
  struct View {
    int windowWidth = 0, windowHeight = 0;
    int outputWidth = 0, outputHeight = 0;
    engine::sdl::Letterbox letterbox;
  };

  std::optional<ShellEvent> translate(const SDL_Event& e, const View& view);
  // Touches in progress are forgotten (the app went to the background and they were cancelled), so
  // their later moves and ends are not delivered.
  void forgetTouches();
  std::size_t fingersDown() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

 private:
  std::optional<ShellEvent> mouse(engine::TouchPhase phase, int x, int y, const View& view) const;
  std::optional<ShellEvent> finger(const SDL_TouchFingerEvent& f, engine::TouchPhase phase, const View& view);
  std::optional<ShellEvent> lifecycle();
  int freeFingerId() const;

  bool mouseDown_ = false;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  // Why the app is away; it is in the background while any holds.
  bool minimized_ = false, hidden_ = false, appAway_ = false;
  bool background_ = false;
};

}  // namespace platform
