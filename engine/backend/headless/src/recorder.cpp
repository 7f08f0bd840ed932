// The headless backends write each call as one printed-contract line.
#include "engine/headless/recorder.h"

#include <cstdio>
#include <fstream>

namespace engine::headless {

std::string formatNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

void Recorder::add(std::string line) {
  if (echo_) echo_(line);
  lines_.push_back(std::move(line));
}

void RecordingAudio::playMusic(const std::string& name, const std::string&, bool loop) {
  out_.add("music play " + name + (loop ? " loop" : " once"));
}
void RecordingAudio::stopMusic() {
  out_.add("music stop");
}
void RecordingAudio::pauseMusic() {
  out_.add("music pause");
}
void RecordingAudio::resumeMusic() {
  out_.add("music resume");
}
void RecordingAudio::setMusicVolume(float volume) {
  out_.add("volume music " + formatNumber(volume));
}
void RecordingAudio::playEffect(const std::string& name, const std::string&, bool loop, float pitch,
                                float pan, float gain) {
  effects_.push_back({name, loop, pitch, pan, gain});
  out_.add("sfx " + name);
}
void RecordingAudio::setEffectsVolume(float volume) {
  out_.add("volume sfx " + formatNumber(volume));
}

void RecordingAds::showBanner(std::string_view network, int positionCode) {
  out_.add("ad banner " + std::string(network) + " " + std::to_string(positionCode));
}
void RecordingAds::showFullscreen(std::string_view network) {
  out_.add("ad fullscreen " + std::string(network));
}

void RecordingLog::line(std::string_view text) {
  out_.add("log " + std::string(text));
}
void RecordingLog::missing(std::string_view file) {
  out_.add("missing " + std::string(file));
}
void RecordingLog::sceneStarted(std::string_view type) {
  out_.add("scene " + std::string(type));
}

std::optional<Size> PngHeaderImages::imageSize(const std::string& path) {
  char h[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(h, sizeof h)) return std::nullopt;
  return headerSize(std::string_view(h, sizeof h));
}

std::optional<Size> PngHeaderImages::headerSize(std::string_view bytes) {
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4), big-endian.
  if (bytes.size() < 24) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return std::nullopt;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  auto be = [&](int at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
           std::uint32_t{h[at + 3]};
  };
  const std::uint32_t w = be(16), hh = be(20);
  if (w == 0 || hh == 0 || w > 1u << 16 || hh > 1u << 16) return std::nullopt;
  return Size{static_cast<float>(w), static_cast<float>(hh)};
}

}  // namespace engine::headless
