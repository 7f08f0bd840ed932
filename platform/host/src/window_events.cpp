// Polling SDL.
#include "platform/window_events.h"

#include "platform/window.h"

namespace platform {

// True for events after which the window may no longer hold the picture last drawn: lost render
// targets or device, and window changes that uncover, resize or move it. Other window events give
// false.
bool WindowEvents::spoilsPicture(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  // SDL_Event is a union, so e.window means something only after this type test.
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

const std::vector<ShellEvent>& WindowEvents::poll() {
  events_.clear();
  const InputTranslator::View view = window_.view(visible_);
  SDL_Event e;
  bool redraw = false;
  while (SDL_PollEvent(&e)) {
    // One Redraw serves the whole poll, even when a resize reports several events. It goes in
    // ahead of the event's own translation and ends a run of moves, since a move merges only with
    // the last entry.
    if (spoilsPicture(e) && !redraw) {
      redraw = true;
      ShellEvent r;
      r.kind = ShellEvent::Kind::Redraw;
      events_.push_back(r);
    }
    const auto ev = translator_.translate(e, view);
    if (!ev) continue;
    if (ev->kind == ShellEvent::Kind::Quit) quit_ = true;
    const bool merge = ev->kind == ShellEvent::Kind::Touch && ev->phase == engine::TouchPhase::Moved &&
                       !events_.empty() && events_.back().kind == ShellEvent::Kind::Touch &&
                       events_.back().phase == engine::TouchPhase::Moved &&
                       events_.back().finger == ev->finger;
    if (merge)
      events_.back() = *ev;
    else
      events_.push_back(*ev);
  }
  return events_;
}

}  // namespace platform
