// SDL events to touches and lifecycle moves.
#include "platform/input_translator.h"

namespace platform {

using engine::TouchPhase;

namespace {
ShellEvent touchEvent(TouchPhase phase, int finger, engine::Vec2 scene) {
  ShellEvent e;
  e.kind = ShellEvent::Kind::Touch;
  e.phase = phase;
  e.finger = finger;
  e.scene = scene;
  return e;
}
}  // namespace

// Adding half a unit aims at the middle of the window unit before scaling: with a window 1024 wide
// and an output of 2048, x = 10 becomes 10.5 * 2 = 21 output pixels. A window side of zero leaves
// the scale at 1 rather than dividing by zero.
std::optional<ShellEvent> InputTranslator::mouse(TouchPhase phase, int x, int y, const View& v) const {
  // Mouse coordinates are in window units; the picture is laid out in output pixels.
  const float kx = v.windowWidth > 0 ? static_cast<float>(v.outputWidth) / v.windowWidth : 1;
  const float ky = v.windowHeight > 0 ? static_cast<float>(v.outputHeight) / v.windowHeight : 1;
  return touchEvent(phase, 0, v.letterbox.toScene({(x + 0.5f) * kx, (y + 0.5f) * ky}));
}

// Takes the lowest id from 1 up that no finger in fingers_ holds, so with 1 and 3 down the next
// finger is 2. Id 0 stays the mouse's.
int InputTranslator::freeFingerId() const {
  for (int id = 1;; ++id) {
    bool used = false;
    for (const auto& [key, value] : fingers_) used = used || value == id;
    if (!used) return id;
  }
}

// The id given at Began is kept in fingers_ under the device and finger pair, and moves and the
// end look it up there, so one finger keeps one id from down to up.
std::optional<ShellEvent> InputTranslator::finger(const SDL_TouchFingerEvent& f, TouchPhase phase,
                                                  const View& v) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // a touch SDL made up from the mouse
  const auto key = std::make_pair(f.touchId, f.fingerId);
  auto it = fingers_.find(key);
  int id = 0;
  if (phase == TouchPhase::Began) {
    if (it != fingers_.end()) return std::nullopt;  // already down: a repeated report
    id = freeFingerId();
    fingers_.emplace(key, id);
  } else {
    if (it == fingers_.end()) return std::nullopt;  // began before a cancel, or never seen
    id = it->second;
    // From here the id is free for the next finger that comes down.
    if (phase == TouchPhase::Ended) fingers_.erase(it);
  }
  // SDL gives finger positions as fractions of the window, so the output size alone turns them
  // into pixels: 0.5 of 2048 is 1024.
  const engine::Vec2 pixels{f.x * v.outputWidth, f.y * v.outputHeight};
  return touchEvent(phase, id, v.letterbox.toScene(pixels));
}

// Folds three separate reasons for being away into one state and reports only its changes:
// minimized and then hidden gives a single Background, and Foreground waits until all three are
// clear.
std::optional<ShellEvent> InputTranslator::lifecycle() {
  const bool away = minimized_ || hidden_ || appAway_;
  if (away == background_) return std::nullopt;
  background_ = away;
  // No Ended is sent for what was held; a release that comes later finds nothing down and is
  // dropped.
  if (away) forgetTouches();
  ShellEvent e;
  e.kind = away ? ShellEvent::Kind::Background : ShellEvent::Kind::Foreground;
  return e;
}

void InputTranslator::forgetTouches() {
  mouseDown_ = false;
  fingers_.clear();
}

std::optional<ShellEvent> InputTranslator::translate(const SDL_Event& e, const View& v) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A second press, or a release whose press was forgotten or never taken, makes no touch.
      if (down == mouseDown_) return std::nullopt;
      mouseDown_ = down;
      return mouse(down ? TouchPhase::Began : TouchPhase::Ended, e.button.x, e.button.y, v);
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      return mouse(TouchPhase::Moved, e.motion.x, e.motion.y, v);
    case SDL_FINGERDOWN:
      return finger(e.tfinger, TouchPhase::Began, v);
    case SDL_FINGERMOTION:
      return finger(e.tfinger, TouchPhase::Moved, v);
    case SDL_FINGERUP:
      return finger(e.tfinger, TouchPhase::Ended, v);
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          break;
        // Focus is not a reason: a window beside the game's takes it, and the game is still on
        // show. Only a window off screen is away.
        case SDL_WINDOWEVENT_RESTORED:
        // Maximizing also brings a minimized window back, but hidden_ is left for SHOWN to clear.
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
          hidden_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE: {
          ShellEvent q;
          q.kind = ShellEvent::Kind::Quit;
          return q;
        }
        default:
          return std::nullopt;
      }
      return lifecycle();
    case SDL_APP_WILLENTERBACKGROUND:
    // The second event of the pair finds background_ already set, so lifecycle() reports nothing
    // twice.
    case SDL_APP_DIDENTERBACKGROUND:
      appAway_ = true;
      return lifecycle();
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      appAway_ = false;
      return lifecycle();
    case SDL_QUIT:
    case SDL_APP_TERMINATING: {
      ShellEvent q;
      q.kind = ShellEvent::Kind::Quit;
      return q;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace platform
