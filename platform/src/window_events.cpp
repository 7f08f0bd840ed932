// Polling SDL.
#include "platform/window_events.h"

#include "platform/window.h"

namespace platform {

// The result is a member that the next poll clears and refills, so a caller must finish with it
// before polling again.
const std::vector<ShellEvent>& WindowEvents::poll() {
  events_.clear();
  // Taken once for the whole batch: a resize among these events affects conversion from the next
  // poll on.
  const InputTranslator::View view = window_.view(visible_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const auto ev = translator_.translate(e, view);
    if (!ev) continue;
    if (ev->kind == ShellEvent::Kind::Quit) quit_ = true;
    // Successive moves of one finger collapse into the latest. Moves of fingers 0, 0, 1, 0 leave
    // three entries, keeping the order between fingers.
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
