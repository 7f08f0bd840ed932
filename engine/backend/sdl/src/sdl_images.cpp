// Decoding with SDL2_image, once per file.
#include "engine/sdl/sdl_images.h"

#include <SDL_image.h>

namespace engine::sdl {

SDL_Surface* SdlImages::surface(const std::string& path) {
  auto it = surfaces_.find(path);
  if (it == surfaces_.end()) {
    SurfacePtr decoded(IMG_Load(path.c_str()));
    if (decoded && decoded->format->format != kFormat)
      decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), kFormat, 0));
    it = surfaces_.emplace(path, std::move(decoded)).first;
  }
  return it->second.get();
}

std::optional<Size> SdlImages::imageSize(const std::string& path) {
  const SDL_Surface* s = surface(path);
  if (!s || s->w <= 0 || s->h <= 0) return std::nullopt;
  return Size{static_cast<float>(s->w), static_cast<float>(s->h)};
}

}  // namespace engine::sdl
