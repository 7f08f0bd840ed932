// Drawing into memory and saving the picture.
#include "engine/sdl/surface_shot.h"

#include <cmath>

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
  if (!surface_ || surface_->w != w || surface_->h != h) {
    // The old renderer draws into the old surface, so it must be gone before that surface is
    // replaced.
    drawer_.reset();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SdlImages::kFormat));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
      // With the surface kept, the next call of this size would skip the rebuild and use a null
      // drawer_.
      surface_.reset();
      return nullptr;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), images_);
  }
  drawer_->render(list, textures);
  SDL_RenderPresent(renderer_.get());
  // Still owned here: the next draw overwrites it, or frees it if the size differs.
  return surface_.get();
}

bool SurfaceShot::writePng(const DrawList& list, const TextureCache& textures, const std::string& path,
                           std::string* error) {
  SDL_Surface* s = draw(list, textures, error);
  if (!s) return false;
  return savePng(s, path, error);
}

}  // namespace engine::sdl
