// The character selection: three girls side by side with their name plates; a tap on a girl
// records her number in `Girl_No` and opens the activity selection.
#pragma once

#include <array>

#include "scenes/common/scene_layer.h"

class levelscreen : public scene_layer<levelscreen> {
 public:
  static constexpr const char* kName = "levelscreen";

  // Tests the three characters in the order 1, 2, 3, independently: where two boxes overlap both
  // choices run and the higher number stays in `Girl_No`.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;

 private:
  void before_layout() override;
  bool layout() override;

  // Non-owning; the layer owns every sprite. Index n - 1 holds character n.
  engine::Sprite* bg_sprite = nullptr;
  std::array<engine::Sprite*, 3> char_sprite{};
  std::array<engine::Sprite*, 3> name_sprite{};
};
