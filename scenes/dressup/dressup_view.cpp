// The dress-up studio (placeholder: its backdrop and the pop-out menu, until the screen is built).
#include "scenes/dressup/dressup_view.h"

bool dressup_view::layout() {
  add_background("dressupbg.png");
  build_popout();
  return true;
}

bool dressup_view::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  test_popout_toggle(touch.location());
  return true;
}
