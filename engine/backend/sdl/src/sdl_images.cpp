// Decoding, once per file.
#include "engine/sdl/sdl_images.h"

#include "engine/sdl/image_prefetch.h"
#include "engine/sdl/png_file.h"

namespace engine::sdl {

// Decodes a path on its first request and keeps the surface in the map, so callers only borrow the
// pointer.
SDL_Surface* SdlImages::surface(const std::string& path) {
  auto it = surfaces_.find(path);
  if (it == surfaces_.end()) {
    // A prefetched null is taken as the answer and cached too, without another try through
    // loadPng.
    std::optional<SurfacePtr> ahead = prefetch_ ? prefetch_->take(path) : std::nullopt;
    it = surfaces_.emplace(path, ahead ? std::move(*ahead) : loadPng(path)).first;
  }
  return it->second.get();
}

std::optional<Size> SdlImages::imageSize(const std::string& path) {
  const SDL_Surface* s = surface(path);
  if (!s || s->w <= 0 || s->h <= 0) return std::nullopt;
  return Size{static_cast<float>(s->w), static_cast<float>(s->h)};
}

}  // namespace engine::sdl
