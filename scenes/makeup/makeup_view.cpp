// The makeup studio (placeholder: its backdrop and the pop-out menu, until the screen is built).
#include "scenes/makeup/makeup_view.h"

bool makeup_view::layout() {
  add_background("makeupbg.png");
  build_popout();
  return true;
}

bool makeup_view::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  test_popout_toggle(touch.location());
  return true;
}
