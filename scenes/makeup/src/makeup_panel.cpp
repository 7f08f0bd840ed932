// The makeup studio's tool panel and its touch handler.
#include "engine/action.h"
#include "scenes/makeup/makeup_view.h"

namespace {

// The order the panel's buttons start their animations in.
engine::MenuItemImage* makeup_view::*const kPanelItems[] = {
    &makeup_view::eyebrow_item,  &makeup_view::eyeshadow_item, &makeup_view::iball_item,
    &makeup_view::eyeliner_item, &makeup_view::makara_item,    &makeup_view::lips_item,
    &makeup_view::hair_item,     &makeup_view::earing_item,    &makeup_view::blusher_item,
};

}  // namespace

void makeup_view::setting_method() {
  setting_btn->runAction(engine::RotateBy::create(1.0f, 360));
  // Nothing running is stopped: a tap during an animation starts the new one alongside, the newer
  // scale wins, and every toggle adds one full turn, so at rest nothing looks rotated.
  const float target = setting_open == 1 ? 0.0f : button_scale();
  for (engine::MenuItemImage* makeup_view::*item : kPanelItems) {
    (this->*item)
        ->runAction(engine::Spawn::create(engine::ScaleTo::create(0.7f, target),
                                          engine::RotateBy::create(1.0f, 360)));
  }
  setting_open = setting_open == 1 ? 0 : 1;
}

bool makeup_view::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  // Independent tests: a touch inside several boxes triggers each of them.
  const engine::Vec2 at = touch.location();
  if (setting_btn->boundingBox().containsPoint(at)) {
    setting_method();
    play_effect("button1.mp3");
  }
  test_popout_toggle(at);
  if (next_btn->boundingBox().containsPoint(at)) {
    play_effect("button1.mp3");
    go_activity_selection();
  }
  return true;
}
