// The activity selection's strip and its buttons.
#include "scenes/front/viewselected1.h"

#include <iterator>
#include <memory>

#include "engine/director.h"
#include "scenes/common/asset_name.h"
#include "scenes/common/navigation.h"
#include "scenes/front/home.h"

namespace {

// Inner-container x of picture n and of start button n, at index n - 1.
constexpr float kPictureX[] = {0, 1100, 2200};
constexpr float kStartX[] = {475, 1600, 2700};
static_assert(std::size(kStartX) == navigation::kActivities, "one start button per activity");

// Sizes are scaled in double precision and then rounded to float once.
float scaled(float v, double by) {
  return static_cast<float>(static_cast<double>(v) * by);
}

}  // namespace

bool viewselected1::layout() {
  bg_sprite = add_background("levelscreen1bg.png");

  // On the design grid, like every other screen: the strip's own scale alone carries it to the
  // screen. (Sized from the visible size as well, a large screen would count the scale twice: the
  // strip's end would lie screens away and the GO buttons below the bottom edge.)
  const engine::Size view{scaled(kWidth, 1.8), kHeight};
  auto strip = engine::ScrollView::create();
  strip->setContentSize(view);
  strip->setPosition(0, 0);
  strip->setScale(scale_w, scale_h);
  strip->setDirection(engine::ScrollView::Direction::Horizontal);
  strip->setBounceEnabled(true);
  strip->setTouchEnabled(true);
  inner_size = {scaled(view.width, 2.2), scaled(view.height, 2.1)};
  strip->setInnerContainerSize(inner_size);
  scroll_view = addChild(std::move(strip), 25);

  const float h = inner_size.height;
  for (int n = 1; n <= 3; ++n) {
    picture_button[n - 1] = add_strip_button(numbered("viewselect%d.png", n), {kPictureX[n - 1], h / 2 + 30},
                                             &viewselected1::event);
  }
  for (int n = 1; n <= 3; ++n) {
    start_button[n - 1] = add_strip_button("Button.png", {kStartX[n - 1], h / 2 + 95}, &viewselected1::event);
  }
  home_button = add_strip_button("home.png", {100, h / 2 + 650}, &viewselected1::homee);
  return true;
}

engine::Button* viewselected1::add_strip_button(
    const std::string& image, engine::Vec2 at,
    void (viewselected1::*callback)(engine::Button&, engine::Button::TouchEventType)) {
  auto button = engine::Button::create(image, "", "");
  // Every button of the strip answers touches, whatever the widget's default.
  button->setTouchEnabled(true);
  button->setContentSize({100, 100});
  button->setPosition(at);
  button->addTouchEventListener(
      [this, callback](engine::Button& sender, engine::Button::TouchEventType type) {
        (this->*callback)(sender, type);
      });
  return scroll_view->addChild(std::move(button), 25);
}

bool viewselected1::onTouchBegan(engine::Touch& /*touch*/, engine::TouchEvent& /*event*/) {
  return true;
}

void viewselected1::event(engine::Button& sender, engine::Button::TouchEventType type) {
  if (type != engine::Button::TouchEventType::Began) return;
  for (int n = 1; n <= navigation::kActivities; ++n) {
    if (&sender != start_button[n - 1]) continue;
    play_effect("button1.mp3");
    open_activity(n);
    return;
  }
}

void viewselected1::homee(engine::Button& sender, engine::Button::TouchEventType type) {
  if (type != engine::Button::TouchEventType::Began || &sender != home_button) return;
  play_effect("button1.mp3");
  replace_scene(home::createScene());
}
