// Spoken words through the espeak-ng command, read back as WAV, cleaned up and levelled.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sounds.h"
#include "audio/synth.h"

extern char** environ;

namespace assets {
namespace {

std::string runEspeak(const std::string& espeak, const std::string& words) {
  // The child-friendly voice: a female variant, a little slow and high.
  std::vector<std::string> args = {espeak, "-v", "en-us+f3", "-s", "140", "-p", "70", "--stdout", words};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid;
  int rc = posix_spawnp(&pid, espeak.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    throw std::runtime_error("cannot run " + espeak + ": " + std::strerror(rc));
  }
  std::string wav;
  char buf[65536];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    wav.append(buf, std::size_t(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("espeak-ng failed");
  return wav;
}

// espeak-ng writes 16-bit mono PCM; on a pipe its size fields are placeholders, so the samples
// are simply everything after the "data" tag.
std::vector<float> pcmOf(const std::string& wav, int& rate) {
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0) throw std::runtime_error("espeak-ng gave no WAV");
  std::uint32_t r;
  std::memcpy(&r, wav.data() + 24, 4);
  rate = int(r);
  auto data = wav.find("data", 12);
  if (data == std::string::npos) throw std::runtime_error("WAV without data");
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
    out[k] = float(p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
  }
  return out;
}

}  // namespace

Sound speak(const std::string& espeak, const std::string& words) {
  int rate = 0;
  std::vector<float> raw = pcmOf(runEspeak(espeak, words), rate);  // sets rate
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
