// The dress-up studio, one of the three activity scenes. A placeholder until its screen is built:
// for now it has only what every activity scene shares, the scaffolding and the pop-out menu.
#pragma once

#include "scenes/common/activity_layer.h"

class dressup_view : public activity_layer<dressup_view> {
 public:
  static constexpr const char* kName = "dressup_view";
  static constexpr popout_spec kPopout{{958, 958, 958, 958}, "button1.mp3", "button1.mp3"};

  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;

 private:
  bool layout() override;
};
