// The drum stage (placeholder: the pop-out menu only, until the screen is built).
#include "scenes/drum/drumview.h"

bool drumview::layout() {
  build_popout();
  return true;
}

bool drumview::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  test_popout_toggle(touch.location());
  return true;
}
