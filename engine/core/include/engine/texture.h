// Textures known to the engine, by asset file name. The core only needs their sizes; pixels are the
// renderer backend's business and are looked up by TextureId.
//
// Sizes are in design units, whatever picture set a file comes from: a picture of the 2x set (twice
// the pixels each way) has the size of its 1x twin, so that layout, touch boxes and every printed
// line are the same with either set, and only the renderer's pixels are sharper. A renderer maps the
// whole file onto the quad it is given, so it needs no scale of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/geometry.h"

namespace engine {

class AssetArrival;
class LogSink;

using TextureId = std::uint32_t;

struct Texture {
  TextureId id = 0;
  std::string name;          // asset file name as the game asked for it
  std::string path;          // resolved path, empty for a refused name
  Size size;                 // design units: the file's pixels divided by `scale`
  bool placeholder = false;  // the file was missing or undecodable
  int scale = 1;             // the file's pixels per design unit (the picture set it was read from)
  bool pending = false;      // its file has not arrived yet: renderers draw nothing for it
};

// Platform interface: learns an image's pixel size from its file (decoding, or reading its header).
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual std::optional<Size> imageSize(const std::string& path) = 0;
  // Why imageSize gave nothing, where there is more to say than that the file does not decode.
  virtual std::string refusal(const std::string& /*path*/) const { return {}; }
  // The size the file says it has, read without decoding it where that can be had (a PNG's header):
  // what a switch of picture sets checks every known picture by.
  virtual std::optional<Size> statedSize(const std::string& path) { return imageSize(path); }
};

class TextureCache {
 public:
  // Missing and broken images show as a placeholder of this size, so that they stay visible.
  static constexpr Size kPlaceholderSize{64, 64};

  // Pictures are read from the set of `pictureScale` (see AssetFolder::pictureFile), each one
  // without a usable file there from the folder's own. Where files arrive while the game runs
  // (`arrival`, may be null), a picture asked for before its file is pending until it arrives.
  TextureCache(const AssetFolder& assets, ImageSource& images, LogSink& log, int pictureScale = 1,
               AssetArrival* arrival = nullptr);
  // Never null; a missing image logs one "missing" line (once per name) and yields a placeholder.
  // A file of the scaled set that does not decode, or whose sides are not whole multiples of the
  // scale (its design size would not be whole), is reported the same way under its set's name
  // ("2x/face.png (...)") and the folder's own file is used instead.
  // The returned texture lives as long as the cache.
  // A picture whose file has not arrived, and whose design size the arrival hook knows, is pending
  // instead: that size, no file, nothing logged, until settleArrivals() finds its file in.
  const Texture* get(const std::string& name);
  // Reads the file of each pending picture that has arrived since: its texture keeps its id and
  // size and is drawn from then on (generation() counts it), or, where the file was given up or does
  // not read, becomes a placeholder of that size with its one "missing" line. Cheap when nothing is
  // pending; the director calls it every frame.
  void settleArrivals();
  std::size_t pendingCount() const { return pending_.size(); }
  // The file get() reads `name` from; nothing for a refused name or a missing file. For code that
  // reads a picture ahead of the game's asking for it, so that it reads the same file.
  std::optional<std::string> pathOf(const std::string& name) const;
  const Texture& byId(TextureId id) const { return textures_[id]; }
  std::size_t count() const { return textures_.size(); }
  int pictureScale() const { return scale_; }
  // From now on pictures come from the set of `scale`, those already known too: each one whose file
  // in the new set (or, failing one, in the folder) says it has the design size it has now is read
  // from there from the next frame on; every other keeps its file, so that nothing already laid out
  // changes size. Costs a header read per known picture, no decoding. A renderer sees the change by
  // generation() and makes its copies again.
  void usePictureScale(int scale);
  // Counts switches of files under known textures (usePictureScale), so that renderers know when
  // the copies they made are of other files.
  std::uint64_t generation() const { return generation_; }

 private:
  // Reads the size of `file`; nothing (having reported why) when it is not usable.
  std::optional<Size> usable(const std::string& name, const PictureFile& file);
  // Gives `t` its file, scale and size, or makes it a placeholder (of `keptSize` where one is
  // given) and logs it missing.
  void read(Texture& t, std::optional<Size> keptSize);

  const AssetFolder& assets_;
  ImageSource& images_;
  LogSink& log_;
  int scale_;
  AssetArrival* arrival_;
  std::uint64_t generation_ = 0;
  std::vector<TextureId> pending_;  // in the order they were asked for
  std::deque<Texture> textures_;    // index is the id; entries never move or go away
  std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace engine
