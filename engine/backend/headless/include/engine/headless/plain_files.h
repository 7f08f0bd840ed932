// Plain files through the C++ library: the file source of every program that reads a file system
// (the desktop game, the web build's preloaded files, the tests, the benchmarks).
#pragma once

#include "engine/file_source.h"

namespace engine::headless {

class PlainFiles final : public FileSource {
 public:
  // A failed lookup is "no", never an exception; a folder is not a file.
  bool isFile(const std::string& path) override;
  // Also nothing when the file changes size while it is read.
  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override;
};

}  // namespace engine::headless
