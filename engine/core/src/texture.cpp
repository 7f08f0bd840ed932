// The texture cache: one entry per asset name, placeholders for what cannot be read.
#include "engine/texture.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace engine {

TextureCache::TextureCache(const AssetFolder& assets, ImageSource& images, LogSink& log)
    : assets_(assets), images_(images), log_(log) {
  // Id 0 is the placeholder for refused names, so that a default Quad never shows a real picture.
  textures_.push_back(Texture{0, "", "", kPlaceholderSize, true});
}

std::optional<std::string> TextureCache::pathOf(const std::string& name) const {
  if (!assets_.exists(name)) return std::nullopt;
  return assets_.pathOf(name);
}

const Texture* TextureCache::get(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return &textures_[it->second];
  Texture t;
  t.id = static_cast<TextureId>(textures_.size());
  t.name = name;
  std::optional<Size> size;
  if (auto path = pathOf(name)) {
    t.path = std::move(*path);
    size = images_.imageSize(t.path);
  }
  if (size && size->width > 0 && size->height > 0) {
    t.size = *size;
  } else {
    t.size = kPlaceholderSize;
    t.placeholder = true;
    const std::string why = t.path.empty() ? std::string() : images_.refusal(t.path);
    log_.missing(why.empty() ? name : name + " (" + why + ")");
  }
  textures_.push_back(std::move(t));
  byName_.emplace(name, textures_.back().id);
  return &textures_.back();
}

}  // namespace engine
