// The one folder every asset is read from, and the rule for names the game may ask for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/file_source.h"

namespace engine {

// Where a picture is read from: its file, and the file's pixels per design unit (1, or the scale of
// the picture set it was found in).
struct PictureFile {
  std::string path;
  int scale = 1;
};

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

  // The sub-folder of the picture set drawn at `scale` times the design size ("2x" for 2): the same
  // plain names, `scale` times the pixels each way. The engine's, not the game's: a name with a
  // folder in it is still refused.
  static std::string pictureSetFolder(int scale);
  // Where the picture `name` is read from at picture scale `scale`: its file in that scale's set
  // where `scale` > 1 and there is one, else its file in the folder itself (scale 1). Nothing for a
  // refused name, or when neither file exists. The texture cache and whoever decodes pictures ahead
  // both ask here, so that they read the same files.
  std::optional<PictureFile> pictureFile(std::string_view name, int scale) const;

 private:
  std::string dir_;
  FileSource& files_;
};

}  // namespace engine
