// Textures known to the engine, by asset file name. The core only needs their sizes; pixels are the
// renderer backend's business and are looked up by TextureId.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

namespace engine {

class AssetFolder;
class LogSink;

using TextureId = std::uint32_t;

struct Texture {
  TextureId id = 0;
  std::string name;  // asset file name as the game asked for it
  std::string path;  // resolved path, empty for a refused name
  Size size;
  bool placeholder = false;  // the file was missing or undecodable
};

// Platform interface: learns an image's pixel size from its file (decoding, or reading its header).
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual std::optional<Size> imageSize(const std::string& path) = 0;
  // Why imageSize gave nothing, where there is more to say than that the file does not decode.
  virtual std::string refusal(const std::string& /*path*/) const { return {}; }
};

class TextureCache {
 public:
  // Missing and broken images show as a placeholder of this size, so that they stay visible.
  static constexpr Size kPlaceholderSize{64, 64};

  TextureCache(const AssetFolder& assets, ImageSource& images, LogSink& log);
  // Never null; a missing image logs one "missing" line (once per name) and yields a placeholder.
  // The returned texture lives as long as the cache.
  const Texture* get(const std::string& name);
  // The file get() reads `name` from; nothing for a refused name or a missing file. For code that
  // reads a picture ahead of the game's asking for it, so that it reads the same file.
  std::optional<std::string> pathOf(const std::string& name) const;
  const Texture& byId(TextureId id) const { return textures_[id]; }
  std::size_t count() const { return textures_.size(); }

 private:
  const AssetFolder& assets_;
  ImageSource& images_;
  LogSink& log_;
  std::deque<Texture> textures_;  // index is the id; entries never move or go away
  std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace engine
