// The audio front: name checks, music state and volumes, forwarded to the platform's backend.
#include "engine/audio.h"

#include <algorithm>

#include "engine/asset_arrival.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/sound_header.h"

namespace engine {

namespace {
// 0..1; NaN counts as silence.
float volumeOf(float v) {
  // Any comparison with NaN is false, so it takes the 0 branch along with negative values; 1.5
  // becomes 1.
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}
}  // namespace

AudioEngine::AudioEngine(const AssetFolder& assets, AudioBackend& backend, LogSink& log,
                         AssetArrival* arrival)
    : assets_(assets), backend_(backend), log_(log), arrival_(arrival) {}

bool AudioEngine::arrived(const std::string& file) const {
  return !arrival_ || arrival_->fileArrived(file);
}

const std::string& AudioEngine::resolve(const std::string& file) {
  auto it = paths_.find(file);
  if (it == paths_.end()) {
    std::string path = assets_.exists(file) ? *assets_.pathOf(file) : std::string();
    // What will not decode is silence and one missing line, in every mode: checked here from the
    // file's first bytes, once per name, rather than by each backend in its own way.
    if (!path.empty()) {
      const std::optional<std::string> bytes = assets_.read(file, kMaxSoundFileBytes);
      if (!bytes || !soundLooksDecodable(*bytes)) path.clear();
    }
    if (path.empty()) log_.missing(file);
    it = paths_.emplace(file, std::move(path)).first;
  }
  return it->second;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  awaited_.reset();
  if (!arrived(file)) {
    // What played before would go on under a screen that asked for another tune.
    if (state_ != MusicState::Stopped) stopBackgroundMusic();
    awaited_ = Awaited{file, loop};
    return;
  }
  const std::string& path = resolve(file);
  if (path.empty()) return;
  backend_.playMusic(file, path, loop);
  state_ = MusicState::Playing;
}

void AudioEngine::poll() {
  if (!awaited_ || awaited_->paused || !arrived(awaited_->file)) return;
  const Awaited next = std::move(*awaited_);
  playBackgroundMusic(next.file, next.loop);
}

void AudioEngine::stopBackgroundMusic() {
  awaited_.reset();
  backend_.stopMusic();
  state_ = MusicState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
  if (awaited_) awaited_->paused = true;
  if (state_ != MusicState::Playing) return;
  backend_.pauseMusic();
  state_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  if (awaited_) awaited_->paused = false;
  if (state_ != MusicState::Paused) return;
  backend_.resumeMusic();
  state_ = MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // The clamped value is both kept and sent, so the two agree.
  musicVolume_ = volumeOf(volume);
  backend_.setMusicVolume(musicVolume_);
}

void AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (!arrived(file)) return;
  const std::string& path = resolve(file);
  if (path.empty()) return;
  backend_.playEffect(file, path, loop, pitch, pan, gain);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = volumeOf(volume);
  backend_.setEffectsVolume(effectsVolume_);
}

}  // namespace engine
