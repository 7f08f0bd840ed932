// The game's sounds: effects and drums synthesised here, the music loop, spoken introductions.
#pragma once

#include <string>

#include "core/payload.h"

namespace assets {

// Effects by file name (clicks, sparkles, chimes, the wrong-answer beep); throws for an unknown one.
Sound makeEffect(const std::string& name);
bool isEffect(const std::string& name);

enum class DrumHit { Kick, Snare, HighTom, MidTom, FloorTom, HiHat, Roll };
Sound makeDrum(DrumHit hit);

// The title music: a seamless loop of 24 s, stereo.
Sound makeMusicLoop();

// A word spoken by flite in a clear voice at a child's pace, cleaned and levelled.
Sound speak(const std::string& flite, const std::string& words);

}  // namespace assets
