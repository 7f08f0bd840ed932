// The audio service: background music and sound effects by asset name, with the two volumes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class AssetArrival;
class AssetFolder;
class LogSink;

// Platform interface. `name` is the asset name the game asked for, `path` the file to play.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual void playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                          float gain) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// What the game calls. Checks names (a missing file logs one "missing" line and is silence), keeps
// the music state so that only paused music resumes, and keeps both volumes (clamped to 0..1) for
// what is playing and for later plays.
//
// Where files come while the game runs (`arrival`, not owned, may be null), music whose file has not
// arrived yet is awaited: poll() starts it once it is there, unless it was stopped or replaced
// meanwhile (paused, it waits until resumed). An effect whose file has not arrived is silence, and
// not counted missing: a later play of it finds the file.
class AudioEngine {
 public:
  AudioEngine(const AssetFolder& assets, AudioBackend& backend, LogSink& log,
              AssetArrival* arrival = nullptr);

  // Stops the music playing, if another is asked for that must first arrive.
  void playBackgroundMusic(const std::string& file, bool loop = false);
  // The decoded data is kept, so a later play of the same file starts at once.
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  // Does nothing unless the music is paused (a stopped tune does not start again).
  void resumeBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return musicVolume_; }

  void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                  float gain = 1.0f);
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

  enum class MusicState { Stopped, Playing, Paused };
  MusicState musicState() const { return state_; }
  // The music awaiting its file, if any.
  const std::string* awaitedMusic() const { return awaited_ ? &awaited_->file : nullptr; }
  // Starts the awaited music if its file has arrived (once a frame, from the director).
  void poll();

 private:
  // Whether the file may be looked at yet: true unless the port says it has not arrived.
  bool arrived(const std::string& file) const;

  // The path of a playable file, or empty after logging it missing.
  const std::string& resolve(const std::string& file);

  const AssetFolder& assets_;
  AudioBackend& backend_;
  LogSink& log_;
  AssetArrival* arrival_;
  struct Awaited {
    std::string file;
    bool loop = false;
    bool paused = false;  // sent to the background while it waited
  };
  std::optional<Awaited> awaited_;
  std::unordered_map<std::string, std::string> paths_;  // name -> path ("" when missing)
  MusicState state_ = MusicState::Stopped;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
