// The drum stage: a kit of six letter pads, a lesson menu with three rhythm lessons and a free jam,
// the lessons' hit-count display, their try-again screen and the timers that drive them.
//
// The class is split by concern: drumview.cpp builds the stage, drumview_touch.cpp is the touch
// handler with the lesson menu, drumview_stage.cpp holds the pieces every lesson shares (tap pulse,
// stage arrangement, lesson timers, try-again screen), and lesson1.cpp, lesson2.cpp, lesson3.cpp
// and freejam.cpp hold each one's own rules. A lesson is a `lesson_rules` table, a progress struct
// and its judge.
//
// Controls not in use are parked at grid x of many millions (up to 92,300,000,000) instead of
// hidden, so that no bounding-box test can reach them. Such positions only ever live in floats.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "scenes/common/activity_layer.h"

class drumview : public activity_layer<drumview> {
 public:
  static constexpr const char* kName = "drumview";
  // Parked off screen at creation; the lessons and free jam bring it to grid x 980.
  static constexpr popout_spec kPopout{{9800000, 9800000, 9800000, 980000000}, nullptr, nullptr};

  enum class pad { f, g, d, s, x, z };
  // What one lesson is to the shared stage pieces: its rhythm (pulsed once a tick, the tick after
  // the last opens the judging), the order its pads are tested in, and its own rules.
  struct lesson_rules {
    const char* total_image;  // shown as the number of beats on every tick; null keeps "no4.png"
    bool parks_no8;           // lesson 2's ticks park `count_no8` again
    std::span<const pad> rhythm;
    std::array<pad, 6> test_order;
    void (drumview::*replay)();
    void (drumview::*judge)(pad);
  };

  // What the shared stage pieces keep of every lesson: ticks since it was started or replayed,
  // whether its timer has ticked at all, and whether its judging is open.
  struct lesson_clock {
    std::int32_t tick = 0, active = 0, ready = 0;
  };
  // Lesson 1: how far the child has got (0, 1 after the first f, 2 after f following g) and
  // whether g was hit at all.
  struct lesson1_progress : lesson_clock {
    std::int32_t step = 0, g_hit = 0;
  };
  // Lesson 2: each pad's rule reads what the last hits on certain other pads were.
  struct lesson2_progress : lesson_clock {
    std::int32_t xgate = 0, g_hit = 0, d_hit = 0, s_state = 0, x_state = 0;
    std::int32_t fresh = 0;  // 1 until a pad other than f is hit: f is then accepted
  };
  // Lesson 3: hit flags and the z pad's phase, which tells the other pads where the child is.
  struct lesson3_progress : lesson_clock {
    std::int32_t f_hit = 0, g_hit = 0, d_hit = 0, s_hit = 0, xs_gate = 0, z_phase = 0;
  };

  // One entry of the lesson menu: what a tap on it does (drumview_touch.cpp).
  struct menu_entry;

  // Runs the stage buttons, the lesson menu and the running lessons' blocks, each test whatever
  // the earlier ones did; always claims the touch.
  bool onTouchBegan(engine::Touch& touch, engine::TouchEvent& event) override;
  // The try-again button: a new drum stage through a 1 s fade.
  void extratrymethod();

  // Timer callbacks, every 1.0 s from the tap on their entry until the scene is replaced.
  void lesson1method(float dt);
  void lesson2method(float dt);
  void lesson3method(float dt);
  void freejammethod(float dt);
  // Lesson 1's judges of the g and s pads (the s pad's is the pass).
  void lesson1selectedgmethod();
  void lesson1selectedsmethod();
  // Lesson 2's judges of the x (with the pass), s, d and g pads.
  void lesson2selectedXmethod();
  void lesson2selectedSmethod();
  void lesson2selectedDmethod();
  void lesson2selectedGmethod();

  // The stage's nodes, non-owning: the layer owns every one. Public, with the lesson state below,
  // so that the scenario tests can follow the lessons step by step.
  engine::Sprite* bg_sprite = nullptr;
  engine::Sprite* kit_sprite = nullptr;
  engine::Sprite* pad_f = nullptr;
  engine::Sprite* pad_g = nullptr;
  engine::Sprite* pad_d = nullptr;
  engine::Sprite* pad_s = nullptr;
  engine::Sprite* pad_x = nullptr;
  engine::Sprite* pad_z = nullptr;
  engine::Sprite* count_backdrop = nullptr;
  engine::Sprite* count_line = nullptr;
  engine::Sprite* count_total = nullptr;  // the number of beats, right of the line
  engine::Sprite* count_done = nullptr;   // correct hits so far, left of the line
  engine::Sprite* count_no8 = nullptr;    // fixed numbers some lessons move onto `count_done`'s place
  engine::Sprite* count_no5 = nullptr;
  engine::Sprite* count_no7 = nullptr;
  engine::Sprite* count_no9 = nullptr;
  engine::Sprite* count_no10 = nullptr;
  engine::Sprite* back_btn = nullptr;
  engine::Sprite* replay_btn = nullptr;
  engine::Sprite* menu_backdrop = nullptr;
  // Entry 1 locks lesson 2, entry 2 lesson 3, entry 3 free jam; entry 0 is never set.
  std::array<engine::Sprite*, 4> lock_sprites{};
  engine::Sprite* lesson1_btn = nullptr;
  engine::Sprite* lesson2_btn = nullptr;
  engine::Sprite* lesson3_btn = nullptr;
  engine::Sprite* freejam_btn = nullptr;
  engine::Sprite* wrong_backdrop = nullptr;
  engine::Sprite* wrong_sprite = nullptr;
  engine::Sprite* home_btn = nullptr;
  // Made anew by every wrong answer; null before the first.
  engine::MenuItemImage* tryagain_item = nullptr;
  engine::Menu* tryagain_menu = nullptr;
  using activity_layer::popout;  // the toggle, its three items and their menus

  lesson1_progress lesson1;
  lesson2_progress lesson2;
  lesson3_progress lesson3;
  std::int32_t freejam_active = 0;
  // Set by a pass: this stage is leaving through its fade, and a wrong answer in the same tap no
  // longer raises the try-again screen over the passing display.
  bool passed = false;

 private:
  bool layout() override;

  // The lesson menu's entries (drumview_touch.cpp).
  void tap_entry(const menu_entry& entry);
  void clear_menu();

  // The shared stage pieces (drumview_stage.cpp), which the touch handler and the lessons call and
  // which call neither.
  static bool hit(const engine::Node* target, engine::Vec2 scene_point);
  engine::Sprite* pad_sprite(pad p) const;
  void tap_pulse(engine::Node& target);
  void arrange_lesson_stage(bool park_no8);
  void arrange_freejam_stage();
  // A new drum stage, without a fade.
  void restart_at_once();
  void lesson_tick(const lesson_rules& lesson, lesson_clock& clock);
  // `clock` is read after the replay the block may run.
  void lesson_block(const lesson_rules& lesson, const lesson_clock& clock, engine::Vec2 scene_point);
  // Where `with_beep`, "beep3.mp3" first; the try-again item at button scale where `button_scale`.
  void show_try_again(bool with_beep, bool button_scale);
  // Sets the lock, asks for a new stage through a 2 s fade (built after the lock is set).
  void pass_lesson(std::int32_t& lock);
  // Moves `target` to grid x `x` at the height of the number display.
  void place_number(engine::Node& target, float x);

  // Each lesson's blocks of the touch handler and its rules (lesson1.cpp ... freejam.cpp).
  void lesson1_block(engine::Vec2 scene_point);
  void lesson2_block(engine::Vec2 scene_point);
  void lesson3_block(engine::Vec2 scene_point);
  void freejam_block(engine::Vec2 scene_point);
  void lesson1_replay();
  void lesson2_replay();
  void lesson3_replay();
  void lesson1_judge(pad p);
  void lesson2_judge(pad p);
  void lesson3_judge(pad p);
  static const lesson_rules kLesson1, kLesson2, kLesson3;
};
