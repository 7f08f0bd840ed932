// Asset names: only plain file names inside the one asset folder.
#include "engine/assets.h"

namespace engine {

// Turns asset names into paths under one folder; existence checks, reads and picture lookups all
// go through pathOf, so a name that is not plain gives nothing before the file system is asked.
bool AssetFolder::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; a bare literal would end before it.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

std::optional<std::string> AssetFolder::pathOf(std::string_view name) const {
  if (!isPlainName(name)) return std::nullopt;
  std::string path = dir_;
  // An empty folder adds no slash, which would make the path absolute.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool AssetFolder::exists(std::string_view name) const {
  const auto path = pathOf(name);
  return path && files_.isFile(*path);
}

std::optional<std::string> AssetFolder::read(std::string_view name, std::size_t maxBytes) const {
  const auto path = pathOf(name);
  if (!path) return std::nullopt;
  return files_.read(*path, maxBytes);
}

std::string AssetFolder::pictureSetFolder(int scale) {
  return std::to_string(scale) + "x";
}

std::optional<PictureFile> AssetFolder::pictureFile(std::string_view name, int scale) const {
  auto path = pathOf(name);
  if (!path) return std::nullopt;
  // With folder "assets" and scale 2, "face.png" is tried as "assets/2x/face.png", then as
  // "assets/face.png", reported with scale 1.
  if (scale > 1) {
    std::string inSet = dir_;
    if (!inSet.empty() && inSet.back() != '/') inSet += '/';
    inSet += pictureSetFolder(scale) + "/";
    inSet += name;
    if (files_.isFile(inSet)) return PictureFile{std::move(inSet), scale};
  }
  if (!files_.isFile(*path)) return std::nullopt;
  return PictureFile{std::move(*path), 1};
}

}  // namespace engine
