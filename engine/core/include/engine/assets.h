// The one folder every asset is read from, and the rule for names the game may ask for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetFolder {
 public:
  explicit AssetFolder(std::string dir) : dir_(std::move(dir)) {}
  const std::string& dir() const { return dir_; }
  // A plain file name: not empty, no path separator, no "..", no NUL. Anything else is refused, so
  // that no name can reach outside the folder.
  static bool isPlainName(std::string_view name);
  // The path of a plain name in the folder, or nothing for a refused name.
  std::optional<std::string> pathOf(std::string_view name) const;
  // True when the name is plain and a regular file of that name exists.
  bool exists(std::string_view name) const;

 private:
  std::string dir_;
};

}  // namespace engine
