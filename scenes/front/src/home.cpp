// The title screen's layout, animations and buttons.
#include "scenes/front/home.h"

#include "engine/action.h"
#include "engine/ad_bridge.h"
#include "engine/director.h"
#include "scenes/common/sound_switch.h"
#include "scenes/front/levelscreen.h"

namespace {

constexpr sound_images kSoundImages{"mainsound.png", "mainmute.png"};

// Two forever-actions at once: a colour flash, and a pulse between the button's own scale and a
// tenth more. (Aimed at scale 1.0 itself, the pulse would halve the button on a 2048 x 1536 screen
// and blow it up on a phone; on the 1024 x 768 grid both are the same.)
void start_play_pulse(engine::Node& play, float button_scale) {
  play.runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::TintTo::create(1.0f, 150, 220, 220), engine::TintBy::create(1.0f, 250, 100, 150))));
  play.runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1.5f, button_scale), engine::ScaleBy::create(1.5f, 1.1f))));
}

}  // namespace

void home::before_layout() {
  director().ads().showBanner("admob", 1);
  audio().playBackgroundMusic("background4.mp3", true);
}

bool home::layout() {
  struct placed {
    engine::Sprite* home::*member;
    const char* image;
    float x, y;
    fit scale;
  };
  // After the background, in drawing order, all at z-order 0.
  static const placed kSprites[] = {
      {&home::girl_sprite, "mainchar.png", 203, 349, fit::grid},
      {&home::title_sprite, "Lumarine.png", 477, 617, fit::grid},
      {&home::drum_sprite, "drum.png", 833, 567, fit::grid},
      {&home::lesson_sprite, "Lesson.png", 828, 465, fit::grid},
      {&home::maindrum_sprite, "maindrum.png", 685, 248, fit::grid},
      {&home::play_btn, "Play.png", 629, 120, fit::button},
      {&home::sound_btn, "mainsound.png", 968, 53, fit::button},
      {&home::more_btn, "more.png", 60, 53, fit::button},
  };
  bg_sprite = add_background("mainscreenbg.png");
  for (const placed& row : kSprites) {
    auto sprite = make_sprite(row.image, grid_point(row.x, row.y), row.scale);
    if (row.member == &home::play_btn) start_play_pulse(*sprite, button_scale());
    this->*row.member = addChild(std::move(sprite), 0);
  }
  sound_btn->setTexture(sound_image_now(kSoundImages));
  return true;
}

bool home::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  struct button {
    engine::Sprite* home::*sprite;
    void (home::*press)();
  };
  static const button kButtons[] = {
      {&home::sound_btn, &home::sound_method},
      {&home::more_btn, &home::more_method},
      {&home::play_btn, &home::play_method},
  };
  // Independent tests: a touch inside two boxes presses both. The boxes are the current ones, so
  // the Play button's touch area pulses with it.
  for (const button& b : kButtons) {
    if (!(this->*b.sprite)->boundingBox().containsPoint(touch.location())) continue;
    play_effect("Button.mp3");
    (this->*b.press)();
  }
  return true;
}

void home::sound_method() {
  sound_btn->setTexture(switch_sound(audio(), kSoundImages));
}

void home::more_method() {
  director().ads().showFullscreen("chartboost");
}

void home::play_method() {
  go_to<levelscreen>();
}
