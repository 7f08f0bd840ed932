// The headless backends: they do nothing a user would see or hear, and write down every call as one
// line of the run's printed contract ("sfx Button.mp3", "music play background4.mp3 loop",
// "ad banner admob 1", "log WIDTH==1024.000000", "missing x.png", "scene home").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ad_bridge.h"
#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine::headless {

// The lines, in the order they happened. An optional echo sees each line as it is added (the
// desktop shell prints them).
class Recorder {
 public:
  void add(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
};

// One sound-effect call with the parameters the printed line leaves out.
struct EffectCall {
  std::string name;
  bool loop;
  float pitch, pan, gain;
};

class RecordingAudio final : public AudioBackend {
 public:
  // At least this many of the latest effect calls are kept; older ones are only counted, so that
  // hours of play cost no memory per tap.
  static constexpr std::size_t kKeptEffects = 512;

  explicit RecordingAudio(Recorder& out) : out_(out) {}
  // The latest effect calls, oldest first: all of them up to kKeptEffects, never more than twice that.
  const std::vector<EffectCall>& effects() const { return effects_; }
  // Every effect call since the start (or the last clearEffects).
  std::uint64_t effectCount() const { return effectCount_; }
  void clearEffects() {
    effects_.clear();
    effectCount_ = 0;
  }
  void playMusic(const std::string& name, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                  float gain) override;
  void setEffectsVolume(float volume) override;

 private:
  Recorder& out_;
  std::vector<EffectCall> effects_;
  std::uint64_t effectCount_ = 0;
};

class RecordingAds final : public AdBridge {
 public:
  explicit RecordingAds(Recorder& out) : out_(out) {}
  void showBanner(std::string_view network, int positionCode) override;
  void showFullscreen(std::string_view network) override;

 private:
  Recorder& out_;
};

class RecordingLog final : public LogSink {
 public:
  explicit RecordingLog(Recorder& out) : out_(out) {}
  void line(std::string_view text) override;
  void missing(std::string_view file) override;
  void sceneStarted(std::string_view type) override;

 private:
  Recorder& out_;
};

// Learns an image's size from its PNG header alone (no decoding); anything else is not an image.
class PngHeaderImages final : public ImageSource {
 public:
  std::optional<Size> imageSize(const std::string& path) override;
  // The size a PNG file's first bytes give (at least 24 are needed), or nothing.
  static std::optional<Size> headerSize(std::string_view bytes);
};

// Formats a float the way every printed line does (%g).
std::string formatNumber(float v);
// A name from a file or a script as it goes into a printed line: control bytes and backslashes are
// written as \xNN, so that no name can end its line early or pass for another event.
std::string printableName(std::string_view name);

}  // namespace engine::headless
