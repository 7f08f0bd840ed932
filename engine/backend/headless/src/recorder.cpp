// The headless backends write each call as one printed-contract line.
#include "engine/headless/recorder.h"

#include <cstdio>

#include "engine/png_header.h"

namespace engine::headless {

// Six significant digits with trailing zeros dropped: 0.5 gives "0.5", 1 gives "1", 1234567 gives
// "1.23457e+06". Even a negative value with an exponent fits well within the buffer.
std::string formatNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Keeps a recorded name on one line: control bytes, DEL and the backslash become \x and two hex
// digits, so a newline turns into \x0a and a backslash into \x5c. Escaping the backslash too keeps
// a literal "\x0a" in a name distinct from an escaped newline. Bytes from 0x80 up pass unchanged,
// so UTF-8 text stays readable.
std::string printableName(std::string_view name) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(name.size());
  // Unsigned, since where char is signed a byte of 0x80 or more would be negative and fail the
  // range test.
  for (unsigned char c : name) {
    if (c >= 0x20 && c != 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void Recorder::add(std::string line) {
  // Echoed before the move below, which leaves `line` without its text.
  if (echo_) echo_(line);
  lines_.push_back(std::move(line));
}

void RecordingAudio::playMusic(const std::string& name, const std::string&, bool loop) {
  out_.add("music play " + printableName(name) + (loop ? " loop" : " once"));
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
  // Halved when full: the latest kKeptEffects stay, at one move per kKeptEffects calls.
  if (effects_.size() == 2 * kKeptEffects)
    effects_.erase(effects_.begin(), effects_.begin() + static_cast<std::ptrdiff_t>(kKeptEffects));
  effects_.push_back({name, loop, pitch, pan, gain});
  // Counts every call, including those whose entries have since been erased from effects_. Loop,
  // pitch, pan and gain are kept only there, not in the printed line.
  ++effectCount_;
  out_.add("sfx " + printableName(name));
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
  out_.add("log " + printableName(text));
}
void RecordingLog::missing(std::string_view file) {
  out_.add("missing " + printableName(file));
}
void RecordingLog::sceneStarted(std::string_view type) {
  out_.add("scene " + printableName(type));
}

std::optional<Size> PngHeaderImages::imageSize(const std::string& path) {
  // A PNG's first 24 bytes reach to the end of its width and height: signature 8, chunk length and
  // type 8, two sizes of 4. A shorter file gives no size.
  char h[24];
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  const bool read = std::fread(h, 1, sizeof h, in) == sizeof h;
  std::fclose(in);
  if (!read) return std::nullopt;
  return headerSize(std::string_view(h, sizeof h));
}

std::optional<Size> PngHeaderImages::headerSize(std::string_view bytes) {
  const auto h = readPngHeader(bytes);
  // The same limits as the SDL backend's, so that tests and the game agree on what is missing.
  if (!h || !h->decodable()) return std::nullopt;
  return Size{static_cast<float>(h->width), static_cast<float>(h->height)};
}

}  // namespace engine::headless
