// Loading SDL2_mixer's functions.
#include "engine/sdl/mixer_library.h"

#include <cstddef>
#include <optional>

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
#define LUMARINE_MIXER_LINKED 1
#else
#include <dlfcn.h>
#endif

namespace engine::sdl {

namespace {

#if defined(LUMARINE_MIXER_LINKED)

std::optional<MixerLibrary> load(std::string* /*error*/) {
  return MixerLibrary{
      Mix_Init,        Mix_Quit,        Mix_OpenAudio,  Mix_CloseAudio,      Mix_AllocateChannels,
      Mix_HaltChannel, Mix_HaltMusic,   Mix_FreeChunk,  Mix_FreeMusic,       Mix_LoadWAV_RW,
      Mix_LoadMUS,     Mix_VolumeMusic, Mix_PlayMusic,  Mix_PauseMusic,      Mix_ResumeMusic,
      Mix_Playing,     Mix_Volume,      Mix_SetPanning, Mix_PlayChannelTimed};
}

#else

// SDL2_mixer 2.x keeps this name for its whole ABI.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// Where each function goes, by its exported name. POSIX lets dlsym's result be stored through a
// void* view of a function pointer.
template <class F>
std::pair<const char*, void**> slot(const char* name, F& f) {
  return {name, reinterpret_cast<void**>(&f)};
}

std::optional<MixerLibrary> load(std::string* error) {
  // Local: its symbols stay out of the process's global lookup scope. Now: every function is bound
  // here, on the loading thread, not at its first call on the game thread.
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    if (error) *error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown error");
    return std::nullopt;
  }
  MixerLibrary m{};
  const std::pair<const char*, void**> slots[] = {
      slot("Mix_Init", m.Init),
      slot("Mix_Quit", m.Quit),
      slot("Mix_OpenAudio", m.OpenAudio),
      slot("Mix_CloseAudio", m.CloseAudio),
      slot("Mix_AllocateChannels", m.AllocateChannels),
      slot("Mix_HaltChannel", m.HaltChannel),
      slot("Mix_HaltMusic", m.HaltMusic),
      slot("Mix_FreeChunk", m.FreeChunk),
      slot("Mix_FreeMusic", m.FreeMusic),
      slot("Mix_LoadWAV_RW", m.LoadWAV_RW),
      slot("Mix_LoadMUS", m.LoadMUS),
      slot("Mix_VolumeMusic", m.VolumeMusic),
      slot("Mix_PlayMusic", m.PlayMusic),
      slot("Mix_PauseMusic", m.PauseMusic),
      slot("Mix_ResumeMusic", m.ResumeMusic),
      slot("Mix_Playing", m.Playing),
      slot("Mix_Volume", m.Volume),
      slot("Mix_SetPanning", m.SetPanning),
      slot("Mix_PlayChannelTimed", m.PlayChannelTimed),
  };
  for (const auto& [name, target] : slots) {
    *target = dlsym(lib, name);
    if (!*target) {
      if (error) *error = std::string(kLibrary) + " has no " + name;
      // Never closed: a half-loaded library is as harmless kept as any other.
      return std::nullopt;
    }
  }
  return m;
}

#endif

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string* error) {
  static std::string failure;
  static const std::optional<MixerLibrary> library = load(&failure);
  if (!library && error) *error = failure;
  return library ? &*library : nullptr;
}

}  // namespace engine::sdl
