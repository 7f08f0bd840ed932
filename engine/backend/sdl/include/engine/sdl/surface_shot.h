// Screenshots without a display: the software renderer draws a frame into an SDL_Surface in memory,
// which is written as a PNG. Needs no video subsystem, so it works headless and under LeakSanitizer.
#pragma once

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class SdlImages;
class SdlRenderer;

class SurfaceShot {
 public:
  // `images` is not owned and must outlive this object.
  explicit SurfaceShot(SdlImages& images);
  ~SurfaceShot();
  SurfaceShot(const SurfaceShot&) = delete;
  SurfaceShot& operator=(const SurfaceShot&) = delete;

  // Draws the list at its screen size. The surface lives until the next call (or this object).
  // Null, with `error` set, when the surface or renderer cannot be made or the memory to draw a
  // frame of that size is not there.
  SDL_Surface* draw(const DrawList& list, const TextureCache& textures, std::string* error);
  // Draws the list and writes it as a PNG of exactly the screen size.
  bool writePng(const DrawList& list, const TextureCache& textures, const std::string& path,
                std::string* error);
  // A draw failed for want of memory (not for a path or a size).
  bool outOfMemory() const { return outOfMemory_; }

 private:
  SdlImages& images_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
  bool outOfMemory_ = false;
};

}  // namespace engine::sdl
