// Sprites and the quad every image node emits.
#include "engine/sprite.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace engine {

namespace {
const Texture* textureFor(const std::string& file) {
  Director* d = Director::current();
  assert(d && "image nodes are made while a director runs");
  static const Texture orphan{0, "", "", TextureCache::kPlaceholderSize, true};
  return d ? d->textures().get(file) : &orphan;
}
}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  return std::make_unique<Sprite>(textureFor(file));
}

Sprite::Sprite(const Texture* texture) : texture_(texture) {
  setContentSize(texture_->size);
}

void Sprite::setTexture(const std::string& file) {
  texture_ = textureFor(file);
  setContentSize(texture_->size);
}

void Sprite::draw(DrawList& out, const Affine& world, std::uint8_t opacity) const {
  drawImage(out, *texture_, world, color(), opacity);
}

void drawImage(DrawList& out, const Texture& tex, const Affine& world, Color3B color, std::uint8_t opacity) {
  if (opacity == 0) return;
  const float w = tex.size.width / 2, h = tex.size.height / 2;
  const Vec2 corners[4] = {world.apply({-w, -h}), world.apply({w, -h}), world.apply({w, h}),
                           world.apply({-w, h})};
  if (!out.visible(corners)) return;
  Quad& q = out.append();
  q.texture = tex.id;
  std::copy(std::begin(corners), std::end(corners), q.corners);
  q.r = color.r;
  q.g = color.g;
  q.b = color.b;
  q.a = opacity;
  q.blend = Blend::Alpha;
}

const Texture* imageTexture(const std::string& file) {
  return textureFor(file);
}

}  // namespace engine
