// The drum stage's touch handler: the stage buttons, the lesson menu with its locks, and the blocks
// of the lessons and free jam that are running.
#include <memory>

#include "app/globals.h"
#include "engine/action.h"
#include "scenes/drum/drumview.h"

enum class entry_step { sound, pulse, clear, backdrop, start };

struct drumview::menu_entry {
  engine::Sprite* drumview::*button;
  const char* sound;
  const std::int32_t* opened_by;  // the global whose value 1 opens it; null: always open
  void (drumview::*timer)(float);
  std::array<entry_step, 5> steps;  // each entry's own order
  void (*after)(drumview&);         // run after the steps, open or not; null: none
};

namespace {

using step = entry_step;

const drumview::menu_entry kLesson1Entry{
    .button = &drumview::lesson1_btn,
    .sound = "beep3.mp3",
    .opened_by = nullptr,
    .timer = &drumview::lesson1method,
    .steps = {step::sound, step::pulse, step::clear, step::backdrop, step::start},
    .after = nullptr,
};
const drumview::menu_entry kLesson2Entry{
    .button = &drumview::lesson2_btn,
    .sound = "button1.mp3",
    .opened_by = &locklesson1,
    .timer = &drumview::lesson2method,
    .steps = {step::pulse, step::sound, step::clear, step::backdrop, step::start},
    .after = [](drumview& d) { d.lesson2.fresh = 1; },
};
const drumview::menu_entry kLesson3Entry{
    .button = &drumview::lesson3_btn,
    .sound = "button1.mp3",
    .opened_by = &locklesson2,
    .timer = &drumview::lesson3method,
    .steps = {step::sound, step::pulse, step::clear, step::backdrop, step::start},
    .after = nullptr,
};
const drumview::menu_entry kFreejamEntry{
    .button = &drumview::freejam_btn,
    .sound = "button1.mp3",
    .opened_by = &lockfreejam,
    .timer = &drumview::freejammethod,
    .steps = {step::sound, step::pulse, step::clear, step::start, step::backdrop},
    .after = nullptr,
};

}  // namespace

bool drumview::onTouchBegan(engine::Touch& touch, engine::TouchEvent& /*event*/) {
  struct menu_row {
    const menu_entry& entry;
    std::int32_t (*active)(const drumview&);
    void (drumview::*block)(engine::Vec2);
  };
  static const menu_row kRows[] = {
      {kLesson1Entry, [](const drumview& d) { return d.lesson1.active; }, &drumview::lesson1_block},
      {kLesson2Entry, [](const drumview& d) { return d.lesson2.active; }, &drumview::lesson2_block},
      {kLesson3Entry, [](const drumview& d) { return d.lesson3.active; }, &drumview::lesson3_block},
      {kFreejamEntry, [](const drumview& d) { return d.freejam_active; }, &drumview::freejam_block},
  };
  // Not alternatives: every test runs whatever the earlier ones did, also after one of them asked
  // for a new scene (this one stays valid until the callback returns).
  const engine::Vec2 at = touch.location();
  test_popout_toggle(at);
  if (hit(home_btn, at)) {
    play_effect("button1.mp3");
    go_home(1.0f);
  }
  if (hit(back_btn, at)) {
    play_effect("button1.mp3");
    replace_scene(drumview::createScene(), 1.0f);
  }
  for (const menu_row& row : kRows) {
    if (hit(this->*row.entry.button, at)) tap_entry(row.entry);
    if (row.active(*this) == 1) (this->*row.block)(at);
  }
  return true;
}

void drumview::tap_entry(const menu_entry& entry) {
  for (entry_step s : entry.steps) {
    switch (s) {
      case entry_step::sound:
        play_effect(entry.sound);
        break;
      case entry_step::pulse:
        tap_pulse(*(this->*entry.button));
        break;
      case entry_step::clear:
        clear_menu();
        break;
      case entry_step::backdrop:
        menu_backdrop->setPosition(grid_point(-2100, 384));
        break;
      case entry_step::start:
        // Scheduling one already scheduled keeps the one timer and its phase.
        if (!entry.opened_by || *entry.opened_by == 1) {
          schedule(entry.timer, 1.0f);
        } else {
          restart_at_once();
        }
        break;
    }
  }
  if (entry.after) entry.after(*this);
}

void drumview::clear_menu() {
  // The entries stay where they are, and tappable, for the half second.
  engine::Sprite* const leaving[] = {lesson1_btn,     lesson2_btn,     lesson3_btn,    freejam_btn,
                                     lock_sprites[1], lock_sprites[2], lock_sprites[3]};
  for (engine::Sprite* s : leaving)
    s->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                          engine::MoveTo::create(0, grid_point(-2100, 552))));
}
