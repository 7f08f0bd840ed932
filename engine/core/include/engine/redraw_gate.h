// Redraw on change: passes a frame on to the renderer only when it differs from the last frame
// passed on, so that a screen at rest costs no fill and no present. The picture on the window is
// what the renderer drew last; anything that spoils it without changing the draw list (an expose,
// a resize, a restore, textures lost or re-made) must call spoil(), or the window goes on showing
// what it lost.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

class RedrawGate final : public Renderer {
 public:
  // `inner` is not owned and must outlive the gate.
  explicit RedrawGate(Renderer& inner) : inner_(inner) {}

  // Draws through the inner renderer when the frame differs from the last one drawn (quads, fade,
  // Draws through the inner renderer when the frame differs from the last one drawn (quads, fade,
  // screen size, texture cache and its files) or the picture was spoiled; else does nothing. A frame
  // that differs in its quads alone goes with the part of the screen they change
  // (Renderer::renderChanged).
  void render(const DrawList& list, const TextureCache& textures) override;
  // The next frame is drawn whatever it shows.
  void spoil() { spoiled_ = true; }
  // Whether a frame was drawn since the last call: the caller presents it. A frame not drawn must
  // not be presented (the back buffer holds nothing worth showing after a swap).
  bool takeDrawn() {
    const bool d = drawn_;
    drawn_ = false;
    return d;
  }
  // Frames passed on and frames held back since the gate was made.
  std::uint64_t framesDrawn() const { return drawnCount_; }
  std::uint64_t framesSkipped() const { return skippedCount_; }

 private:
  // Whether the frame is drawn over the last one drawn: same screen size and texture cache, not
  // spoiled since.
  bool sameSetting(const DrawList& list, const TextureCache& textures) const;

  Renderer& inner_;
  // The last frame drawn. Copied, not hashed: a collision would leave a changed screen undrawn.
  std::vector<Quad> quads_;  // capacity kept from frame to frame: no allocation on a steady screen
  Size screen_;
  std::uint8_t fade_ = 0;
  const TextureCache* textures_ = nullptr;
  std::uint64_t generation_ = 0;  // textures_->generation() then: its files may change under it
  bool spoiled_ = true;           // nothing drawn yet
  bool drawn_ = false;
  std::uint64_t drawnCount_ = 0, skippedCount_ = 0;
};

}  // namespace engine
