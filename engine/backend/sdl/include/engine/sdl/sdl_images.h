// Images decoded (see png_file.h), cached by path: the engine learns sizes from here, and renderers
// make their textures from the same decoded pixels.
//
// The decoded pixels have a budget in bytes. When a new picture would pass it, the pictures used
// least recently, and not in this frame or the one before, are released (a renderer drops its copy
// at its next frame; a picture asked for again is decoded again). A picture that cannot fit even
// then, or that alone would take more than a quarter of the budget, is refused, and the engine shows
// its placeholder.
//
// Pictures decoded ahead (wantAhead, adoptAhead) are held only where the budget has room for them
// as it stands, and count in it; until something asks for them they are the first to be released.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/sdl_handles.h"
#include "engine/texture.h"

namespace engine::sdl {

class ImagePrefetch;

class SdlImages final : public ImageSource {
 public:
  // The pixel format every decoded image is converted to (what the software renderer blits fastest).
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
  // Every picture the game names decodes to 98 MB in all, its largest to 3.4 MB: the whole game fits
  // two and a half times over, so its screens never lose a picture to the budget. Its 2x set (see
  // engine::AssetFolder::pictureFile) decodes to 393 MB, its largest to 13.4 MB, one screen's to at
  // most 53 MB: a screen and the one before it still fit several times over, and pictures of screens
  // left long ago are released, to be decoded again when they show again.
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{256} << 20;

  explicit SdlImages(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}

  // Decodes the file on first use. A file that does not decode gives nothing (the engine then shows a
  // placeholder and reports it missing); the failure is remembered, not retried.
  std::optional<Size> imageSize(const std::string& path) override;
  // Why the file gives nothing (empty when it gave a picture, or was never asked for).
  std::string refusal(const std::string& path) const override;
  // From the file's header alone; nothing for a file this cache would refuse by its size.
  std::optional<Size> statedSize(const std::string& path) override;
  // The decoded pixels, owned by this cache; null when the file does not decode or does not fit.
  // Valid until a later call here releases it: use it within the frame.
  SDL_Surface* surface(const std::string& path);
  // Whether `path` is decoded and held now.
  bool holds(const std::string& path) const;
  std::size_t decodedCount() const { return surfaces_.size(); }
  // A new frame begins: pictures used from now on, and in the frame before, are kept.
  void beginFrame() { ++frame_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t peakBytes() const { return peakBytes_; }
  std::size_t budgetBytes() const { return budget_; }
  // Larger pictures are refused unread: one picture alone must not squeeze out a screen's others.
  std::size_t maxPictureBytes() const { return budget_ / 4; }
  // Counts releases, so that a renderer sees at one glance whether to look for copies to drop.
  std::uint64_t releases() const { return releases_; }
  // From now on a picture `prefetch` was asked to decode is taken from it (waiting for it if need
  // be) instead of being decoded here. Not owned; it must outlive this cache, or be unset first.
  void usePrefetch(ImagePrefetch* prefetch) { prefetch_ = prefetch; }
  // Has the prefetch decode `paths` next, in their order, leaving out those held or known not to
  // decode here; nothing without a prefetch.
  void wantAhead(const std::vector<std::string>& paths);
  // Takes what the prefetch has decoded so far into the cache (where it fits, see above) and gives
  // the paths of the pictures it now holds ahead.
  std::vector<std::string> adoptAhead();
  // The pixels of `path` while it is held from a decode ahead and nothing has asked for it yet (so
  // that no texture was made of it); null otherwise. Does not count as a use.
  SDL_Surface* aheadSurface(const std::string& path) const;

 private:
  struct Entry {
    SurfacePtr surface;  // null: the file does not decode (remembered, not tried again)
    std::size_t bytes = 0;
    std::uint64_t usedInFrame = 0;  // 0: decoded ahead and not asked for since
  };
  // Releases the least recently used pictures not in use until `bytes` more fit; false if they
  // cannot.
  bool makeRoom(std::size_t bytes);

  std::unordered_map<std::string, Entry> surfaces_;
  std::unordered_map<std::string, std::string> refused_;  // path -> why
  ImagePrefetch* prefetch_ = nullptr;
  std::size_t budget_, bytes_ = 0, peakBytes_ = 0;
  std::uint64_t frame_ = 2, releases_ = 0;  // from 2: "the frame before" needs no wrap
};

}  // namespace engine::sdl
