// The interactive frame loop of a window: real frame times (a long stall is clamped so that timers
// and actions do not jump), the user's mouse and fingers, lifecycle moves, until the window closes.
// While recording, frames are fixed 1/60 s steps and each touch gets a frame of its own, the very
// steps a replay makes.
#pragma once

namespace platform {

class Session;
class Window;
class WindowEvents;

class LiveLoop {
 public:
  // Longest frame time handed to the game, in seconds.
  static constexpr float kMaxFrame = 0.1f;

  // Nothing is owned.
  LiveLoop(Session& session, Window& window, WindowEvents& events)
      : session_(session), window_(window), events_(events) {}
  void run();

 private:
  void frame(float dt);

  Session& session_;
  Window& window_;
  WindowEvents& events_;
};

}  // namespace platform
