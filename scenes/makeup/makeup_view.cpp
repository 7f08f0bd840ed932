// The makeup studio (placeholder: the pop-out menu only, until the screen is built).
#include "scenes/makeup/makeup_view.h"

bool makeup_view::layout() {
  build_popout();
  return true;
}

bool makeup_view::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  test_popout_toggle(touch.location());
  return true;
}
