// The interactive frame loop of a window: real frame times (see FrameClock), the user's mouse and
// fingers, lifecycle moves, until the window closes.
// While recording, frames are fixed 1/60 s steps and each touch gets a frame of its own, the very
// steps a replay makes.
#pragma once

#include <functional>
#include <utility>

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

  // How the loop sleeps while the app is away (or its director stopped): until the window has news
  // or `ms` milliseconds pass. By default SDL_WaitEventTimeout, which blocks in the display
  // connection; a test lends its own to see the loop wait instead of spinning or drawing.
  using Wait = std::function<void(int ms)>;
  void setWait(Wait wait) { wait_ = std::move(wait); }

 private:
  void frame(float dt);

  Session& session_;
  Window& window_;
  WindowEvents& events_;
  Wait wait_;
};

}  // namespace platform
