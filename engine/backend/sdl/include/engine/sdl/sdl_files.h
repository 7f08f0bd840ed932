// Files read through SDL's RWops: on Android a relative path names an asset packaged in the app
// (SDL opens it through the asset manager), elsewhere it is a plain file.
#pragma once

#include "engine/file_source.h"

namespace engine::sdl {

class SdlFiles final : public FileSource {
 public:
  // Trap: on a desktop file system SDL opens a folder as if it were a file; a folder with contents
  // reads as an error and is refused, but an empty one on some file systems reads as an empty file.
  // Packaged assets have no folders among their names, so this matters only off Android, where the
  // shells use headless::PlainFiles.
  bool isFile(const std::string& path) override;
  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override;
};

}  // namespace engine::sdl
