// The browser's frame.
#include "web_loop.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/session.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace web {

namespace {
double nowMs() {
  return emscripten_get_now();
}
}  // namespace

void WebLoop::pollEvents() {
  const platform::InputTranslator::View view = window_.view(visible_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The page's visibility reaches SDL too, but only to be read at the next animation frame, long
    // after the page's script has sent the game away and back. (Focus is no lifecycle move anywhere.)
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN ||
         e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
      continue;
    // A resized canvas is cleared by the browser: draw the next frame whatever it shows.
    if (platform::WindowEvents::spoilsPicture(e)) session_.spoilWindow();
    const auto ev = translator_.translate(e, view);
    if (!ev) continue;
    switch (ev->kind) {
      case platform::ShellEvent::Kind::Touch:
        if (!session_.inBackground()) session_.queueTouch(ev->phase, ev->finger, ev->scene);
        break;
      case platform::ShellEvent::Kind::Background:
        background();
        break;
      case platform::ShellEvent::Kind::Foreground:
        foreground();
        break;
      case platform::ShellEvent::Kind::Redraw:
        session_.spoilWindow();
        break;
      case platform::ShellEvent::Kind::Quit:
        break;  // a page is closed by the browser, not by the game
    }
  }
}

void WebLoop::background() {
  session_.background();
  translator_.forgetTouches();
  session_.flush();
}

void WebLoop::foreground() {
  session_.foreground();
  session_.flush();
}

void WebLoop::frame() {
  const double start = nowMs();
  pollEvents();
  if (session_.inBackground() || !session_.director().isAnimating()) {
    // A hidden page gets no animation frames anyway; this one only keeps the clock from jumping.
    session_.flush();
    clock_.restart(start / 1000.0);
    return;
  }
  if (!started_) {
    clock_.restart(start / 1000.0);
    started_ = true;
  }
  session_.tick(clock_.next(start / 1000.0));
  // A frame that shows what the canvas shows is not drawn: the browser keeps the canvas as it is.
  if (session_.takeDrawnFrame()) SDL_RenderPresent(window_.renderer());
  session_.flush();
  if (framesDrawn_++ == 0) {
    // From the start of the page's navigation, as the browser counts it.
    EM_ASM({ Module.firstFrameMs = performance.now(); });
  }
  workMs_ += nowMs() - start;
}

}  // namespace web
