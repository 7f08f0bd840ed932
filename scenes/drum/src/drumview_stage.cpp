// The pieces every lesson and the free jam share: the hit test, the tap pulse, the stage
// arrangement of every tick, the lesson timer's tick and touch block, the try-again screen with
// its button, the pass and the restarts.
#include <iterator>
#include <memory>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "scenes/common/enum_rows.h"
#include "scenes/drum/drumview.h"

namespace {

// Grid places of the stage controls while a lesson or free jam runs. home_btn goes far away.
constexpr float kHomeParkedX = 92300000000.0f;
constexpr popout_places kPopoutShown{980, 980, 980, 980};

}  // namespace

bool drumview::hit(const engine::Node* target, engine::Vec2 scene_point) {
  return target && target->sceneBoundingBox().containsPoint(scene_point);
}

engine::Sprite* drumview::pad_sprite(pad p) const {
  struct pad_row {
    pad which;
    engine::Sprite* drumview::*sprite;
  };
  static constexpr pad_row kPads[] = {
      {.which = pad::f, .sprite = &drumview::pad_f}, {.which = pad::g, .sprite = &drumview::pad_g},
      {.which = pad::d, .sprite = &drumview::pad_d}, {.which = pad::s, .sprite = &drumview::pad_s},
      {.which = pad::x, .sprite = &drumview::pad_x}, {.which = pad::z, .sprite = &drumview::pad_z},
  };
  static_assert(rows_follow_enum(kPads, &pad_row::which) && std::size(kPads) == 1 + static_cast<int>(pad::z),
                "indexed by pad: one row per pad, in the enum's order");
  return this->*kPads[static_cast<int>(p)].sprite;
}

void drumview::tap_pulse(engine::Node& target) {
  const float b = button_scale();
  target.runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f * b), engine::ScaleTo::create(0.2f, b)));
}

void drumview::place_number(engine::Node& target, float x) {
  target.setPosition(grid_point(x, 598));
}

void drumview::arrange_lesson_stage(bool park_no8) {
  count_backdrop->setPosition(grid_point(164, 600));
  count_line->setPosition(grid_point(198, 598));
  count_total->setPosition(grid_point(230, 598));
  count_done->setPosition(grid_point(161, 598));
  if (park_no8) place_number(*count_no8, 16100000);
  home_btn->setPosition(grid_point(kHomeParkedX, 683));
  back_btn->setPosition(grid_point(59, 142));
  replay_btn->setPosition(grid_point(61, 45));
  popout.place(*this, kPopoutShown);
}

void drumview::arrange_freejam_stage() {
  back_btn->setPosition(grid_point(59, 142));
  popout.place(*this, kPopoutShown);
  home_btn->setPosition(grid_point(kHomeParkedX, 683));
}

void drumview::lesson_tick(const lesson_rules& lesson, lesson_clock& clock) {
  arrange_lesson_stage(lesson.parks_no8);
  if (lesson.total_image) count_total->setTexture(lesson.total_image);
  const std::int32_t tick = ++clock.tick;
  const auto beats = static_cast<std::int32_t>(lesson.rhythm.size());
  clock.active = 1;
  // The demonstration is silent: a pulse per beat, then the judging opens and stays open.
  if (tick >= 1 && tick <= beats) {
    tap_pulse(*pad_sprite(lesson.rhythm[static_cast<std::size_t>(tick - 1)]));
    clock.ready = 0;
  } else if (tick == beats + 1) {
    clock.ready = 1;
  }
}

void drumview::lesson_block(const lesson_rules& lesson, const lesson_clock& clock, engine::Vec2 scene_point) {
  if (hit(replay_btn, scene_point)) (this->*lesson.replay)();
  // Read after the replay, which leaves it as it was until the next tick.
  if (clock.ready == 0) return;
  for (pad p : lesson.test_order)
    if (hit(pad_sprite(p), scene_point)) (this->*lesson.judge)(p);
}

void drumview::show_try_again(bool with_beep, bool button_scale) {
  if (passed) return;
  if (with_beep) play_effect("beep3.mp3");
  // The running scene's touch listener and its menus' go; the menu made below is the only control
  // left. The timers go on under the screen.
  director().eventDispatcher().removeAllListeners();
  wrong_backdrop->setPosition(screen_centre());
  wrong_sprite->setPosition(grid_point(505, 624));
  auto item = engine::MenuItemImage::create("try_again.png", "try_again.png",
                                            [this](engine::MenuItemImage&) { extratrymethod(); });
  if (button_scale) {
    set_button_scale(*item);
  } else {
    set_grid_scale(*item);
  }
  tryagain_item = item.get();
  auto menu = engine::Menu::create(std::move(item));
  menu->setPosition(grid_point(507, 334));
  tryagain_menu = addChild(std::move(menu), 5);
}

void drumview::pass_lesson(std::int32_t& lock) {
  lock = 1;
  passed = true;
  replace_scene(drumview::createScene(), 2.0f);
}

void drumview::restart_at_once() {
  replace_scene(drumview::createScene());
}

void drumview::extratrymethod() {
  replace_scene(drumview::createScene(), 1.0f);
}
