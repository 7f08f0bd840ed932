// The title screen: background music, a banner ad, the animated Play button, the sound switch and
// the "more" button. Every home button of the game leads to a new instance of it.
#pragma once

#include "scenes/common/scene_layer.h"

class home : public scene_layer<home> {
 public:
  static constexpr const char* kName = "home";

  // Tests the sound, more and Play buttons, each independently of the others.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;
  // The sound switch, shown on `sound_btn` ("mainsound.png" / "mainmute.png").
  void sound_method();

 private:
  void before_layout() override;
  bool layout() override;
  void more_method();
  void play_method();

  // Non-owning; the layer owns every sprite.
  engine::Sprite* bg_sprite = nullptr;
  engine::Sprite* girl_sprite = nullptr;
  engine::Sprite* title_sprite = nullptr;
  engine::Sprite* drum_sprite = nullptr;
  engine::Sprite* lesson_sprite = nullptr;
  engine::Sprite* maindrum_sprite = nullptr;
  engine::Sprite* play_btn = nullptr;
  engine::Sprite* more_btn = nullptr;
  engine::Sprite* sound_btn = nullptr;
};
