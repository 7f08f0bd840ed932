// Platform interface: the few reads the engine core makes itself (does an asset exist, the text of a
// particle file). Images and sounds are read by the backends. The core has no reader of its own: each
// program lends one (the desktop's files and the web build's preloaded ones are plain files,
// headless::PlainFiles; Android's packaged assets are not, sdl::SdlFiles).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class FileSource {
 public:
  virtual ~FileSource() = default;
  // True when `path` names a readable file (a folder is not one).
  virtual bool isFile(const std::string& path) = 0;
  // The whole content, or nothing when it cannot be read or is longer than `maxBytes` (a file that
  // grew by mistake must not be swallowed whole).
  virtual std::optional<std::string> read(const std::string& path, std::size_t maxBytes) = 0;
};

}  // namespace engine
