// Asset names: only plain file names inside the one asset folder.
#include "engine/assets.h"

#include <sys/stat.h>

namespace engine {

bool AssetFolder::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

std::optional<std::string> AssetFolder::pathOf(std::string_view name) const {
  if (!isPlainName(name)) return std::nullopt;
  std::string path = dir_;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool AssetFolder::exists(std::string_view name) const {
  const auto path = pathOf(name);
  struct stat st {};
  return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine
