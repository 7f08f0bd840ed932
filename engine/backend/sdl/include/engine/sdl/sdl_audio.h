// Music and sound effects through SDL2_mixer. When no audio device opens, every call is accepted and
// nothing is heard: the game goes on in silence.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

struct MixerLibrary;

class SdlAudio final : public AudioBackend {
 public:
  // Effects that can sound at once; when all are busy the one started longest ago is cut off.
  static constexpr int kChannels = 32;
  // The device's rate and mixing buffer, in frames (the latency from a play call to the speaker).
  static constexpr int kRate = 44100;
  static constexpr int kBufferFrames = 512;

  // Opens the default audio device (SDL_AUDIODRIVER picks the driver). A failure is reported once on
  // standard error and leaves the backend silent. Opening can take a tenth of a second (longer when
  // the drivers probe for hardware that is not there), so `inBackground` opens it on a thread of its
  // own while the game starts: calls made meanwhile wait in order and are carried out by the first
  // call or poll() after the device is open. Only the opening runs on that thread. Of the effects
  // asked for meanwhile only the last kChannels wait: the older ones would be cut off at once.
  explicit SdlAudio(bool inBackground = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Carries out the waiting calls once the device has opened (the shell calls it every frame).
  void poll();
  // Waits for the opening to end, then carries out the waiting calls.
  void finishOpening();
  // Whether a device opened (waits for the opening).
  bool hasDevice() {
    finishOpening();
    return open_;
  }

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
  // Calls waiting for the device to open.
  std::size_t waitingCalls() const { return waiting_.size(); }

  // ---- measuring: called right after each effect is handed to the mixer (Mix_PlayChannel), with
  // the channel it got. Unset (the default), it costs one test per effect.
  using PlayObserver = void (*)(void* context, int channel);
  void setPlayObserver(PlayObserver observer, void* context) {
    observer_ = observer;
    observerContext_ = context;
  }

 private:
  void open();
  // True (keeping `call` for later) while the device is still opening.
  bool deferred(std::function<void()> call, bool effect = false);
  Mix_Chunk* chunk(const std::string& name, const std::string& path);
  Mix_Music* music(const std::string& name, const std::string& path);
  int freeOrOldestChannel();
  void applyChannelVolume(int channel);

  const MixerLibrary* mix_ = nullptr;  // set with open_
  bool open_ = false;                  // written by the opening thread before it ends, read after the join
  std::thread opener_;
  std::atomic<bool> opened_{false};
  struct Waiting {
    std::function<void()> call;
    bool effect;
  };
  std::vector<Waiting> waiting_;
  std::size_t waitingEffects_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by name; null: failed to decode
  std::unordered_map<std::string, Mix_Music*> tunes_;   // by name; kept after a stop
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::vector<float> gains_;              // per channel, the gain of the effect playing there
  std::vector<std::uint64_t> startedAt_;  // per channel, the play counter when its effect began
  std::uint64_t plays_ = 0;
  int lastChannel_ = -1;
  PlayObserver observer_ = nullptr;
  void* observerContext_ = nullptr;
};

}  // namespace engine::sdl
