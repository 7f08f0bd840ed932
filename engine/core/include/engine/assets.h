// The one folder every asset is read from, and the rule for names the game may ask for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/file_source.h"

namespace engine {

class AssetFolder {
 public:
  // `files` is not owned and must outlive the folder.
  AssetFolder(std::string dir, FileSource& files) : dir_(std::move(dir)), files_(files) {}
  const std::string& dir() const { return dir_; }
  // A plain file name: not empty, no path separator, no "..", no NUL. Anything else is refused, so
  // that no name can reach outside the folder.
  static bool isPlainName(std::string_view name);
  // The path of a plain name in the folder, or nothing for a refused name.
  std::optional<std::string> pathOf(std::string_view name) const;
  // True when the name is plain and a file of that name exists.
  bool exists(std::string_view name) const;
  // The content of a plain name's file, or nothing (refused name, missing, unreadable, too long).
  std::optional<std::string> read(std::string_view name, std::size_t maxBytes) const;

 private:
  std::string dir_;
  FileSource& files_;
};

}  // namespace engine
