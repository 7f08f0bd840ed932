// Draws the engine's frames with OpenGL ES 2 calls, on the desktop GL context the game asks for or on
// an ES 2 context (Android's): the draw list's quads go through a GlQuadBatcher, letterboxed
// into the window's drawable, the fade drawn over the picture. Looks the same as SdlRenderer: the same
// blend factors, the same sampling choice, the same black bars.
//
// Rules: the window's GL context (ES 2, or a desktop GL that runs ES 2 shaders) must be current on
// this thread for the renderer's whole life; it owns GL textures of that context and must be
// destroyed before the context is.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sdl/gl_functions.h"
#include "engine/sdl/gl_quad_batcher.h"
#include "engine/sdl/letterbox.h"

namespace engine::sdl {

class SdlImages;

class GlRenderer final : public Renderer {
 public:
  // Null, with `error` set, when the current context cannot run the renderer (missing entry points,
  // shaders refused): the caller then falls back to SdlRenderer. Neither `window` nor `images` is
  // owned; both must outlive the renderer.
  static std::unique_ptr<GlRenderer> create(SDL_Window* window, SdlImages& images, std::string* error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Clears the drawable, draws the list letterboxed into it and the fade over the picture. Does not
  // swap: the window does that.
  void render(const DrawList& list, const TextureCache& textures) override;

  // As SdlRenderer's: linear until set; applies to every texture, made or not.
  void setScaleMode(SDL_ScaleMode mode);
  void chooseScaleModeBySize(Size pictureSize);
  SDL_ScaleMode scaleMode() const { return scaleMode_; }

  // From the next frame on, hands a frame to the driver (glFlush) after each draw call that takes it
  // `quads` or more past the last hand-over, when more of it follows; 0, the default, hands every
  // frame over whole. Worth it on a CPU rasteriser only (see GlQuadBatcher::setFlushEvery): the
  // renderer's owner decides, asking cpuRasteriser().
  void setFlushEvery(std::size_t quads) { batcher_->setFlushEvery(quads); }
  std::size_t flushEvery() const { return batcher_->flushEvery(); }
  // Whether the renderer's context fills its frames on the CPU (see GlFunctions::cpuRasteriser).
  bool cpuRasteriser() const { return gl_.cpuRasteriser(); }

  // Makes the texture of `path` now, from the pixels SdlImages holds of it from a decode ahead (see
  // SdlImages::aheadSurface), so that the frame that first draws it finds it made; the bytes it
  // took up (0: nothing to make, or made already). Between frames, with the context current.
  std::size_t uploadAhead(const std::string& path);
  std::size_t aheadCount() const { return ahead_.size(); }

  // glDrawElements calls of the last frame (one per run of quads sharing texture and blend).
  std::size_t lastBatchCount() const { return batcher_->lastDrawCalls(); }
  // Times the last frame was handed to the driver before its end (see setFlushEvery).
  std::size_t lastFlushCount() const { return batcher_->lastFlushes(); }
  const Letterbox& lastLetterbox() const { return letterbox_; }
  // What the driver calls itself ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
  std::string glRendererName() const;

 private:
  struct Picture {
    unsigned texture = 0;  // GL name; 0 until made (or when it could not be)
    bool made = false;     // whether making it was attempted
    bool opaque = false;   // every texel's alpha is 255
    bool clear = false;    // every texel's alpha is 0: drawing it changes no pixel
    // The part of the picture that can show (texture coordinates, v = 0 the top row): its texels
    // of alpha above 0 and one texel round them, for linear sampling's reach. A quad is drawn cut
    // to it: the pixels left out would blend texels of alpha 0, which change nothing, and pictures
    // with wide transparent margins (the game's full-screen character layers) cost a fraction of
    // the fill.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool trimmed = false;
  };
  GlRenderer(SDL_Window* window, SdlImages& images) : window_(window), images_(images) {}
  bool build(std::string* error);
  const Picture& pictureFor(const Texture& tex);
  Picture makePicture(SDL_Surface* s);  // s may be null: no texture
  // `format` is GL_RGBA or GL_BGRA_EXT, 8 bits a channel, rows packed.
  unsigned upload(int w, int h, const void* pixels, unsigned format, bool nearest);
  void forgetPictures();
  void forgetAhead();
  static void measure(Picture& p, const std::uint8_t* pixels, int w, int h);
  void applyFilter(unsigned texture, bool nearest);

  SDL_Window* window_;
  SdlImages& images_;
  GlFunctions gl_;
  std::unique_ptr<GlQuadBatcher> batcher_;
  const TextureCache* cache_ = nullptr;  // the cache the pictures below belong to
  std::uint64_t generation_ = 0;         // and its generation() when they were made
  std::vector<Picture> pictures_;        // by TextureId
  // Made ahead of their first frame, by path until the texture cache gives them an id.
  std::unordered_map<std::string, Picture> ahead_;
  std::uint64_t releasesSeen_ = 0;  // SdlImages::releases() when the copies were last checked
  Picture checker_;                 // a missing picture's stand-in
  unsigned white_ = 0;              // one white texel: the fade's layer
  bool bgra_ = false;               // the driver takes B, G, R, A bytes as they are
  unsigned bgraInternal_ = 0;       // the texture format it keeps them in
  Letterbox letterbox_;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  std::optional<Size> exactSize_;  // set by chooseScaleModeBySize
};

}  // namespace engine::sdl
