// Decoding with SDL2_image, once per file.
#include "engine/sdl/sdl_images.h"

#include <SDL_image.h>

#include <fstream>
#include <string_view>

#include "engine/png_header.h"

namespace engine::sdl {

namespace {
// Whether the file is a PNG whose header asks for a picture that may be decoded (see PngHeader).
bool decodablePng(const std::string& path) {
  char h[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(h, sizeof h)) return false;
  const auto header = readPngHeader(std::string_view(h, sizeof h));
  return header && header->decodable();
}
}  // namespace

SDL_Surface* SdlImages::surface(const std::string& path) {
  auto it = surfaces_.find(path);
  if (it == surfaces_.end()) {
    // Pictures are PNG files: anything else (a picture of another kind, whose header is not
    // checked, included) is not decoded.
    SurfacePtr decoded(decodablePng(path) ? IMG_Load(path.c_str()) : nullptr);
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
