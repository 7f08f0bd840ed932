// What the core hands the renderer each frame: textured quads in drawing order, and the fade.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

enum class Blend : std::uint8_t { Alpha, Additive };

struct Quad {
  TextureId texture = 0;
  // Corners in scene pixels (y up): bottom-left, bottom-right, top-right, top-left of the image.
  Vec2 corners[4];
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  Blend blend = Blend::Alpha;
};

class DrawList {
 public:
  void clear() {
    quads_.clear();
    fade_ = 0;
  }
  // Adds the quad unless it lies wholly outside the screen (parked nodes cost no draw) or has
  // collapsed to nothing (scale 0). Inline: it runs once per sprite per frame.
  void add(const Quad& q) {
    if (visible(q)) quads_.push_back(q);
  }
  // Appends a quad to fill in place; commitLast() keeps it only if it is visible. Saves a copy per sprite.
  Quad& next() { return quads_.emplace_back(); }
  void commitLast() {
    if (!visible(quads_.back())) quads_.pop_back();
  }
  bool visible(const Quad& q) const;
  void setScreen(Size s) { screen_ = s; }
  Size screen() const { return screen_; }
  // Opacity 0..255 of the black layer a fade draws over everything.
  void setFade(std::uint8_t a) { fade_ = a; }
  std::uint8_t fade() const { return fade_; }
  const std::vector<Quad>& quads() const { return quads_; }

 private:
  std::vector<Quad> quads_;  // capacity is kept from frame to frame
  Size screen_;
  std::uint8_t fade_ = 0;
};

// Platform interface: draws a frame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const DrawList& list, const TextureCache& textures) = 0;
};

}  // namespace engine
