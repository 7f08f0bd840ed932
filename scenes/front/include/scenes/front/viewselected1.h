// The activity selection: a strip that scrolls sideways with three activity pictures, a start
// button beside each, and a home button. A start button opens its activity as soon as a finger
// goes down on it.
#pragma once

#include <array>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "scenes/common/scene_layer.h"

class viewselected1 : public scene_layer<viewselected1> {
 public:
  static constexpr const char* kName = "viewselected1";

  // The strip's widgets take their own touches; the screen itself claims the rest and does nothing.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;
  // The home button's callback: back to a new title screen on touch-began.
  void homee(engine::Button& sender, engine::Button::TouchEventType type);
  // The pictures' and start buttons' callback: start button n opens activity n on touch-began;
  // pictures do nothing.
  void event(engine::Button& sender, engine::Button::TouchEventType type);

 private:
  bool layout() override;
  // A widget button of `image` with a 100 x 100 touch area, added to the strip at `at` (a point
  // of the strip's inner container, carried to the screen by the strip's own scale).
  engine::Button* add_strip_button(const std::string& image, engine::Vec2 at,
                                   void (viewselected1::*callback)(engine::Button&,
                                                                   engine::Button::TouchEventType));

  // Non-owning; the layer owns the strip, the strip owns the buttons. Index n - 1 is activity n:
  // 1 the makeup studio, 2 the dress-up studio, 3 the drum stage.
  engine::Sprite* bg_sprite = nullptr;
  engine::Button* home_button = nullptr;
  engine::ScrollView* scroll_view = nullptr;
  std::array<engine::Button*, 3> picture_button{};
  engine::Size inner_size;
  std::array<engine::Button*, 3> start_button{};
};
