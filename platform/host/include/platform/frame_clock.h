// Real frame times for the interactive loop: the time since the last frame, with a long stall (a
// dragged window, a debugger, a busy machine) clamped so that timers and actions do not jump.
#pragma once

namespace platform {

class FrameClock {
 public:
  // Longest frame time handed to the game, in seconds.
  static constexpr float kMaxFrame = 0.1f;

  // The frame time at `now` (seconds on any steady clock), between 0 and kMaxFrame.
  float next(double now);
  // The next frame counts from `now` (the app comes back from the background).
  void restart(double now) {
    last_ = now;
    started_ = true;
  }

 private:
  double last_ = 0;
  bool started_ = false;
};

}  // namespace platform
