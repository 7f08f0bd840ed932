// Lesson 1: four beats, f g f s. Judged by two flags, not by a position in the rhythm, so extra
// hits that keep the order (f f g f s, f g g f s, f g f f s) pass.
#include "app/globals.h"
#include "engine/log.h"
#include "scenes/drum/drumview.h"

namespace {
using pad = drumview::pad;
constexpr pad kRhythm[] = {pad::f, pad::g, pad::f, pad::s};
}  // namespace

const drumview::lesson_rules drumview::kLesson1{
    .total_image = nullptr,
    .parks_no8 = false,
    .rhythm = kRhythm,
    .test_order = {pad::f, pad::g, pad::s, pad::x, pad::z, pad::d},
    .replay = &drumview::lesson1_replay,
    .judge = &drumview::lesson1_judge,
};

void drumview::lesson1method(float /*dt*/) {
  lesson_tick(kLesson1, lesson1);
}

void drumview::lesson1_block(engine::Vec2 scene_point) {
  lesson_block(kLesson1, lesson1, scene_point);
}

void drumview::lesson1_replay() {
  schedule(&drumview::lesson1method, 1.0f);
  play_effect("beep3.mp3");
  // The ready flag and the display stay until the next tick and the next correct hit.
  lesson1.step = 0;
  lesson1.g_hit = 0;
  lesson1.tick = 0;
}

void drumview::lesson1_judge(pad p) {
  switch (p) {
    case pad::f:
      lesson1.step = 1;
      count_done->setTexture("no1.png");
      tap_pulse(*pad_f);
      play_effect("loop1.mp3");
      if (lesson1.g_hit == 1) {
        lesson1.step = 2;
        count_done->setTexture("no3.png");
      } else {
        lesson1.step = 1;
      }
      break;
    case pad::g:
      lesson1selectedgmethod();
      lesson1.g_hit = 1;  // whatever the judge decided
      break;
    case pad::s:
      tap_pulse(*pad_s);
      lesson1selectedsmethod();
      break;
    case pad::x:
    case pad::z:
    case pad::d:
      show_try_again(true, false);
      break;
  }
}

void drumview::lesson1selectedgmethod() {
  if (lesson1.step != 1) {
    show_try_again(false, true);  // and the pad is not pulsed
    return;
  }
  play_effect("loop2.mp3");
  tap_pulse(*pad_g);
  count_done->setTexture("no2.png");
  engine::log("f1");
}

void drumview::lesson1selectedsmethod() {
  if (lesson1.step != 2) {
    show_try_again(false, true);
    return;
  }
  pass_lesson(locklesson1);
  // This stage stays on screen for the first half of the fade.
  count_done->setTexture("no4.png");
  play_effect("smotthdrum.mp3");
  engine::log("lock");
}
