// Drum hits, modelled the classic way: a pitched body that drops in pitch and dies away, plus
// filtered noise for the skin, snares and cymbals. One table row per drum.
#include <cmath>

#include "audio/sounds.h"
#include "audio/synth.h"

namespace assets {
namespace {

using namespace synth;

struct DrumVoice {
  double bodyFrom, bodyTo, bodyDecay, bodyAmp;       // Hz, Hz, s, linear
  double overtone;                                   // second mode, as a ratio of the body (0: none)
  double noiseAmp, noiseDecay, noiseCentre, noiseQ;  // snare wires / cymbal, band-passed
  double length, peakDb;
};

constexpr DrumVoice kVoices[] = {
    /* Kick */ {150, 48, 0.32, 1.0, 0, 0.25, 0.012, 2500, 0.8, 0.7, -4},
    /* Snare */ {210, 175, 0.1, 0.85, 1.52, 0.75, 0.15, 2800, 0.9, 0.45, -5},
    /* HighTom */ {260, 210, 0.28, 0.9, 1.5, 0.2, 0.04, 1800, 1.0, 0.7, -5},
    /* MidTom */ {190, 150, 0.32, 0.9, 1.5, 0.2, 0.04, 1500, 1.0, 0.8, -5},
    /* FloorTom */ {120, 92, 0.42, 1.0, 1.5, 0.2, 0.05, 1200, 1.0, 0.95, -5},
    /* HiHat */ {0, 0, 0, 0, 0, 1.0, 0.05, 9000, 1.6, 0.25, -8},
};

std::vector<float> hit(const DrumVoice& v, std::uint32_t seed, double gain) {
  std::vector<float> buf = silence(v.length);
  if (v.bodyAmp > 0) {
    Tone body{0, v.length, v.bodyFrom, v.bodyTo, 0.03, v.bodyAmp * gain, 0.001, v.bodyDecay, Wave::Sine};
    addTone(buf, body);
    if (v.overtone > 0) {
      Tone mode = body;
      mode.freq *= v.overtone;
      mode.freqEnd *= v.overtone;
      mode.amp *= 0.35;
      mode.decay *= 0.6;
      addTone(buf, mode);
    }
  }
  if (v.noiseAmp > 0) {
    std::vector<float> noise = silence(v.length);
    addNoise(noise, {0, v.length, v.noiseAmp * gain, 0.0008, v.noiseDecay, 16000, 0, seed});
    bandPass(noise, v.noiseCentre, v.noiseQ);
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += 2.2f * noise[i];
  }
  return buf;
}

// A snare roll: strokes 60 ms apart getting louder, ending on an accent.
std::vector<float> roll() {
  const DrumVoice& snare = kVoices[1];
  std::vector<float> buf = silence(1.3);
  const int kStrokes = 14;
  for (int i = 0; i <= kStrokes; ++i) {
    double gain = i == kStrokes ? 1.0 : 0.3 + 0.45 * i / kStrokes;
    std::vector<float> one = hit(snare, std::uint32_t(100 + i), gain);
    std::size_t at = std::size_t((i * 0.06 + (i == kStrokes ? 0.03 : 0)) * kRate);
    for (std::size_t k = 0; k < one.size() && at + k < buf.size(); ++k) buf[at + k] += one[k];
  }
  return buf;
}

}  // namespace

Sound makeDrum(DrumHit h) {
  std::vector<float> buf = h == DrumHit::Roll ? roll() : hit(kVoices[int(h)], 42, 1.0);
  // A hit's attack is sharp by nature; finish() puts quiet in front of it.
  return finish(std::move(buf), h == DrumHit::Roll ? -5 : kVoices[int(h)].peakDb, 1, 30);
}

}  // namespace assets
