// Draws the engine's frames through an SDL_Renderer (hardware or software): quads are batched into
// as few SDL_RenderGeometry calls as texture and blend changes allow, in drawing order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/quad_clipper.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class SdlImages;

class SdlRenderer final : public Renderer {
 public:
  // Neither `renderer` nor `images` is owned; both must outlive this object.
  SdlRenderer(SDL_Renderer* renderer, SdlImages& images);

  // Clears the output, draws the list letterboxed into it and the fade over the picture. Does not
  // present: the window does that, and a shot reads the pixels instead.
  void render(const DrawList& list, const TextureCache& textures) override;

  // How pictures are sampled when scaled (linear until set); applies to every texture, made or not.
  void setScaleMode(SDL_ScaleMode mode);
  // From now on the sampling follows the frame: nearest where it is shown pixel for pixel at
  // `pictureSize`, the size the pictures are drawn for (they then land texel on pixel: crisp, and
  // cheapest to fill), linear at every other size, where they are scaled and nearest would drop or
  // double rows of them.
  void chooseScaleModeBySize(Size pictureSize);
  SDL_ScaleMode scaleMode() const { return scaleMode_; }

  // SDL_RenderGeometry calls of the last frame (one per run of quads sharing texture and blend).
  std::size_t lastBatchCount() const { return batches_; }
  const Letterbox& lastLetterbox() const { return letterbox_; }

 private:
  SDL_Texture* textureFor(const Texture& tex);
  SDL_Texture* placeholder();
  void appendQuad(const Quad& q, SDL_Point textureSize);
  void flush(SDL_Texture* texture, Blend blend);

  SDL_Renderer* renderer_;
  SdlImages& images_;
  const TextureCache* cache_ = nullptr;  // the cache the textures below belong to
  std::uint64_t generation_ = 0;         // and its generation() when they were made
  std::vector<TexturePtr> textures_;     // by TextureId; null until first drawn
  std::vector<bool> made_;               // whether textures_[id] was attempted
  std::vector<SDL_Point> sizes_;         // by TextureId: the pixels of what is drawn for it
  std::uint64_t releasesSeen_ = 0;       // SdlImages::releases() when the copies were last checked
  SDL_Point checkerSize_{1, 1};
  TexturePtr checker_;
  std::vector<SDL_Vertex> vertices_;  // scratch, capacity kept from frame to frame
  std::vector<int> indices_;
  Letterbox letterbox_;
  ClipRect clip_{};
  QuadClipper clipper_;
  std::size_t batches_ = 0;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
  std::optional<Size> exactSize_;  // set by chooseScaleModeBySize
};

}  // namespace engine::sdl
