// Drawing into memory and saving the picture.
#include "engine/sdl/surface_shot.h"

#include <cmath>
#include <cstdlib>

#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_images.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {

// Draws a list in software into a surface of the list's screen size, and can save the result as a
// PNG. Surface, renderer and drawer are kept between calls and rebuilt together when the size
// changes.
SurfaceShot::SurfaceShot(SdlImages& images) : images_(images) {}

// The renderer's textures go before the renderer, and the renderer before its surface.
SurfaceShot::~SurfaceShot() {
  drawer_.reset();
  renderer_.reset();
}

SDL_Surface* SurfaceShot::draw(const DrawList& list, const TextureCache& textures, std::string* error) {
  const int w = static_cast<int>(std::lround(list.screen().width));
  const int h = static_cast<int>(std::lround(list.screen().height));
  if (w <= 0 || h <= 0) {
    if (error) *error = "the frame has no size";
    return nullptr;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  auto noMemory = [&] {
    outOfMemory_ = true;
    if (error)
      *error = "out of memory for a " + std::to_string(w) + "x" + std::to_string(h) + " frame (" +
               std::to_string(frameBytes >> 20) + " MB)";
    return nullptr;
  };
  if (!surface_ || surface_->w != w || surface_->h != h) {
    drawer_.reset();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SdlImages::kFormat));
    if (!surface_) return noMemory();
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
      surface_.reset();
      return nullptr;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), images_);
  }
  // While it draws, SDL's software renderer takes scratch as large as a triangle's bounds (up to the
  // whole frame) and uses it unchecked: the room must be there before it starts.
  if (void* room = std::malloc(frameBytes))
    std::free(room);
  else
    return noMemory();
  drawer_->render(list, textures);
  SDL_RenderPresent(renderer_.get());
  return surface_.get();
}

bool SurfaceShot::writePng(const DrawList& list, const TextureCache& textures, const std::string& path,
                           std::string* error) {
  SDL_Surface* s = draw(list, textures, error);
  if (!s) return false;
  return savePng(s, path, error);
}

}  // namespace engine::sdl
