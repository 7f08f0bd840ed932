// Lesson 2: eight beats, f x s x d s g x. Each pad's rule reads what the last hits on certain
// other pads were (shared state below), never a position in the rhythm: f f x ... is accepted.
// Every wrong answer here comes with the beep and the try-again item at grid scale.
#include "app/globals.h"
#include "scenes/drum/drumview.h"

namespace {
using pad = drumview::pad;
constexpr pad kRhythm[] = {pad::f, pad::x, pad::s, pad::x, pad::d, pad::s, pad::g, pad::x};
}  // namespace

const drumview::lesson_rules drumview::kLesson2{
    .total_image = "no8.png",
    .parks_no8 = true,
    .rhythm = kRhythm,
    .test_order = {pad::z, pad::f, pad::x, pad::s, pad::d, pad::g},
    .replay = &drumview::lesson2_replay,
    .judge = &drumview::lesson2_judge,
};

void drumview::lesson2method(float /*dt*/) {
  lesson_tick(kLesson2, lesson2);
}

void drumview::lesson2_block(engine::Vec2 scene_point) {
  lesson_block(kLesson2, lesson2, scene_point);
}

void drumview::lesson2_replay() {
  schedule(&drumview::lesson2method, 1.0f);
  play_effect("button1.mp3");
  lesson2.xgate = 0;
  lesson2.g_hit = 0;
  lesson2.d_hit = 0;
  lesson2.s_state = 0;
  lesson2.x_state = 0;
  lesson2.tick = 0;
  lesson2.fresh = 1;  // f is again the only first hit accepted
}

// The steps after a judge's call run whatever it decided, also after a try-again screen.
void drumview::lesson2_judge(pad p) {
  switch (p) {
    case pad::z:
      show_try_again(true, false);
      break;
    case pad::f:
      // A wrong f still sounds and pulses before the screen comes up.
      tap_pulse(*pad_f);
      play_effect("smotthdrum.mp3");
      if (lesson2.fresh == 1) {
        count_done->setTexture("no1.png");
      } else {
        show_try_again(true, false);
      }
      lesson2.xgate = lesson2.x_state == 1 ? 2 : 1;
      break;
    case pad::x:
      tap_pulse(*pad_x);
      lesson2selectedXmethod();
      lesson2.fresh = 0;
      if (lesson2.s_state == 1) {
        count_done->setTexture("no4.png");
        lesson2.x_state = 2;
      } else {
        lesson2.x_state = 1;
      }
      break;
    case pad::s:
      tap_pulse(*pad_s);
      lesson2selectedSmethod();
      lesson2.s_state = 1;
      lesson2.fresh = 0;
      if (lesson2.d_hit == 1) {
        lesson2.s_state = 2;
        count_done->setTexture("no6.png");
      }
      break;
    case pad::d:
      tap_pulse(*pad_d);
      lesson2selectedDmethod();
      lesson2.fresh = 0;
      lesson2.d_hit = 1;
      break;
    case pad::g:
      tap_pulse(*pad_g);
      lesson2selectedGmethod();
      lesson2.fresh = 0;
      lesson2.g_hit = 1;
      lesson2.xgate = 1;
      break;
  }
}

// Two checks, one after the other: the pass, then the x itself. After g, d the gate is 2, so
// the passing x is also a wrong x; the pass wins and no try-again covers the passing stage.
void drumview::lesson2selectedXmethod() {
  if (lesson2.g_hit == 1) {
    pass_lesson(locklesson2);
    // The display reads 8 of 8 on this stage through the first half of the fade.
    count_done->setPosition({grid_point(2000000, 0).x, Winsize.height / 2});
    place_number(*count_no8, 161);
  }
  if (lesson2.xgate == 1) {
    count_done->setTexture("no2.png");
    play_effect("loop2.mp3");
  } else {
    show_try_again(true, false);
  }
}

void drumview::lesson2selectedSmethod() {
  if (lesson2.x_state != 1) {
    show_try_again(true, false);
    return;
  }
  lesson2.x_state = 2;
  count_done->setTexture("no3.png");
  play_effect("less2loop1.mp3");
}

void drumview::lesson2selectedDmethod() {
  if (lesson2.x_state != 2) {
    show_try_again(true, false);
    return;
  }
  lesson2.x_state = 1;
  lesson2.xgate = 2;
  count_done->setTexture("no5.png");
  play_effect("lesso2loop2.mp3");
}

void drumview::lesson2selectedGmethod() {
  if (lesson2.s_state != 2) {
    show_try_again(true, false);
    return;
  }
  count_done->setTexture("no7.png");
  play_effect("roll.mp3");
}
