// Small synthesis kit; see synth.h.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>

namespace assets::synth {
namespace {
// Renders sound by mixing into one buffer of mono samples: tones and noise are added to what is
// already there and lengthen the buffer when they run past its end, so sounds can overlap. Times
// in seconds become sample positions rounded to the nearest sample, with negative times counted as
// zero. The band-pass rewrites the whole buffer, so it colours just what was mixed in before it.
// The finishing step belongs last, because it measures the peak of the complete mix before it
// scales, fades and hands over the samples.
std::size_t toIndex(double seconds) {
  return std::size_t(std::max(0.0, seconds) * kRate + 0.5);
}
}  // namespace

std::vector<float> silence(double seconds) {
  return std::vector<float>(toIndex(seconds), 0.0f);
}

void addTone(std::vector<float>& buf, const Tone& t) {
  std::size_t begin = toIndex(t.start), n = toIndex(t.length);
  if (begin + n > buf.size()) buf.resize(begin + n, 0.0f);
  // A tone shorter than 10 ms (441 samples) fades over its whole length.
  const std::size_t tail = std::min<std::size_t>(n, toIndex(0.01));
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    double f = t.freq;
    // After one glide time about 37% of the gap is left: from 440 to 220 Hz with a glide of 0.05,
    // the tone is near 301 Hz at 0.05 s.
    if (t.freqEnd > 0) f = t.freqEnd + (t.freq - t.freqEnd) * std::exp(-time / t.glide);
    // The phase is summed step by step, so a changing frequency bends the wave without a jump.
    phase += 2 * M_PI * f / kRate;
    // asin(sin) folds the phase into a triangle between -pi/2 and pi/2, and 2/pi scales that to
    // [-1, 1].
    double v = t.wave == Wave::Sine ? std::sin(phase) : 2 / M_PI * std::asin(std::sin(phase));
    double env = std::min(1.0, time / t.attack) * std::exp(-time / t.decay);
    // With n = 1000 and tail = 441 the factor is 1 at i = 559 and 1/441 at the last sample.
    if (i + tail >= n) env *= double(n - i) / tail;
    buf[begin + i] += float(t.amp * env * v);
  }
}

void addBell(std::vector<float>& buf, double start, double freq, double amp, double decay) {
  static constexpr double kRatios[] = {1.0, 2.756, 5.404, 8.933};
  static constexpr double kAmps[] = {1.0, 0.45, 0.2, 0.08};
  for (int i = 0; i < 4; ++i) {
    // The ratios rise, so the first partial above the limit ends the loop: at 2000 Hz the fourth
    // would be 17866 Hz, and three sound.
    if (freq * kRatios[i] > 16000) break;  // keep it soft: no near-ultrasonic partials
    Tone t;
    t.start = start;
    t.freq = freq * kRatios[i];
    t.amp = amp * kAmps[i];
    t.attack = 0.002;
    t.decay = decay / (1 + i * 0.9);
    t.length = std::min(1.2, t.decay * 5);  // effects stay short; the tail is inaudible by then
    addTone(buf, t);
  }
}

void addNoise(std::vector<float>& buf, const NoiseBurst& nb) {
  std::size_t begin = toIndex(nb.start), n = toIndex(nb.length);
  if (begin + n > buf.size()) buf.resize(begin + n, 0.0f);
  Noise noise(nb.seed);
  const double a = 1 - std::exp(-2 * M_PI * nb.lowpass / kRate);
  const double ah = nb.highpass > 0 ? 1 - std::exp(-2 * M_PI * nb.highpass / kRate) : 0;
  double lp = 0, lp2 = 0, hpState = 0;
  const std::size_t tail = std::min<std::size_t>(n, toIndex(0.01));
  for (std::size_t i = 0; i < n; ++i) {
    double time = double(i) / kRate;
    lp += a * (noise.next() - lp);
    lp2 += a * (lp - lp2);  // two poles: a softer top end
    double v = lp2;
    if (ah > 0) {
      // hpState follows the slow part of the signal; subtracting it leaves the part above the
      // cutoff.
      hpState += ah * (v - hpState);
      v -= hpState;
    }
    double env = std::min(1.0, time / nb.attack) * std::exp(-time / nb.decay);
    if (i + tail >= n) env *= double(n - i) / tail;
    buf[begin + i] += float(nb.amp * env * v * 2.5);
  }
}

void bandPass(std::vector<float>& buf, double centre, double q) {
  double f = 2 * std::sin(M_PI * centre / kRate), damp = 1 / q;
  double low = 0, band = 0;
  for (float& x : buf) {
    double high = x - low - damp * band;
    band += f * high;
    low += f * band;
    x = float(band);
  }
}

Sound finish(std::vector<float> buf, double peakDb, double fadeInMs, double fadeOutMs, double leadInMs) {
  float peak = 0;
  for (float v : buf) peak = std::max(peak, std::fabs(v));
  // A silent buffer has no peak to divide by and stays as it is.
  if (peak > 0) {
    float gain = float(std::pow(10.0, peakDb / 20) / peak);
    for (float& v : buf) v *= gain;
  }
  std::size_t in = std::min(buf.size(), toIndex(fadeInMs / 1000)),
              out = std::min(buf.size(), toIndex(fadeOutMs / 1000));
  for (std::size_t i = 0; i < in; ++i) buf[i] *= float(i) / in;
  for (std::size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= float(i) / out;
  // The quiet goes in after the fades; otherwise the fade-in would be spent on it instead of on
  // the attack.
  buf.insert(buf.begin(), toIndex(leadInMs / 1000), 0.0f);
  Sound s;
  s.rate = kRate;
  s.channels = 1;
  s.samples = std::move(buf);
  return s;
}

}  // namespace assets::synth
