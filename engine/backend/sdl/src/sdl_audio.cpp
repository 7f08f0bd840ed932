// SDL2_mixer: decoded effects and tunes cached by name, 32 effect channels, volumes.
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/sdl/mixer_library.h"

namespace engine::sdl {

namespace {
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
Uint8 panLevel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

SdlAudio::SdlAudio(bool inBackground) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads, and opening Web Audio costs next to nothing.
  inBackground = false;
#endif
  if (inBackground)
    opener_ = std::thread([this] {
      open();
      SDL_TLSCleanup();  // SDL's per-thread error buffer would outlive the thread otherwise
      opened_ = true;
    });
  else
    open();
}

void SdlAudio::open() {
  std::string error;
  mix_ = MixerLibrary::get(&error);
  if (!mix_) {
    std::fprintf(stderr, "audio: no audio (%s); going on in silence\n", error.c_str());
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: no audio (%s); going on in silence\n", SDL_GetError());
    return;
  }
  mix_->Init(MIX_INIT_MP3);
  // 512 frames at 44.1 kHz: a pad's hit reaches the speaker within about 12 ms of the mixer call.
  // SDL_mixer lets the driver change the rate and channels but not the buffer, so this is the size
  // obtained (SDL converts if the device wants another).
  if (mix_->OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    std::fprintf(stderr, "audio: no audio device (%s); going on in silence\n", Mix_GetError());
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix_->AllocateChannels(kChannels);
  gains_.assign(kChannels, 1.0f);
  startedAt_.assign(kChannels, 0);
}

void SdlAudio::finishOpening() {
  if (opener_.joinable()) opener_.join();
  // A waiting call may not add another, but take the list first all the same.
  std::vector<Waiting> calls;
  calls.swap(waiting_);
  waitingEffects_ = 0;
  for (auto& w : calls) w.call();
}

void SdlAudio::poll() {
  if (opener_.joinable() && opened_) finishOpening();
}

bool SdlAudio::deferred(std::function<void()> call, bool effect) {
  poll();
  if (!opener_.joinable()) return false;
  // A storm of effects while the device opens keeps the queue at kChannels effects (plus the few
  // music and volume calls, in order): the oldest waiting effect goes, as it would be cut off anyway.
  if (effect && waitingEffects_ == static_cast<std::size_t>(kChannels)) {
    waiting_.erase(std::find_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.effect; }));
    --waitingEffects_;
  }
  waiting_.push_back({std::move(call), effect});
  waitingEffects_ += effect;
  return true;
}

SdlAudio::~SdlAudio() {
  if (opener_.joinable()) opener_.join();
  if (!open_) return;
  // Nothing may be playing when its data is freed.
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (auto& [name, c] : chunks_) mix_->FreeChunk(c);
  for (auto& [name, m] : tunes_) mix_->FreeMusic(m);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// The decoded data of `name` from `cache`, decoding `path` with `load` the first time; a failure is
// reported once and remembered as null.
template <class T, class Load>
T* cached(std::unordered_map<std::string, T*>& cache, const std::string& name, const std::string& path,
          Load load) {
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  T* data = load(path.c_str());
  if (!data) std::fprintf(stderr, "audio: cannot decode %s: %s\n", path.c_str(), Mix_GetError());
  cache.emplace(name, data);
  return data;
}
}  // namespace

Mix_Chunk* SdlAudio::chunk(const std::string& name, const std::string& path) {
  return cached(chunks_, name, path,
                [this](const char* p) { return mix_->LoadWAV_RW(SDL_RWFromFile(p, "rb"), 1); });
}

Mix_Music* SdlAudio::music(const std::string& name, const std::string& path) {
  return cached(tunes_, name, path, mix_->LoadMUS);
}

const Mix_Chunk* SdlAudio::cachedEffect(const std::string& name) const {
  auto it = chunks_.find(name);
  return it == chunks_.end() ? nullptr : it->second;
}

void SdlAudio::playMusic(const std::string& name, const std::string& path, bool loop) {
  if (deferred([=, this] { playMusic(name, path, loop); }) || !open_) return;
  Mix_Music* m = music(name, path);
  if (!m) return;
  mix_->VolumeMusic(mixVolume(musicVolume_));
  mix_->PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
  if (!deferred([this] { stopMusic(); }) && open_) mix_->HaltMusic();
}
void SdlAudio::pauseMusic() {
  if (!deferred([this] { pauseMusic(); }) && open_) mix_->PauseMusic();
}
void SdlAudio::resumeMusic() {
  if (!deferred([this] { resumeMusic(); }) && open_) mix_->ResumeMusic();
}

void SdlAudio::setMusicVolume(float volume) {
  if (deferred([=, this] { setMusicVolume(volume); })) return;
  musicVolume_ = volume;
  if (open_) mix_->VolumeMusic(mixVolume(volume));
}

int SdlAudio::freeOrOldestChannel() {
  int oldest = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!mix_->Playing(ch)) return ch;
    if (oldest < 0 || startedAt_[ch] < startedAt_[oldest]) oldest = ch;
  }
  mix_->HaltChannel(oldest);
  return oldest;
}

void SdlAudio::applyChannelVolume(int channel) {
  mix_->Volume(channel, mixVolume(effectsVolume_ * gains_[channel]));
}

void SdlAudio::playEffect(const std::string& name, const std::string& path, bool loop, float /*pitch*/,
                          float pan, float gain) {
  if (deferred([=, this] { playEffect(name, path, loop, 1, pan, gain); }, /*effect=*/true) || !open_) return;
  Mix_Chunk* c = chunk(name, path);
  if (!c) return;
  const int ch = freeOrOldestChannel();
  gains_[ch] = std::max(gain, 0.0f);
  startedAt_[ch] = ++plays_;
  applyChannelVolume(ch);
  const float p = std::clamp(pan, -1.0f, 1.0f);
  mix_->SetPanning(ch, panLevel(1 - p), panLevel(1 + p));
  lastChannel_ = mix_->PlayChannelTimed(ch, c, loop ? -1 : 0, -1);
  if (observer_) observer_(observerContext_, lastChannel_);
}

void SdlAudio::setEffectsVolume(float volume) {
  if (deferred([=, this] { setEffectsVolume(volume); })) return;
  effectsVolume_ = volume;
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) applyChannelVolume(ch);
}

}  // namespace engine::sdl
