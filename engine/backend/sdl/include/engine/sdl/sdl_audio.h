// Music and sound effects through SDL2_mixer. When no audio device opens, every call is accepted and
// nothing is heard: the game goes on in silence.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class SdlAudio final : public AudioBackend {
 public:
  // Effects that can sound at once; when all are busy the one started longest ago is cut off.
  static constexpr int kChannels = 32;

  // Opens the default audio device (SDL_AUDIODRIVER picks the driver). A failure is reported once on
  // standard error and leaves the backend silent.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const { return open_; }

  void playMusic(const std::string& name, const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  // SDL_mixer has no pitch shift: pitch is accepted and not applied (the game always asks for 1.0).
  void playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                  float gain) override;
  void setEffectsVolume(float volume) override;

  // ---- inspection, for tests
  // The decoded effect of that name, or null (never played, or it did not decode).
  const Mix_Chunk* cachedEffect(const std::string& name) const;
  std::size_t cachedEffectCount() const { return chunks_.size(); }
  // The channel the last playEffect started on, or -1.
  int lastChannel() const { return lastChannel_; }

 private:
  Mix_Chunk* chunk(const std::string& name, const std::string& path);
  Mix_Music* music(const std::string& name, const std::string& path);
  int freeOrOldestChannel();
  void applyChannelVolume(int channel);

  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by name; null: failed to decode
  std::unordered_map<std::string, Mix_Music*> tunes_;   // by name; kept after a stop
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::vector<float> gains_;               // per channel, the gain of the effect playing there
  std::vector<std::uint64_t> startedAt_;   // per channel, the play counter when its effect began
  std::uint64_t plays_ = 0;
  int lastChannel_ = -1;
};

}  // namespace engine::sdl
