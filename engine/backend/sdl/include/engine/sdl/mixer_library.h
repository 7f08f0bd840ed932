// SDL2_mixer's functions as the audio backend uses them, reached through a table. On the desktop the
// library is loaded when the audio device opens (on the opener's thread, while the game starts)
// rather than by the program loader: with its codec libraries (FluidSynth with JACK and GLib,
// ModPlug, FLAC, Vorbis, Opus: about twenty shared objects) it made every start longer, and
// lengthened every symbol lookup of the libraries loaded after it (Mesa's LLVM among them). The
// browser and Android builds link it statically and fill the table directly.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

struct MixerLibrary {
  int (*Init)(int flags);
  void (*Quit)();
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
  void (*CloseAudio)();
  int (*AllocateChannels)(int numchans);
  int (*HaltChannel)(int channel);
  int (*HaltMusic)();
  void (*FreeChunk)(Mix_Chunk* chunk);
  void (*FreeMusic)(Mix_Music* music);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc);
  Mix_Music* (*LoadMUS)(const char* file);
  int (*VolumeMusic)(int volume);
  int (*PlayMusic)(Mix_Music* music, int loops);
  void (*PauseMusic)();
  void (*ResumeMusic)();
  int (*Playing)(int channel);
  int (*Volume)(int channel, int volume);
  int (*SetPanning)(int channel, Uint8 left, Uint8 right);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);

  // The library, loaded on the first call (from any thread; later calls wait for it) and kept for
  // the life of the process; null, with `error` saying why, when it cannot be loaded.
  static const MixerLibrary* get(std::string* error);
};

}  // namespace engine::sdl
