// The interactive loop.
#include "platform/live_loop.h"

#include "platform/frame_clock.h"
#include "platform/input_writer.h"
#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace platform {

namespace {
constexpr int kAwayWaitMs = 100;
}  // namespace

void LiveLoop::frame(float dt) {
  session_.tick(dt);
  if (session_.director().isAnimating()) {
    // A frame that shows what the window already shows is neither drawn nor presented; the game
    // went on all the same, and the loop keeps its pace.
    if (session_.takeDrawnFrame())
      window_.present();
    else
      window_.pace();
  }
  session_.flush();
}

void LiveLoop::run() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
  FrameClock clock;
  clock.restart(now());
  window_.setPacedAlways(true);  // see Window::setPacedAlways
  while (!events_.quitRequested()) {
    bool touched = false;
    for (const ShellEvent& e : events_.poll()) {
      switch (e.kind) {
        case ShellEvent::Kind::Touch:
          // Touches that come while the app is away never reach the game.
          if (session_.inBackground()) break;
          session_.queueTouch(e.phase, e.finger, e.scene);
          if (session_.recording()) frame(kFixedFrame);
          touched = true;
          break;
        case ShellEvent::Kind::Background:
          session_.background();
          break;
        case ShellEvent::Kind::Foreground:
          session_.foreground();
          break;
        case ShellEvent::Kind::Redraw:
          session_.spoilWindow();
          // A resize or fullscreen may have taken the drawable across the line between sets.
          session_.followDrawableSize();
          break;
        case ShellEvent::Kind::Quit:
          break;
      }
    }
    if (events_.quitRequested()) break;
    if (session_.inBackground() || !session_.director().isAnimating()) {
      // Nothing moves while the app is away: sleep until the window has news.
      session_.flush();
      // Woken ten times a second all the same, so that nothing queued without a word to the
      // display connection waits long.
      if (wait_)
        wait_(kAwayWaitMs);
      else
        SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
      clock.restart(now());
      continue;
    }
    const float dt = clock.next(now());
    if (!session_.recording())
      frame(dt);
    else if (!touched)
      frame(kFixedFrame);
  }
  session_.flush();
}

}  // namespace platform
