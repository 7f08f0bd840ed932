// What the core hands the renderer each frame: textured quads in drawing order, and the fade.
#pragma once

#include <algorithm>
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

  // Exact, field by field: two frames with equal quads draw the same pixels.
  bool operator==(const Quad&) const = default;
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
  // Whether a quad with these corners shows on screen; NaN corners (a degenerate transform) do not.
  bool visible(const Vec2 (&c)[4]) const {
    const float x0 = std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x));
    const float x1 = std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x));
    const float y0 = std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
    const float y1 = std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y));
    return boxVisible(x0, x1, y0, y1);
  }
  // The same for a quad whose corners span [x0, x1] x [y0, y1].
  bool boxVisible(float x0, float x1, float y0, float y1) const {
    return x1 >= 0 && y1 >= 0 && x0 <= screen_.width && y0 <= screen_.height && (x1 > x0 || y1 > y0);
  }
  bool visible(const Quad& q) const { return visible(q.corners); }
  // Appends a quad already known to be visible, to be filled in place.
  Quad& append() { return quads_.emplace_back(); }
  // Appends a whole quad already known to be visible. The image path builds its quad in one
  // expression and hands it here: filling one in place wrote every default first, then each field
  // again.
  void appendVisible(const Quad& q) { quads_.push_back(q); }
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

struct Damage;

// Platform interface: draws a frame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const DrawList& list, const TextureCache& textures) = 0;
  // The same frame, told that it differs from the last one this renderer drew (of the same screen
  // size and texture cache, with no fade in either) only inside `changed` (see damageBetween): a
  // renderer that kept the last frame's pixels may draw that part alone. The default draws all.
  virtual void renderChanged(const DrawList& list, const TextureCache& textures, const Damage& changed) {
    (void)changed;
    render(list, textures);
  }
};

}  // namespace engine
