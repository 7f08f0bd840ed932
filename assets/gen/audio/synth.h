// Small synthesis kit: everything renders into a mono buffer at 44.1 kHz, deterministically.
#pragma once

#include <cstdint>
#include <vector>

#include "core/payload.h"

namespace assets::synth {

inline constexpr int kRate = 44100;

// A fixed-seed noise source, so that every run gives the same samples.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(s_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t s_;
};

enum class Wave { Sine, Triangle };

struct Tone {
  double start = 0, length = 0.3;  // seconds
  double freq = 440, freqEnd = 0;  // Hz; freqEnd 0: no glide
  double glide = 0.05;             // seconds for the glide's exponential approach
  double amp = 0.5;
  double attack = 0.003, decay = 0.2;  // decay: time constant of the exponential fall, seconds
  Wave wave = Wave::Sine;
};
// Adds a tone; its last 10 ms fade to zero so that no tone ends in a click.
void addTone(std::vector<float>& buf, const Tone& t);

// A bell-like note: a few inharmonic partials, the higher ones dying faster.
void addBell(std::vector<float>& buf, double start, double freq, double amp, double decay);

struct NoiseBurst {
  double start = 0, length = 0.2;
  double amp = 0.3, attack = 0.002, decay = 0.05;
  double lowpass = 8000, highpass = 0;  // Hz; 0 disables the high-pass
  std::uint32_t seed = 7;
};
void addNoise(std::vector<float>& buf, const NoiseBurst& n);

// A band-pass (state-variable) filter applied in place, for snare and brush colours.
void bandPass(std::vector<float>& buf, double centre, double q);

// Scales to the given peak (dBFS), fades the ends and wraps the samples in a Sound. A few
// milliseconds of quiet go in front: an encoder smears a sharp attack backwards (pre-echo), and
// with quiet in front the sound still starts from silence instead of with a click.
Sound finish(std::vector<float> buf, double peakDb, double fadeInMs = 2, double fadeOutMs = 20,
             double leadInMs = 6);
std::vector<float> silence(double seconds);

}  // namespace assets::synth
