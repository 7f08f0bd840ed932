// The drum stage, one of the three activity scenes. A placeholder until its screen is built:
// for now it has only what every activity scene shares, the scaffolding and the pop-out menu.
#pragma once

#include "scenes/common/activity_layer.h"

class drumview : public activity_layer<drumview> {
 public:
  static constexpr const char* kName = "drumview";
  // Parked off screen at creation; the lessons and free jam bring it to grid x 980.
  static constexpr popout_spec kPopout{{9800000, 9800000, 9800000, 980000000}, nullptr, nullptr};

  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;

 private:
  bool layout() override;
};
