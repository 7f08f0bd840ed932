// Sound effects: one renderer driven by a table. Each effect is an optional pop (a quick pitch
// glide, the body of a click or a bubble), an optional noise swish, and a run of bell notes.
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "audio/sounds.h"
#include "audio/synth.h"

namespace assets {
namespace {

using namespace synth;

struct Effect {
  std::string_view name;
  double popFrom, popTo, popLength;         // Hz, Hz, s; popLength 0: none
  double swishLength, swishLow, swishHigh;  // s, low-pass Hz, high-pass Hz; 0: none
  double bellBase, bellSpacing, bellDecay;  // Hz, s between notes, s
  std::array<int, 8> notes;                 // semitones above bellBase; -99 ends the run
  int taps;                                 // extra short woodblock taps before the bells (shoe heels, beads)
  double peakDb;
};

constexpr int E = -99;
constexpr Effect kEffects[] = {
    {"Button.mp3", 1100, 520, 0.05, 0, 0, 0, 0, 0, 0, {E}, 0, -8},
    {"button1.mp3", 380, 980, 0.09, 0, 0, 0, 1318.5, 0.07, 0.12, {0, E}, 0, -8},
    {"eyebrow.mp3", 0, 0, 0, 0.12, 6000, 2500, 1568, 0.06, 0.22, {0, 4, 7, 12, E}, 0, -7},
    {"iball1.mp3", 0, 0, 0, 0, 0, 0, 1318.5, 0.045, 0.28, {0, 7, 12, 16, 19, E}, 0, -7},
    {"iliner.mp3", 0, 0, 0, 0.2, 5000, 1800, 2093, 0.16, 0.3, {0, 7, E}, 0, -7},
    {"Lips.mp3", 620, 1500, 0.07, 0.05, 3000, 600, 1046.5, 0.12, 0.25, {0, 12, E}, 0, -7},
    {"Hairclip.mp3", 0, 0, 0, 0.03, 9000, 3000, 1174.7, 0.07, 0.25, {0, 5, 9, 12, E}, 2, -7},
    {"Earings.mp3", 0, 0, 0, 0, 0, 0, 2093, 0.035, 0.35, {0, 3, 7, 10, 12, 15, E}, 0, -8},
    {"Blush.mp3", 0, 0, 0, 0.32, 2500, 400, 1760, 0.08, 0.3, {0, 4, 7, E}, 0, -7},
    {"Dress.mp3", 0, 0, 0, 0.15, 7000, 2000, 1046.5, 0.05, 0.35, {0, 2, 4, 7, 9, 12, 14, 16}, 0, -7},
    {"Shoes.mp3", 0, 0, 0, 0, 0, 0, 1568, 0.12, 0.3, {0, 7, E}, 2, -7},
    {"Bottoms.mp3", 0, 0, 0, 0, 0, 0, 2349.3, 0.04, 0.3, {0, 4, 7, 11, E}, 3, -8},
};

Sound render(const Effect& e) {
  std::vector<float> buf = silence(0.05);
  double t = 0;
  if (e.popLength > 0) {
    Tone pop;
    pop.freq = e.popFrom;
    pop.freqEnd = e.popTo;
    pop.glide = e.popLength / 2;
    pop.length = e.popLength * 2;
    pop.decay = e.popLength / 2;
    pop.attack = 0.002;
    pop.amp = 0.8;
    addTone(buf, pop);
    t = e.popLength * 0.6;
  }
  for (int i = 0; i < e.taps; ++i) {
    Tone tap{t, 0.08, 1400.0 - i * 150.0, 900, 0.01, 0.6, 0.001, 0.018, Wave::Sine};
    addTone(buf, tap);
    addNoise(buf, {t, 0.04, 0.25, 0.001, 0.01, 9000, 2000, std::uint32_t(11 + i)});
    t += 0.13;
  }
  if (e.swishLength > 0) {
    addNoise(buf,
             {0, e.swishLength, 0.35, e.swishLength * 0.4, e.swishLength * 0.5, e.swishLow, e.swishHigh, 3});
  }
  for (std::size_t i = 0; i < e.notes.size() && e.notes[i] != E; ++i) {
    double f = e.bellBase * std::pow(2.0, e.notes[i] / 12.0);
    addBell(buf, t + i * e.bellSpacing, f, 0.5 * std::pow(0.92, double(i)), e.bellDecay);
  }
  return finish(std::move(buf), e.peakDb, 1.5, 30);
}

// The wrong-answer "uh-oh": two soft triangle notes falling a fourth. Gentle, never a buzzer.
Sound uhOh() {
  std::vector<float> buf = silence(0.5);
  Tone a{0.0, 0.17, 523.25, 0, 0.05, 0.6, 0.012, 0.5, Wave::Triangle};
  Tone b{0.19, 0.3, 392.0, 0, 0.05, 0.6, 0.012, 0.35, Wave::Triangle};
  addTone(buf, a);
  addTone(buf, b);
  return finish(std::move(buf), -8, 5, 60);
}

}  // namespace

bool isEffect(const std::string& name) {
  if (name == "beep3.mp3") return true;
  for (const Effect& e : kEffects)
    if (e.name == name) return true;
  return false;
}

Sound makeEffect(const std::string& name) {
  if (name == "beep3.mp3") return uhOh();
  for (const Effect& e : kEffects)
    if (e.name == name) return render(e);
  throw std::runtime_error("no effect named " + name);
}

}  // namespace assets
