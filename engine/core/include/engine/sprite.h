// A node that shows one image, centred on its position.
#pragma once

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

// Final: the frame's draw walk draws a sprite's picture itself (see Node::setImage), so a subclass
// overriding draw() would not be called.
class Sprite final : public Node {
 public:
  // A missing file gives a visible placeholder (and one "missing" line), never null.
  static std::unique_ptr<Sprite> create(const std::string& file);
  explicit Sprite(const Texture* texture);

  // Swaps the picture; position, scale, visibility and z-order stay. The content size follows the
  // new image.
  void setTexture(const std::string& file);
  const Texture* texture() const { return image(); }

  void draw(DrawList& out, const Affine& world, std::uint8_t opacity) const override;
  std::string_view typeName() const override { return "Sprite"; }
  std::optional<std::string> imageName() const override { return image()->name; }
};

// The cached texture of an image file in `director`'s cache (a placeholder when missing), for nodes
// that show images: their factories pass the current director, a node changing its picture its own.
const Texture* imageTexture(Director* director, const std::string& file);

// Appends the alpha-blended quad of `tex` at `corners` (BL, BR, TR, TL), unless it is wholly off
// screen.
inline void appendImageQuad(DrawList& out, const Texture& tex, const Vec2 (&corners)[4], Color3B color,
                            std::uint8_t opacity) {
  if (!out.visible(corners)) return;
  out.appendVisible({tex.id,
                     {corners[0], corners[1], corners[2], corners[3]},
                     color.r,
                     color.g,
                     color.b,
                     opacity,
                     Blend::Alpha});
}

// Emits one quad of `tex` covering the local box centred on the origin (shared by image nodes), unless
// it is wholly off screen. Inline: the draw walk runs it once per sprite per frame.
inline void drawImage(DrawList& out, const Texture& tex, const Affine& world, Color3B color,
                      std::uint8_t opacity) {
  if (opacity == 0) return;
  const float w = tex.size.width / 2, h = tex.size.height / 2;
  // world.apply at (+-w, +-h), sharing the products: the same roundings, so the same corners.
  const float px = world.a * w + world.c * h, mx = world.a * w - world.c * h;
  const float py = world.b * w + world.d * h, my = world.b * w - world.d * h;
  const Vec2 corners[4] = {{world.tx - px, world.ty - py},
                           {world.tx + mx, world.ty + my},
                           {world.tx + px, world.ty + py},
                           {world.tx - mx, world.ty - my}};
  appendImageQuad(out, tex, corners, color, opacity);
}

}  // namespace engine
