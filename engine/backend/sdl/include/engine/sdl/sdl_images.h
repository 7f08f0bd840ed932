// Images decoded (see png_file.h), cached by path: the engine learns sizes from here, and renderers
// make their textures from the same decoded pixels.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/sdl/sdl_handles.h"
#include "engine/texture.h"

namespace engine::sdl {

class ImagePrefetch;

class SdlImages final : public ImageSource {
 public:
  // The pixel format every decoded image is converted to (what the software renderer blits fastest).
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

  // Decodes the file on first use. A file that does not decode gives nothing (the engine then shows a
  // placeholder and reports it missing); the failure is remembered, not retried.
  std::optional<Size> imageSize(const std::string& path) override;
  // The decoded pixels, owned by this cache and valid for its life; null when the file does not decode.
  SDL_Surface* surface(const std::string& path);
  std::size_t decodedCount() const { return surfaces_.size(); }
  // From now on a picture `prefetch` was asked to decode is taken from it (waiting for it if need
  // be) instead of being decoded here. Not owned; it must outlive this cache, or be unset first.
  void usePrefetch(ImagePrefetch* prefetch) { prefetch_ = prefetch; }

 private:
  std::unordered_map<std::string, SurfacePtr> surfaces_;
  ImagePrefetch* prefetch_ = nullptr;
};

}  // namespace engine::sdl
