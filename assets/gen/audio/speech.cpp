// Spoken words through the espeak-ng command, read back as WAV, cleaned up and levelled.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sounds.h"
#include "audio/synth.h"

namespace assets {
namespace {

// espeak-ng's data path and locale come from the environment; a fixed one makes the words the same
// whoever runs the generator (a build under Ninja, a test under ctest, a user with ~/espeak-ng-data).
std::vector<std::string> espeakEnvironment() {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=/nonexistent", "LC_ALL=C"};
  if (const char* data = std::getenv("ESPEAK_DATA_PATH"))
    env.push_back(std::string("ESPEAK_DATA_PATH=") + data);
  return env;
}

std::string runEspeak(const std::string& espeak, const std::string& words) {
  // The child-friendly voice: a female variant, a little slow and high.
  std::vector<std::string> args = {espeak, "-v", "en-us+f3", "-s", "140", "-p", "70", "--stdout", words};
  std::vector<std::string> env = espeakEnvironment();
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
  int rc = posix_spawnp(&pid, espeak.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    throw std::runtime_error("cannot run " + espeak + ": " + std::strerror(rc));
  }
  // espeak-ng exits 0 even when its output is lost, and a word fits in a pipe's buffer, so a failed
  // read must fail the word: stopping early would silently cut it short.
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
  if (readError)
    throw std::runtime_error(std::string("reading espeak-ng failed: ") + std::strerror(readError));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("espeak-ng failed for '" + words + "'");
  return wav;
}

// Now and then (seen here on a busy machine, a few times in hundreds of runs) espeak-ng renders the
// same word a little differently, which would make two generator runs differ. The rendering two runs
// agree on is taken; should none agree, the first stands.
std::string steadyEspeak(const std::string& espeak, const std::string& words) {
  constexpr int kTries = 4;
  std::vector<std::string> seen;
  for (int i = 0; i < kTries; ++i) {
    std::string wav = runEspeak(espeak, words);
    if (std::find(seen.begin(), seen.end(), wav) != seen.end()) return wav;
    seen.push_back(std::move(wav));
  }
  return seen.front();
}

// espeak-ng writes 16-bit mono PCM; on a pipe its size fields are placeholders, so the samples
// are simply everything after the "data" tag.
std::vector<float> pcmOf(const std::string& wav, int& rate) {
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error("espeak-ng gave no WAV");
  std::uint16_t channels, bits;
  std::uint32_t r;
  std::memcpy(&channels, wav.data() + 22, 2);
  std::memcpy(&r, wav.data() + 24, 4);
  std::memcpy(&bits, wav.data() + 34, 2);
  if (channels != 1 || bits != 16 || r < 8000 || r > 192000)
    throw std::runtime_error("espeak-ng gave a WAV that is not 16-bit mono");
  rate = int(r);
  auto data = wav.find("data", 12);
  if (data == std::string::npos || data + 8 > wav.size()) throw std::runtime_error("WAV without data");
  // An odd byte count means the stream stopped inside a sample.
  if ((wav.size() - data - 8) % 2 != 0) throw std::runtime_error("espeak-ng's WAV ends inside a sample");
  std::vector<float> pcm;
  for (std::size_t i = data + 8; i + 1 < wav.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, wav.data() + i, 2);
    pcm.push_back(v / 32768.0f);
  }
  return pcm;
}

// Resamples to 44.1 kHz with cubic interpolation, so every file of the game has one rate.
std::vector<float> resample(const std::vector<float>& in, int rate) {
  if (rate == synth::kRate || in.size() < 4) return in;
  const double step = double(rate) / synth::kRate;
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

}  // namespace

Sound speak(const std::string& espeak, const std::string& words) {
  int rate = 0;
  std::vector<float> raw = pcmOf(steadyEspeak(espeak, words), rate);  // sets rate
  std::vector<float> pcm = resample(raw, rate);
  // Trim the silence around the word, keeping a breath before and after.
  const float kQuiet = 0.01f;
  auto first = std::find_if(pcm.begin(), pcm.end(), [&](float v) { return std::fabs(v) > kQuiet; });
  auto last = std::find_if(pcm.rbegin(), pcm.rend(), [&](float v) { return std::fabs(v) > kQuiet; }).base();
  if (first >= last) throw std::runtime_error("espeak-ng said nothing for '" + words + "'");
  std::vector<float> word = synth::silence(0.03);
  word.insert(word.end(), first, last);
  std::vector<float> tail = synth::silence(0.08);
  word.insert(word.end(), tail.begin(), tail.end());
  return synth::finish(std::move(word), -4, 20, 60);
}

}  // namespace assets
