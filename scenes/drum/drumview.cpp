// The drum stage (placeholder: its backdrop and the pop-out menu, until the screen is built).
#include "scenes/drum/drumview.h"

bool drumview::layout() {
  add_background("drumbg.png");
  build_popout();
  return true;
}

bool drumview::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  test_popout_toggle(touch.location());
  return true;
}
