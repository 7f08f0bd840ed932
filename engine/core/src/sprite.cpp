// Sprites and the quad every image node emits.
#include "engine/sprite.h"

#include <cassert>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

namespace {
const Texture* textureFor(const std::string& file) {
  Director* d = Director::current();
  assert(d && "image nodes are made while a director runs");
  // Reached only without a director when assert is compiled out. Being static, it outlives the
  // sprites that keep its address.
  static const Texture orphan{0, "", "", TextureCache::kPlaceholderSize, true};
  return d ? d->textures().get(file) : &orphan;
}
}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  return std::make_unique<Sprite>(textureFor(file));
}

// The texture is dereferenced for its size, so it must not be null.
Sprite::Sprite(const Texture* texture) {
  setImage(texture);
  setContentSize(texture->size);
}

// The content size follows the new image, replacing any size set before.
void Sprite::setTexture(const std::string& file) {
  setImage(textureFor(file));
  setContentSize(image()->size);
}

void Sprite::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  drawImage(out, *image(), world, color(), opacity);
}

// Gives code outside this file the lookup of textureFor, which is local to it.
const Texture* imageTexture(const std::string& file) {
  return textureFor(file);
}

}  // namespace engine
