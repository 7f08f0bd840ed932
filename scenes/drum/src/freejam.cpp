// Free jam: every pad plays its own sound with the tap pulse, from the first tick on, with no
// rhythm, no count and no wrong answers. The sounds are free jam's own, not the lessons'.
#include "scenes/drum/drumview.h"

void drumview::freejammethod(float /*dt*/) {
  // Starts no action and plays nothing, so only the first tick changes anything.
  arrange_freejam_stage();
  freejam_active = 1;
}

void drumview::freejam_block(engine::Vec2 scene_point) {
  struct pad_sound {
    pad which;
    const char* sound;
  };
  static constexpr pad_sound kPads[] = {
      {pad::f, "smotthdrum.mp3"}, {pad::g, "loop1.mp3"}, {pad::d, "loop2.mp3"},
      {pad::s, "less2loop1.mp3"}, {pad::x, "roll.mp3"},  {pad::z, "lesso2loop2.mp3"},
  };
  // Every tap starts a new pulse and a new sound; sounds overlap.
  for (const pad_sound& p : kPads) {
    engine::Sprite* sprite = pad_sprite(p.which);
    if (!hit(sprite, scene_point)) continue;
    tap_pulse(*sprite);
    play_effect(p.sound);
  }
}
