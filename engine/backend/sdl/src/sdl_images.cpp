// Decoding, once per file while it fits the budget.
#include "engine/sdl/sdl_images.h"

#include <cstdio>

#include "engine/sdl/image_prefetch.h"
#include "engine/sdl/png_file.h"

namespace engine::sdl {

namespace {
// Binary units, switching at 1 MB: 1572864 bytes give "1.5 MB" and 1536 give "1.5 KB".
std::string megabytes(std::size_t bytes) {
  char text[32];
  if (bytes >= std::size_t{1} << 20)
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  else
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / (1 << 10));
  return text;
}
}  // namespace

// The cache answers first, then the remembered refusals, and only then is the file read. The
// pointer stays owned by the cache; stamping the entry with the current frame is what keeps
// makeRoom() from releasing it during this frame and the next.
SDL_Surface* SdlImages::surface(const std::string& path) {
  if (auto it = surfaces_.find(path); it != surfaces_.end()) {
    it->second.usedInFrame = frame_;
    return it->second.surface.get();
  }
  if (refused_.count(path)) return nullptr;
  // Remembering the reason makes a refusal lasting: later calls return null without touching the
  // file.
  auto refuse = [&](std::uint64_t w, std::uint64_t h, const std::string& why) {
    refused_.emplace(path, std::to_string(w) + "x" + std::to_string(h) + " pixels need " +
                               megabytes(static_cast<std::size_t>(w * h * 4)) + "; " + why);
    return nullptr;
  };
  const std::string share = "one picture may take " + megabytes(maxPictureBytes()) + " of the " +
                            megabytes(budget_) + " picture budget";
  // The size from the header alone, so that a picture too large is refused before it is decoded.
  if (const auto header = readPngHeaderOf(path);
      header && header->decodable() && header->decodedBytes() > maxPictureBytes())
    return refuse(header->width, header->height, share);
  // An engaged optional that holds null counts as a failed decode and is not loaded a second time.
  std::optional<SurfacePtr> ahead = prefetch_ ? prefetch_->take(path) : std::nullopt;
  SurfacePtr decoded = ahead ? std::move(*ahead) : loadPng(path);
  Entry e;
  if (decoded) {
    // Counted from the pitch, so row padding is included and the total can exceed the header's
    // figure; hence the second check against the limit.
    e.bytes = static_cast<std::size_t>(decoded->pitch) * static_cast<std::size_t>(decoded->h);
    const auto w = static_cast<std::uint64_t>(decoded->w), h = static_cast<std::uint64_t>(decoded->h);
    if (e.bytes > maxPictureBytes()) return refuse(w, h, share);
    if (!makeRoom(e.bytes))
      return refuse(w, h, "the pictures on screen fill the " + megabytes(budget_) + " picture budget");
    e.surface = std::move(decoded);
  }
  // A failed decode is stored too, as a null surface of 0 bytes, so the file is not tried again.
  e.usedInFrame = frame_;
  bytes_ += e.bytes;
  peakBytes_ = std::max(peakBytes_, bytes_);
  return surfaces_.emplace(path, std::move(e)).first->second.surface.get();
}

bool SdlImages::makeRoom(std::size_t bytes) {
  // Without this test an impossible request would release every picture it could before failing.
  if (bytes > budget_) return false;
  while (bytes_ + bytes > budget_) {
    // A linear pass per release: releases are rare (never with the game's own pictures), and the
    // cache holds a few hundred entries.
    auto oldest = surfaces_.end();
    // In frame 10, pictures used in frame 9 or 10 stay and those last used in frame 8 or earlier
    // may go. Null entries are passed over: releasing them frees no bytes and would forget the
    // failure.
    for (auto it = surfaces_.begin(); it != surfaces_.end(); ++it)
      if (it->second.surface && it->second.usedInFrame + 1 < frame_ &&
          (oldest == surfaces_.end() || it->second.usedInFrame < oldest->second.usedInFrame))
        oldest = it;
    if (oldest == surfaces_.end()) return false;  // everything held is on screen
    bytes_ -= oldest->second.bytes;
    surfaces_.erase(oldest);
    ++releases_;
  }
  return true;
}

void SdlImages::wantAhead(const std::vector<std::string>& paths) {
  if (!prefetch_) return;
  std::vector<std::string> wanted;
  for (const std::string& p : paths)
    if (!surfaces_.count(p) && !refused_.count(p)) wanted.push_back(p);
  prefetch_->want(std::move(wanted));
}

std::vector<std::string> SdlImages::adoptAhead() {
  std::vector<std::string> adopted;
  if (!prefetch_) return adopted;
  for (ImagePrefetch::Decoded& d : prefetch_->takeDecoded()) {
    if (surfaces_.count(d.path) || refused_.count(d.path)) continue;
    Entry e;
    if (d.surface) {
      e.bytes = static_cast<std::size_t>(d.surface->pitch) * static_cast<std::size_t>(d.surface->h);
      // What a use would refuse, or could hold only by releasing pictures, is left to that use.
      if (e.bytes > maxPictureBytes() || bytes_ + e.bytes > budget_) continue;
      e.surface = std::move(d.surface);
    } else if (const auto header = readPngHeaderOf(d.path);
               header && header->decodable() && header->decodedBytes() > maxPictureBytes()) {
      // A null entry here would answer surface() at its first lookup, and refusal() would never
      // get its text.
      continue;  // refused by its header when asked for, with the reason
    }
    // Zero marks a picture adopted but not yet asked for, which aheadSurface() looks for;
    // surface() overwrites it at the first use.
    e.usedInFrame = 0;
    bytes_ += e.bytes;
    peakBytes_ = std::max(peakBytes_, bytes_);
    // Noted now because the next steps move the entry away.
    const bool held = e.surface != nullptr;
    surfaces_.emplace(d.path, std::move(e));
    if (held) adopted.push_back(std::move(d.path));
  }
  return adopted;
}

// Leaves the frame stamp alone, so looking does not count as a use.
SDL_Surface* SdlImages::aheadSurface(const std::string& path) const {
  auto it = surfaces_.find(path);
  return it != surfaces_.end() && it->second.usedInFrame == 0 ? it->second.surface.get() : nullptr;
}

bool SdlImages::holds(const std::string& path) const {
  auto it = surfaces_.find(path);
  return it != surfaces_.end() && it->second.surface;
}

std::string SdlImages::refusal(const std::string& path) const {
  auto it = refused_.find(path);
  return it == refused_.end() ? std::string() : it->second;
}

// Reads the header on each call and neither decodes nor caches; surface() may still fail for the
// same path.
std::optional<Size> SdlImages::statedSize(const std::string& path) {
  const auto header = readPngHeaderOf(path);
  if (!header || !header->decodable() || header->decodedBytes() > maxPictureBytes()) return std::nullopt;
  return Size{static_cast<float>(header->width), static_cast<float>(header->height)};
}

// Goes through surface(), so asking for a size can decode the picture, marks it used and may
// release others.
std::optional<Size> SdlImages::imageSize(const std::string& path) {
  const SDL_Surface* s = surface(path);
  if (!s || s->w <= 0 || s->h <= 0) return std::nullopt;
  return Size{static_cast<float>(s->w), static_cast<float>(s->h)};
}

}  // namespace engine::sdl
