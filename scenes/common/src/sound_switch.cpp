// Switching the game's sound on and off.
#include "scenes/common/sound_switch.h"

#include "app/globals.h"
#include "engine/audio.h"
#include "engine/log.h"

// Flips the global MUSIC, where 1 means muted, together with both volumes, and picks the matching
// button picture. sound_image_now() only reads that state, so a new screen's button agrees with
// the last switch.
const char* switch_sound(engine::AudioEngine& audio, const sound_images& images) {
  audio.playEffect("Button.mp3");
  const bool turn_on = MUSIC == 1;
  const float volume = turn_on ? 1.0f : 0.0f;
  audio.setBackgroundMusicVolume(volume);
  audio.setEffectsVolume(volume);
  MUSIC = turn_on ? 0 : 1;
  return turn_on ? images.on : images.off;
}

const char* sound_image_now(const sound_images& images) {
  if (MUSIC == 1) {
    engine::log("on");
    return images.off;
  }
  engine::log("off");
  return images.on;
}
