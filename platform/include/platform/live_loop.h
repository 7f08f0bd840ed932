// The interactive frame loop of a window: real frame times (see FrameClock), the user's mouse and
// fingers, lifecycle moves, until the window closes.
// While recording, frames are fixed 1/60 s steps and each touch gets a frame of its own, the very
// steps a replay makes.
#pragma once

namespace platform {

class Session;
class Window;
class WindowEvents;

class LiveLoop {
 public:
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
