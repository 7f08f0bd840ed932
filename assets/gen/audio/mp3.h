// MP3 encoding through libmp3lame, with the LAME tag so that decoders trim the encoder's padding.
#pragma once

#include <string>

#include "core/payload.h"

namespace assets {

// Each kind of sound at the lowest rate that keeps what it holds, at 44.1 kHz (the mixer's rate, so
// nothing is resampled when it plays). Measured with sox on the rendered sounds:
// - Words: flite's voice is sampled at 16 kHz, so nothing is above 8 kHz; mono at 32 kbit/s filters
//   there anyway, and the recogniser hears the words as it did at 96.
// - Effects: bells whose partials reach 15 kHz (above 11 kHz they are only 15 to 25 dB down).
// - Drums: the hi-hat, snare and roll are noise to 20 kHz, mostly above 11 kHz for the hi-hat, so
//   they keep the full band; 80 kbit/s is the least that LAME gives it in mono.
// - Music: tones end at 4.5 kHz and the shaker's noise at 12 kHz (30 dB down above 11 kHz); joint
//   stereo at 80 kbit/s keeps 13.5 kHz.
inline constexpr Mp3Rate kSpeechMp3{40, 8000};
inline constexpr Mp3Rate kEffectMp3{56, 15000};
inline constexpr Mp3Rate kDrumMp3{80, 20000};
inline constexpr Mp3Rate kMusicMp3{80, 13500};

std::string encodeMp3(const Sound& sound);

}  // namespace assets
