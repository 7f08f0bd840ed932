// A node that shows one image, centred on its position.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  // A missing file gives a visible placeholder (and one "missing" line), never null.
  static std::unique_ptr<Sprite> create(const std::string& file);
  explicit Sprite(const Texture* texture);

  // Swaps the picture; position, scale, visibility and z-order stay. The content size follows the
  // new image.
  void setTexture(const std::string& file);
  const Texture* texture() const { return texture_; }

  void draw(DrawList& out, const Affine& world, std::uint8_t opacity) const override;
  std::string_view typeName() const override { return "Sprite"; }
  std::optional<std::string> imageName() const override { return texture_->name; }

 private:
  const Texture* texture_;
};

// The cached texture of an image file (a placeholder when missing), for nodes that show images.
const Texture* imageTexture(const std::string& file);

// Emits one quad of `tex` covering the local box centred on the origin (shared by image nodes).
void drawImage(DrawList& out, const Texture& tex, const Affine& world, Color3B color, std::uint8_t opacity);

}  // namespace engine
