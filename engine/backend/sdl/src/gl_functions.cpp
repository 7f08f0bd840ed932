// Looking up the GL entry points.
#include "engine/sdl/gl_functions.h"

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

// Looks up each GL function by name through SDL, which needs a current context. A missing required
// function ends the load with an error; the framebuffer functions are optional. The two queries
// below call GetString, so they need a successful load first.
bool GlFunctions::load(std::string* error) {
#define LUMARINE_GL_LOAD(type, name)                                \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    if (error) *error = "no gl" #name " in this GL context";        \
    return false;                                                   \
  }
  LUMARINE_GL_FUNCTIONS(LUMARINE_GL_LOAD)
#undef LUMARINE_GL_LOAD
  bool all = true;
#define LUMARINE_GL_LOAD_OPTIONAL(type, name)                       \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  all = all && name;
  LUMARINE_GL_FRAMEBUFFER_FUNCTIONS(LUMARINE_GL_LOAD_OPTIONAL)
#undef LUMARINE_GL_LOAD_OPTIONAL
  if (!all) {
// One missing name clears the whole group, so callers never find it half filled.
#define LUMARINE_GL_UNSET(type, name) name = nullptr;
    LUMARINE_GL_FRAMEBUFFER_FUNCTIONS(LUMARINE_GL_UNSET)
#undef LUMARINE_GL_UNSET
  }
  return true;
}

bool GlFunctions::es() const {
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  // Compares only the nine-character prefix, since version numbers follow it; a null string gives
  // false.
  return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

bool GlFunctions::cpuRasteriser() const {
  const auto* name = reinterpret_cast<const char*>(GetString(GL_RENDERER));
  // Searches anywhere in the name, because the driver adds details around it.
  return name && std::strstr(name, "llvmpipe");
}

}  // namespace engine::sdl
