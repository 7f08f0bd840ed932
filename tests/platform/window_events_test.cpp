// Which of SDL's events leave the window showing something else than the last frame presented.
#include "platform/window_events.h"

#include <gtest/gtest.h>

#include "sdl_events.h"

namespace platform {
namespace {

using namespace platform::testing;

// A table pairs SDL events with the answer expected from WindowEvents::spoilsPicture, and a single
// loop checks every row. The events are built by helpers and passed straight to the function, so
// no window is opened and nothing goes through SDL's queue. Rows expecting false matter as much as
// the others: they pin down that moving, hiding, focus and input do not count as losing the
// picture.
struct SpoilCase {
  const char* what;
  SDL_Event event;
  bool spoils;
};

TEST(WindowEventsTest, TheWindowsPictureIsSpoiledByExposuresSizesReturnsAndLostTextures) {
  const SpoilCase cases[] = {
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), true},
      {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), true},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), true},
      {"maximized", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
      {"resized", windowEvent(SDL_WINDOWEVENT_RESIZED), true},
      {"size changed", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
      {"moved to another display", windowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), true},
      {"render targets reset", plain(SDL_RENDER_TARGETS_RESET), true},
      {"render device reset", plain(SDL_RENDER_DEVICE_RESET), true},
      {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), false},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), false},
      {"minimized", windowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"pointer entered", windowEvent(SDL_WINDOWEVENT_ENTER), false},
      {"mouse button", mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), false},
      {"finger", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), false},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which event
  // failed.
  for (const SpoilCase& c : cases) EXPECT_EQ(WindowEvents::spoilsPicture(c.event), c.spoils) << c.what;
}

}  // namespace
}  // namespace platform
