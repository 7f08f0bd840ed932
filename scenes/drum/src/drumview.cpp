// Building the drum stage: the kit and its pads under the lesson menu, the lesson controls parked
// off screen, the lock icons read from the lesson globals, the parked pop-out menu, no music.
#include "scenes/drum/drumview.h"

#include <span>

#include "app/globals.h"
#include "engine/action.h"
#include "engine/audio.h"

namespace {

// W/2 or H/2: half the visible size itself, not a grid value.
constexpr float kHalf = -1.0f;

struct slide_in {
  bool slides;
  float delay;  // seconds before the move; 0 moves at once
  float to_x;   // grid x it moves to in 0.2 s, at its own y
};

struct sprite_row {
  engine::Sprite* drumview::*member;
  const char* image;
  float x, y;  // grid, or kHalf
  bool button_scale;
  slide_in slide;
};

// In this order, which is also the drawing order (all at z-order 0). Parked x values are grid x.
const sprite_row kStage[] = {
    {&drumview::bg_sprite, "drumbg.png", kHalf, kHalf, false, {}},
    {&drumview::kit_sprite, "drum1.png", 548, 220, false, {}},
    {&drumview::pad_f, "f.png", 861, 154, true, {}},
    {&drumview::pad_g, "g.png", 856, 421, true, {}},
    {&drumview::pad_d, "d.png", 644, 525, true, {}},
    {&drumview::pad_s, "s.png", 423, 522, true, {}},
    {&drumview::pad_x, "x.png", 229, 408, true, {}},
    {&drumview::pad_z, "z.png", 230, 159, true, {}},
    {&drumview::menu_backdrop, "backscreen.png", 512, 384, false, {}},
    {&drumview::home_btn, "home.png", 923, 653, true, {}},
    {&drumview::lesson1_btn, "lesson1.png", 0, 552, true, {true, 0, 429}},
    {&drumview::lesson2_btn, "lesson2.png", -200, 398, true, {true, 0.1f, 429}},
    {&drumview::lesson3_btn, "lesson3.png", -200, 246, true, {true, 0.2f, 429}},
    {&drumview::freejam_btn, "freejam.png", -200, 93, true, {true, 0.3f, 429}},
    {&drumview::back_btn, "back.png", 5900000, 142, true, {}},
    {&drumview::replay_btn, "replay.png", 610000, 45, true, {}},
    {&drumview::count_backdrop, "backscreenno.png", 16400000, 600, false, {}},
    {&drumview::count_line, "line.png", 19800000, 598, false, {}},
    {&drumview::count_total, "no4.png", 23000000, 598, false, {}},
    {&drumview::count_done, "no0.png", 16100000, 598, false, {}},
    {&drumview::count_no8, "no8.png", 16100000, 598, false, {}},
    {&drumview::count_no5, "no5.png", 16100000, 598, false, {}},
    {&drumview::count_no7, "no7.png", 16100000, 598, false, {}},
    {&drumview::count_no9, "no9.png", 16100000, 598, false, {}},
    {&drumview::count_no10, "no10.png", 16100000, 598, false, {}},
};

// The try-again screen's backdrop and picture come last, at the pop-out menus' z-order 5: shown,
// they cover every stage control (which no longer responds then) up to the try-again button, whose
// menu is added later at the same z-order.
const sprite_row kTryAgainScreen[] = {
    {&drumview::wrong_backdrop, "backscreen.png", 20000000, kHalf, false, {}},
    {&drumview::wrong_sprite, "wrong.png", 505000000, 624, false, {}},
};
constexpr int kTryAgainZ = 5;

struct lock_row {
  float y;                     // start and target y
  float delay;                 // seconds before it moves in 0.2 s
  const std::int32_t* opened;  // the global that unlocks its entry
  float unlocked_x, locked_x;  // grid x of its target: shot off far right, or beside its button
};

// Entries 1, 2 and 3 of `lock_sprites`: lesson 2, lesson 3, free jam. All start at grid x -200.
const lock_row kLocks[] = {
    {401, 0.1f, &locklesson1, 28400000, 284},
    {246, 0.2f, &locklesson2, 286000000, 286},
    {96, 0.3f, &lockfreejam, 283000000, 283},
};

// Each row: create the sprite, place it, start its action, scale it, add it to the stage.
void add_sprites(drumview& stage, std::span<const sprite_row> rows, int z) {
  for (const sprite_row& row : rows) {
    auto sprite = engine::Sprite::create(row.image);
    engine::Vec2 at = stage.grid_point(row.x, row.y);
    if (row.x == kHalf) at.x = stage.Winsize.width / 2;
    if (row.y == kHalf) at.y = stage.Winsize.height / 2;
    sprite->setPosition(at);
    if (row.slide.slides) {
      auto move = engine::MoveTo::create(0.2f, stage.grid_point(row.slide.to_x, row.y));
      if (row.slide.delay > 0) {
        sprite->runAction(
            engine::Sequence::create(engine::DelayTime::create(row.slide.delay), std::move(move)));
      } else {
        sprite->runAction(std::move(move));
      }
    }
    if (row.button_scale) {
      stage.set_button_scale(*sprite);
    } else {
      stage.set_grid_scale(*sprite);
    }
    stage.*row.member = stage.addChild(std::move(sprite), z);
  }
}

}  // namespace

bool drumview::layout() {
  add_sprites(*this, kStage, 0);

  for (int entry = 1; entry <= 3; ++entry) {
    auto lock = engine::Sprite::create("lessonlock.png");
    set_button_scale(*lock);
    lock_sprites[entry] = addChild(std::move(lock), 0);
  }
  for (int entry = 1; entry <= 3; ++entry) {
    const lock_row& row = kLocks[entry - 1];
    // Only the value 1 unlocks; any other value leaves the lock beside its button.
    const float to_x = *row.opened == 1 ? row.unlocked_x : row.locked_x;
    lock_sprites[entry]->setPosition(grid_point(-200, row.y));
    lock_sprites[entry]->runAction(engine::Sequence::create(
        engine::DelayTime::create(row.delay), engine::MoveTo::create(0.2f, grid_point(to_x, row.y))));
  }

  build_popout();
  add_sprites(*this, kTryAgainScreen, kTryAgainZ);
  // The stage sounds only effects; the tune is kept loaded for the title screen.
  audio().stopBackgroundMusic();
  return true;
}
