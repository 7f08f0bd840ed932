// The title music: 12 bars at 120 beats a minute (24 s), rendered around a circle so that notes
// ringing past the end continue at the start, which makes the loop seamless.
#include <cmath>

#include "audio/sounds.h"
#include "audio/synth.h"

namespace assets {
namespace {

using namespace synth;

constexpr double kBeat = 0.5;
constexpr int kBars = 12;
constexpr double kLength = kBars * 4 * kBeat;
// Events start 20 ms after the loop point, so the loop point falls in the quiet end of a beat.
constexpr double kOffset = 0.02;

// Chord roots as MIDI notes, with their third and fifth: C G Am F | C G F G | Am F C G.
struct Chord {
  int root, third, fifth;
};
constexpr Chord C{48, 52, 55}, G{43, 47, 50}, Am{45, 48, 52}, F{41, 45, 48};
constexpr Chord kSong[kBars] = {C, G, Am, F, C, G, F, G, Am, F, C, G};

// Melody figures in eighths: index into {root, third, fifth, octave}, -1 a rest.
constexpr int kFigures[4][8] = {{3, -1, 2, 1, 2, -1, 3, 2},
                                {1, 2, 3, -1, 2, 1, 0, -1},
                                {2, -1, 2, 3, 1, -1, 2, 1},
                                {3, 2, 1, 2, 0, -1, -1, -1}};

double hz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

class Loop {
 public:
  Loop() : left_(std::size_t(kLength * kRate), 0.0f), right_(left_.size(), 0.0f) {}
  // Renders a mono note and folds it onto the circle, panned (-1 left .. 1 right).
  void add(const std::vector<float>& note, double start, double pan) {
    std::size_t at = std::size_t((start + kOffset) * kRate + 0.5), n = left_.size();
    float l = float(std::sqrt((1 - pan) / 2)), r = float(std::sqrt((1 + pan) / 2));
    for (std::size_t i = 0; i < note.size(); ++i) {
      left_[(at + i) % n] += note[i] * l;
      right_[(at + i) % n] += note[i] * r;
    }
  }
  Sound finish(double peakDb) const {
    float peak = 0;
    for (std::size_t i = 0; i < left_.size(); ++i)
      peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    float gain = float(std::pow(10.0, peakDb / 20) / peak);
    Sound s;
    s.rate = kRate;
    s.channels = 2;
    s.samples.resize(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
      s.samples[2 * i] = left_[i] * gain;
      s.samples[2 * i + 1] = right_[i] * gain;
    }
    return s;
  }

 private:
  std::vector<float> left_, right_;
};

std::vector<float> tone(const Tone& t) {
  std::vector<float> buf;
  addTone(buf, t);
  return buf;
}

std::vector<float> marimba(double freq, double amp) {
  std::vector<float> buf;
  addTone(buf, {0, 0.9, freq, 0, 0.05, amp, 0.003, 0.28, Wave::Sine});
  addTone(buf, {0, 0.2, freq * 3.93, 0, 0.05, amp * 0.25, 0.001, 0.04, Wave::Sine});
  return buf;
}

}  // namespace

Sound makeMusicLoop() {
  Loop loop;
  const auto kick = tone({0, 0.4, 130, 48, 0.03, 0.55, 0.001, 0.12, Wave::Sine});
  std::vector<float> shaker;
  addNoise(shaker, {0, 0.06, 0.05, 0.004, 0.015, 12000, 6000, 5});
  std::vector<float> clap;
  addNoise(clap, {0, 0.2, 0.16, 0.002, 0.05, 6000, 900, 9});

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& ch = kSong[bar];
    const double t0 = bar * 4 * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      double t = t0 + beat * kBeat;
      if (beat % 2 == 0) {
        loop.add(kick, t, 0);
        loop.add(
            tone({0, 0.6, hz(ch.root - 12 + (beat == 2 ? 7 : 0)), 0, 0.05, 0.34, 0.006, 0.3, Wave::Triangle}),
            t, 0);
      } else {
        loop.add(clap, t, -0.1);
        for (int note : {ch.root + 12, ch.third + 12, ch.fifth + 12})
          loop.add(tone({0, 0.5, hz(note), 0, 0.05, 0.07, 0.01, 0.22, Wave::Sine}), t, -0.25);
      }
      loop.add(shaker, t, 0.4);
      loop.add(shaker, t + kBeat / 2, 0.4);
    }
    const int* figure = kFigures[bar % 4];
    const int tones[4] = {ch.root + 24, ch.third + 24, ch.fifth + 24, ch.root + 36};
    for (int e = 0; e < 8; ++e) {
      if (figure[e] < 0) continue;
      loop.add(marimba(hz(tones[figure[e]]), 0.22), t0 + e * kBeat / 2, 0.25);
    }
  }
  return loop.finish(-9);
}

}  // namespace assets
