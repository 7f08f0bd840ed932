// The texture cache: one entry per asset name, placeholders for what cannot be read.
#include "engine/texture.h"

#include "engine/asset_arrival.h"
#include "engine/log.h"

namespace engine {

TextureCache::TextureCache(const AssetFolder& assets, ImageSource& images, LogSink& log, int pictureScale,
                           AssetArrival* arrival)
    : assets_(assets),
      images_(images),
      log_(log),
      scale_(pictureScale > 1 ? pictureScale : 1),
      arrival_(arrival) {
  // Id 0 is the placeholder for refused names, so that a default Quad never shows a real picture.
  textures_.push_back(Texture{0, "", "", kPlaceholderSize, true});
}

std::optional<Size> TextureCache::usable(const std::string& name, const PictureFile& file) {
  std::optional<Size> size = images_.imageSize(file.path);
  if (size && !(size->width > 0 && size->height > 0)) size.reset();
  if (file.scale == 1) return size;
  const std::string shown = AssetFolder::pictureSetFolder(file.scale) + "/" + name;
  if (!size) {
    const std::string why = images_.refusal(file.path);
    log_.missing(shown + " (" + (why.empty() ? "does not decode" : why) + "; the 1x picture is used)");
    return std::nullopt;
  }
  // Whole pixels only: a picture's design size must be what its 1x twin's is.
  const auto w = static_cast<long long>(size->width), h = static_cast<long long>(size->height);
  if (w % file.scale != 0 || h % file.scale != 0) {
    log_.missing(shown + " (" + std::to_string(w) + "x" + std::to_string(h) + " pixels: not " +
                 std::to_string(file.scale) + " times a whole size; the 1x picture is used)");
    return std::nullopt;
  }
  return Size{size->width / static_cast<float>(file.scale), size->height / static_cast<float>(file.scale)};
}

std::optional<std::string> TextureCache::pathOf(const std::string& name) const {
  const std::optional<PictureFile> file = assets_.pictureFile(name, scale_);
  if (!file) return std::nullopt;
  return file->path;
}

void TextureCache::read(Texture& t, std::optional<Size> keptSize) {
  std::optional<Size> size;
  std::optional<PictureFile> file = assets_.pictureFile(t.name, scale_);
  if (file) {
    size = usable(t.name, *file);
    if (!size && file->scale != 1) {
      file = assets_.pictureFile(t.name, 1);
      if (file) size = usable(t.name, *file);
    }
  }
  if (file) {
    t.path = file->path;
    t.scale = file->scale;
  }
  if (size) {
    // A picture laid out while it was on its way keeps the size it was laid out with.
    t.size = keptSize ? *keptSize : *size;
  } else {
    t.size = keptSize ? *keptSize : kPlaceholderSize;
    t.scale = 1;
    t.placeholder = true;
    const std::string why = t.path.empty() ? std::string() : images_.refusal(t.path);
    log_.missing(why.empty() ? t.name : t.name + " (" + why + ")");
  }
}

const Texture* TextureCache::get(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return &textures_[it->second];
  Texture t;
  t.id = static_cast<TextureId>(textures_.size());
  t.name = name;
  std::optional<Size> expected;
  if (arrival_ && !arrival_->fileArrived(name)) expected = arrival_->pictureSize(name);
  if (expected && expected->width > 0 && expected->height > 0) {
    t.size = *expected;
    t.pending = true;
    pending_.push_back(t.id);
  } else {
    read(t, std::nullopt);
  }
  textures_.push_back(std::move(t));
  byName_.emplace(name, textures_.back().id);
  return &textures_.back();
}

void TextureCache::settleArrivals() {
  if (pending_.empty()) return;
  bool settled = false;
  std::erase_if(pending_, [&](TextureId id) {
    Texture& t = textures_[id];
    if (!arrival_->fileArrived(t.name)) return false;
    t.pending = false;
    read(t, t.size);
    settled = true;
    return true;
  });
  // Renderers and the redraw gate see a new file under a known id as they see a switch of sets.
  if (settled) ++generation_;
}

void TextureCache::usePictureScale(int scale) {
  scale = scale > 1 ? scale : 1;
  if (scale == scale_) return;
  scale_ = scale;
  bool switched = false;
  for (Texture& t : textures_) {
    // A placeholder keeps its size, and so its place: what was missing stays missing. A pending
    // picture is read from the set in use when it arrives.
    if (t.placeholder || t.pending) continue;
    const std::optional<PictureFile> file = assets_.pictureFile(t.name, scale_);
    if (!file || file->path == t.path) continue;
    const std::optional<Size> pixels = images_.statedSize(file->path);
    const auto s = static_cast<float>(file->scale);
    if (!pixels || Size(pixels->width / s, pixels->height / s) != t.size) {
      const std::string shown =
          file->scale == 1 ? t.name : AssetFolder::pictureSetFolder(file->scale) + "/" + t.name;
      auto whole = [](Size z) {
        return std::to_string(static_cast<long long>(z.width)) + "x" +
               std::to_string(static_cast<long long>(z.height));
      };
      log_.missing(
          shown + " (" +
          (pixels ? whole(*pixels) + " pixels, not " + std::to_string(file->scale) + " times " + whole(t.size)
                  : std::string("not a picture")) +
          "; the picture shown is kept)");
      continue;
    }
    t.path = file->path;
    t.scale = file->scale;
    switched = true;
  }
  if (switched) ++generation_;
}

}  // namespace engine
