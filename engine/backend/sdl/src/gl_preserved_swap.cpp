// Asking EGL to keep the back buffer.
#include "engine/sdl/gl_preserved_swap.h"

#include <SDL.h>

namespace engine::sdl {

namespace {
constexpr int kDraw = 0x3059;             // EGL_DRAW
constexpr int kSwapBehavior = 0x3093;     // EGL_SWAP_BEHAVIOR
constexpr int kBufferPreserved = 0x3094;  // EGL_BUFFER_PRESERVED
}  // namespace

bool GlPreservedSwap::load() {
  loaded_ = true;
  display_ = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
  surface_ = reinterpret_cast<void* (*)(int)>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
  attrib_ = reinterpret_cast<unsigned (*)(void*, void*, int, int)>(SDL_GL_GetProcAddress("eglSurfaceAttrib"));
  query_ = reinterpret_cast<unsigned (*)(void*, void*, int, int*)>(SDL_GL_GetProcAddress("eglQuerySurface"));
  return display_ && surface_ && attrib_ && query_;
}

bool GlPreservedSwap::holds() {
  if (!loaded_) found_ = load();
  if (!found_) return false;
  // No EGL display or surface is current where the context is GLX's.
  void* display = display_();
  void* surface = display ? surface_(kDraw) : nullptr;
  if (!surface) return false;
  auto preserved = [&] {
    int behaviour = 0;
    return query_(display, surface, kSwapBehavior, &behaviour) != 0 && behaviour == kBufferPreserved;
  };
  if (preserved()) return true;
  // A config without EGL_SWAP_BEHAVIOR_PRESERVED_BIT refuses; the query says what holds either way.
  attrib_(display, surface, kSwapBehavior, kBufferPreserved);
  return preserved();
}

}  // namespace engine::sdl
