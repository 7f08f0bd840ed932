// Lesson 3: ten beats, x s z f z g z d s z. The z pad recurs four times; its phase, raised by the
// flags of earlier hits (not by counting z hits), tells the other pads where the child is. For 5, 7,
// 9 and 10 the display shows fixed number sprites over a hidden `count_done`. Every wrong answer
// here is silent, with the try-again item at grid scale.
#include "app/globals.h"
#include "scenes/drum/drumview.h"

namespace {
using pad = drumview::pad;
constexpr pad kRhythm[] = {pad::x, pad::s, pad::z, pad::f, pad::z, pad::g, pad::z, pad::d, pad::s, pad::z};
// Grid x of the number sprites' two parking places (both far off screen).
constexpr float kParked = 16100000, kParkedFar = 161000000;
}  // namespace

const drumview::lesson_rules drumview::kLesson3{
    .total_image = "no10.png",
    .parks_no8 = false,
    .rhythm = kRhythm,
    .test_order = {pad::x, pad::s, pad::z, pad::f, pad::g, pad::d},
    .replay = &drumview::lesson3_replay,
    .judge = &drumview::lesson3_judge,
};

void drumview::lesson3method(float /*dt*/) {
  lesson_tick(kLesson3, lesson3);
}

void drumview::lesson3_block(engine::Vec2 scene_point) {
  lesson_block(kLesson3, lesson3, scene_point);
}

void drumview::lesson3_replay() {
  schedule(&drumview::lesson3method, 1.0f);
  play_effect("button1.mp3");
  lesson3.f_hit = 0;
  lesson3.g_hit = 0;
  lesson3.d_hit = 0;
  lesson3.s_hit = 0;
  lesson3.xs_gate = 0;
  lesson3.z_phase = 0;
  lesson3.tick = 0;
  // Left showing, a 5, 7 or 9 sprite would cover every count of the new try until the pass. The
  // number reached stays on the display until the next correct hit, as in the other lessons, so
  // `count_done` takes it over instead of showing the image it took unseen meanwhile.
  const float shown_x = grid_point(161, 598).x;
  for (engine::Sprite* number : {count_no5, count_no7, count_no9})  // drawn in this order
    if (!count_done->isVisible() && number->position().x == shown_x)
      count_done->setTexture(*number->imageName());
  count_done->setVisible(true);
  place_number(*count_no5, kParked);
  place_number(*count_no7, kParked);
  place_number(*count_no9, kParked);
}

void drumview::lesson3_judge(pad p) {
  const float shown = 161;
  switch (p) {
    case pad::x:
      tap_pulse(*pad_x);
      count_done->setTexture("no1.png");
      play_effect("less2loop1.mp3");
      lesson3.xs_gate = 1;
      if (lesson3.s_hit == 1) show_try_again(false, false);
      break;
    case pad::s:
      tap_pulse(*pad_s);
      lesson3.s_hit = 1;
      if (lesson3.d_hit == 1) {
        lesson3.z_phase = 4;
        place_number(*count_no9, shown);
        place_number(*count_no7, kParkedFar);
        place_number(*count_no5, kParked);
        count_done->setVisible(false);
      }
      // Also right after the third beat: the gate is still open then, so that s is accepted too.
      if (lesson3.xs_gate == 1) {
        count_done->setTexture("no2.png");
        play_effect("loop1.mp3");
      } else {
        show_try_again(false, false);
      }
      break;
    case pad::z:
      tap_pulse(*pad_z);
      if (lesson3.z_phase == 4) {
        pass_lesson(lockfreejam);
        // 10 of 10 on this stage through the first half of the fade, drawn above the 7 below.
        place_number(*count_no10, shown);
        count_done->setVisible(false);
        place_number(*count_no7, kParkedFar);
        place_number(*count_no5, kParked);
        place_number(*count_no9, kParkedFar);
      } else {
        lesson3.z_phase = 1;
      }
      if (lesson3.f_hit == 1) {
        lesson3.z_phase = 2;
        lesson3.xs_gate = 2;
      }
      if (lesson3.f_hit == 1) {
        place_number(*count_no5, shown);
        count_done->setVisible(false);
      }
      if (lesson3.g_hit == 1) {
        lesson3.z_phase = 3;
        place_number(*count_no7, shown);
        place_number(*count_no5, kParked);
      }
      if (lesson3.s_hit == 1) {
        count_done->setTexture("no3.png");
        play_effect("loop2.mp3");
      } else {
        show_try_again(false, false);
      }
      break;
    case pad::f:
      tap_pulse(*pad_f);
      lesson3.f_hit = 1;
      if (lesson3.z_phase == 1) {
        lesson3.xs_gate = 2;
        count_done->setTexture("no4.png");
        play_effect("smotthdrum.mp3");
      } else {
        show_try_again(false, false);
      }
      break;
    case pad::g:
      tap_pulse(*pad_g);
      lesson3.g_hit = 1;
      if (lesson3.z_phase == 2) {
        play_effect("lesso2loop2.mp3");
        count_done->setTexture("no6.png");
        place_number(*count_no5, kParkedFar);
        place_number(*count_no7, kParkedFar);
        count_done->setVisible(true);
      } else {
        show_try_again(false, false);
      }
      break;
    case pad::d:
      tap_pulse(*pad_d);
      lesson3.d_hit = 1;
      if (lesson3.z_phase == 3) {
        play_effect("smotthdrum.mp3");
        lesson3.xs_gate = 1;
        count_done->setTexture("no8.png");
        place_number(*count_no5, kParkedFar);
        place_number(*count_no7, kParkedFar);
        count_done->setVisible(true);
      } else {
        show_try_again(false, false);
      }
      break;
  }
}
