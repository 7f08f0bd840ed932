// Spoken words through the flite command, read back as WAV, cleaned up and levelled.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "audio/sounds.h"
#include "audio/synth.h"

namespace assets {
namespace {

// A fixed environment makes the words the same whoever runs the generator (a build under Ninja, a
// test under ctest, a user with a locale of their own).
std::vector<std::string> synthEnvironment() {
  return {"PATH=/usr/bin:/bin", "HOME=/nonexistent", "LC_ALL=C"};
}

// flite's "rms" voice: of the voices Debian ships (espeak-ng's formant voices, flite's, festival's
// diphone and HTS voices) the one a recogniser understands best without being told the words. A
// tenth slower than its natural pace, for children who are still learning the words; slower still,
// and the recogniser understands fewer of them.
constexpr const char* kVoice = "rms";
constexpr const char* kStretch = "duration_stretch=1.1";
// The voice's pitch is raised a little by playing it a little fast; more than this and a recogniser
// understands fewer of the words.
constexpr double kPitch = 1.05;

std::string runSynth(const std::string& flite, const std::string& words) {
  std::vector<std::string> args = {flite, "-voice",      kVoice, "--setf", kStretch,
                                   "-o",  "/dev/stdout", "-t",   words};
  std::vector<std::string> env = synthEnvironment();
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Close-on-exec, because the generator spawns from several threads at once: a pipe inherited by a
  // sibling's child stays open for writing until that child exits, so this read would wait for the
  // wrong process. posix_spawn's dup2 onto standard output clears the flag for our own child.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid;
  int rc = posix_spawnp(&pid, flite.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    throw std::runtime_error("cannot run " + flite + ": " + std::strerror(rc));
  }
  // The synthesiser exits 0 even when its output is lost, and a word fits in a pipe's buffer, so a
  // failed read must fail the word: stopping early would silently cut it short.
  std::string wav;
  int readError = 0;
  char buf[65536];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      readError = errno;
      break;
    }
    wav.append(buf, std::size_t(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
  }
  if (readError) throw std::runtime_error(std::string("reading flite failed: ") + std::strerror(readError));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("flite failed for '" + words + "'");
  return wav;
}

// The synthesiser writes 16-bit mono PCM; the size fields are not trusted (on a pipe they may be
// placeholders), so the samples are simply everything after the "data" tag.
std::vector<float> pcmOf(const std::string& wav, int& rate) {
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("flite gave no WAV");
  std::uint16_t channels, bits;
  std::uint32_t r;
  std::memcpy(&channels, wav.data() + 22, 2);
  std::memcpy(&r, wav.data() + 24, 4);
  std::memcpy(&bits, wav.data() + 34, 2);
  if (channels != 1 || bits != 16 || r < 8000 || r > 192000)
    throw std::runtime_error("flite gave a WAV that is not 16-bit mono");
  rate = int(r);
  auto data = wav.find("data", 12);
  if (data == std::string::npos || data + 8 > wav.size()) throw std::runtime_error("WAV without data");
  // An odd byte count means the stream stopped inside a sample.
  if ((wav.size() - data - 8) % 2 != 0) throw std::runtime_error("flite's WAV ends inside a sample");
  std::vector<float> pcm;
  for (std::size_t i = data + 8; i + 1 < wav.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, wav.data() + i, 2);
    pcm.push_back(v / 32768.0f);
  }
  return pcm;
}

// Resamples to 44.1 kHz with cubic interpolation, so every file of the game has one rate.
std::vector<float> resample(const std::vector<float>& in, double rate) {
  if (rate == synth::kRate || in.size() < 4) return in;
  const double step = rate / synth::kRate;
  std::vector<float> out(std::size_t(in.size() / step));
  auto at = [&](long i) { return in[std::size_t(std::clamp<long>(i, 0, long(in.size()) - 1))]; };
  for (std::size_t k = 0; k < out.size(); ++k) {
    double pos = k * step;
    long i = long(pos);
    double f = pos - i;
    double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    out[k] =
        float(p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
  }
  return out;
}

// The first and one past the last sample of the windows whose RMS is above `quiet`.
std::pair<std::size_t, std::size_t> loudSpan(const std::vector<float>& pcm, float quiet) {
  const std::size_t window = synth::kRate / 50;
  if (pcm.size() < window) return {0, 0};
  std::vector<double> prefix(pcm.size() + 1, 0.0);
  for (std::size_t i = 0; i < pcm.size(); ++i) prefix[i + 1] = prefix[i] + double(pcm[i]) * pcm[i];
  const double limit = double(quiet) * quiet * window;
  std::size_t first = pcm.size(), last = 0;
  for (std::size_t i = 0; i + window <= pcm.size(); ++i)
    if (prefix[i + window] - prefix[i] > limit) {
      first = std::min(first, i);
      last = i + window;
    }
  return {first, last};
}

}  // namespace

Sound speak(const std::string& flite, const std::string& words) {
  int rate = 0;
  std::vector<float> raw = pcmOf(runSynth(flite, words), rate);  // sets rate
  std::vector<float> pcm = resample(raw, rate * kPitch);
  // Trim the silence around the word, keeping a breath before and after. The edges are found by the
  // loudness of 20 ms windows, not by single samples: the voice breathes out quietly after a word,
  // and a recogniser hears that breath as another word ("Shoes she"). The threshold is low (-54 dBFS
  // RMS): at -40 dBFS the soft consonants at a word's ends were cut, and two words fewer were heard.
  const auto [first, last] = loudSpan(pcm, 0.002f);
  if (first >= last) throw std::runtime_error("flite said nothing for '" + words + "'");
  std::vector<float> word = synth::silence(0.1);
  word.insert(word.end(), pcm.begin() + long(first), pcm.begin() + long(last));
  std::vector<float> tail = synth::silence(0.2);
  word.insert(word.end(), tail.begin(), tail.end());
  return synth::finish(std::move(word), -4, 20, 60);
}

}  // namespace assets
