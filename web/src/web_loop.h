// One frame of the game in a browser page, called by the page's animation frames: the mouse and the
// fingers as touches, real frame times, and the figures the browser test reads (the time to the
// first frame, the work of each frame). Background and foreground come from the page's script.
#pragma once

#include "engine/geometry.h"
#include "platform/frame_clock.h"
#include "platform/input_translator.h"

namespace platform {
class Session;
class Window;
}  // namespace platform

namespace web {

class WebLoop {
 public:
  // Nothing is owned; both must outlive the loop (the page keeps them for its whole life).
  WebLoop(platform::Session& session, platform::Window& window, engine::Size visible)
      : session_(session), window_(window), visible_(visible) {}

  void frame();
  // The page went away (hidden, frozen, turned to portrait) or came back.
  void background();
  void foreground();

  // Milliseconds of work (input, the game's frame, drawing) in the frames drawn so far.
  double workMs() const { return workMs_; }
  long framesDrawn() const { return framesDrawn_; }

 private:
  void pollEvents();

  platform::Session& session_;
  platform::Window& window_;
  engine::Size visible_;
  platform::InputTranslator translator_;
  platform::FrameClock clock_;
  bool started_ = false;
  double workMs_ = 0;
  long framesDrawn_ = 0;
};

}  // namespace web
