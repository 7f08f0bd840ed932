// Platform interface: whether the files a screen or a tune needs are on the device yet. A port whose
// files come while the game runs (the browser's, downloaded in the order the screens come) lends one;
// without one every file is there from the start, as on the desktop, and nothing waits.
//
// "Arrived" also means "given up": a file the port could not fetch after its retries counts as
// arrived, so that the screen opens and the file is reported missing once, as anywhere else.
//
// A screen opens once the files it shows as it opens are in; pictures its code asks for later may
// still be on their way. Such a picture is pending (see TextureCache): it has the design size the
// port tells (pictureSize), so that everything is laid out as it will be, and shows once it arrives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class AssetArrival {
 public:
  virtual ~AssetArrival() = default;
  // True once the files the screen of type `type` ("levelscreen", "drumview", ...) shows and plays as
  // it opens have arrived. A port may fetch that screen's files first from the moment it is asked.
  virtual bool screenArrived(std::string_view type) = 0;
  // True once the asset `name` has arrived.
  virtual bool fileArrived(std::string_view name) = 0;
  // A screen was asked for and waits for its files (true), or waits no more (false): the port shows
  // its indicator over the last frame meanwhile.
  virtual void waiting(bool waiting) = 0;
  // The design size of the picture `name` (its 1x file's pixels), known before its file arrives;
  // nothing where the port does not know it (the picture is then read, or missing, at once).
  virtual std::optional<Size> pictureSize(std::string_view /*name*/) { return std::nullopt; }
  // The assets wanted soon, the likeliest first: those the screens that can open next open with. A
  // port may fetch them before the rest (never instead of what a waiting screen needs); nothing
  // opens on the strength of it. Each call replaces the last one's list.
  virtual void prefer(const std::vector<std::string>& /*names*/) {}
};

}  // namespace engine
