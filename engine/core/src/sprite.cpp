// Sprites and the quad every image node emits.
#include "engine/sprite.h"

#include <cassert>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  // The texture comes before the sprite: the factory asks the current director (see director.h).
  return std::make_unique<Sprite>(imageTexture(Director::current(), file));
}

// The texture is dereferenced for its size, so it must not be null.
Sprite::Sprite(const Texture* texture) {
  setImage(texture);
  setContentSize(texture->size);
}

void Sprite::setTexture(const std::string& file) {
  setImage(imageTexture(director(), file));
  setContentSize(image()->size);
}

void Sprite::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  drawImage(out, *image(), world, color(), opacity);
}

const Texture* imageTexture(Director* director, const std::string& file) {
  assert(director && "image nodes are made and changed while their director runs");
  static const Texture orphan{0, "", "", TextureCache::kPlaceholderSize, true};
  return director ? director->textures().get(file) : &orphan;
}

}  // namespace engine
