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

#include "engine/damage.h"
#include "engine/draw_list.h"
#include "engine/sdl/gl_frame_texture.h"
#include "engine/sdl/gl_functions.h"
#include "engine/sdl/gl_preserved_swap.h"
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
  // The same pixels, drawing only the part that changed where that is worth it: a change of a third
  // of the picture or less is drawn over the frame kept from the last one, cut to the change. Where
  // the frame is kept (see keepFramesIn): in the back buffer, which the swap keeps; in a texture
  // (GlFrameTexture), copied to the drawable whole after each frame; nowhere, drawn whole. A frame
  // of another output size or letterbox, or with nothing kept yet, is drawn whole; so is a larger
  // change, and in a texture that keeps nothing: a screen that changes all over pays no copy.
  void renderChanged(const DrawList& list, const TextureCache& textures, const Damage& changed) override;

  // Where frames are kept. Chosen when the renderer is made: on Mesa's CPU rasteriser the back
  // buffer, where EGL keeps its pixels across swaps when asked (GlPreservedSwap); else a texture
  // where the context can draw into one; else nowhere.
  enum class Keep : std::uint8_t { Nowhere, Texture, BackBuffer };
  Keep framesKeptIn() const { return keep_; }
  // Another choice (marks and tests compare them); false, nothing changed, where the context
  // cannot keep them there. The next frame is drawn whole.
  bool keepFramesIn(Keep keep);

  // How the last frame was drawn: whole and not kept (into the drawable), whole and kept, or only
  // its changed part, over the kept frame.
  enum class Part : std::uint8_t { Whole, WholeKept, Changed };
  Part lastPart() const { return lastPart_; }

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
  // Whether quads of colour and opacity 255 are drawn by the program that leaves the colour out
  // (see GlQuadBatcher::quad; on by default). Marks and tests compare the two.
  void setUntintedProgram(bool on) { batcher_->setUntintedProgram(on); }
  // Whether the renderer's context fills its frames on the CPU (see GlFunctions::cpuRasteriser).
  bool cpuRasteriser() const { return gl_.cpuRasteriser(); }

  // Makes the texture of `path` now, from the pixels SdlImages holds of it from a decode ahead (see
  // SdlImages::aheadSurface), so that the frame that first draws it finds it made; the bytes it
  // took up (0: nothing to make, or made already). Between frames, with the context current.
  std::size_t uploadAhead(const std::string& path);
  std::size_t aheadCount() const { return ahead_.size(); }

  // glDrawElements calls of the last frame (one per run of quads sharing texture and blend), its
  // copy from the kept frame not counted.
  std::size_t lastBatchCount() const { return lastDrawCalls_; }
  // Times the last frame was handed to the driver before its end (see setFlushEvery).
  std::size_t lastFlushCount() const { return lastFlushes_; }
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
  // `changed` null: the whole frame.
  void draw(const DrawList& list, const TextureCache& textures, const Damage* changed);
  // The output pixels to draw again for a change, or none when the whole frame is to be drawn.
  std::optional<GlQuadBatcher::Scissor> partOf(const Damage& changed,
                                               const GlQuadBatcher::Scissor& area) const;
  // The scene box round a rectangle of output pixels.
  Damage sceneBoxOf(const GlQuadBatcher::Scissor& part) const;
  // Hands the batcher the list's quads, or those that touch `within` (scene pixels) when given.
  void addQuads(const DrawList& list, const TextureCache& textures, const Damage* within);
  void addFade(const DrawList& list);
  // Ends the batch, keeping its counts for lastBatchCount() and lastFlushCount().
  void endFrame();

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
  std::unique_ptr<GlFrameTexture> frame_;
  GlPreservedSwap preserved_;
  Keep keep_ = Keep::Nowhere;
  // Whether the frame drawn last is kept (see keep_), drawn at keptW_ x keptH_ with letterbox_.
  bool kept_ = false;
  int keptW_ = 0, keptH_ = 0;
  Part lastPart_ = Part::Whole;
  std::size_t lastDrawCalls_ = 0, lastFlushes_ = 0;
};

}  // namespace engine::sdl
