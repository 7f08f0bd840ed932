// The sound switch every sound button shares: `MUSIC` and both audio volumes move together.
#pragma once

namespace engine {
class AudioEngine;
}

// The pictures a sound button shows while the sound is on and while it is off.
struct sound_images {
  const char* on;
  const char* off;
};

// Plays "Button.mp3" first (so the click is silent when the sound comes back on), then flips
// `MUSIC` between 0 (both volumes 1.0) and 1 (both volumes 0). Returns the picture to show now.
const char* switch_sound(engine::AudioEngine& audio, const sound_images& images);

// The picture for the state `MUSIC` holds when a screen is created, with its log line: "on" while
// muted, "off" otherwise (the lines name the mute, as the game has always written them).
const char* sound_image_now(const sound_images& images);
