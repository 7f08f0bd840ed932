// Plain files through the C++ library, the reader every platform with a file system uses.
#include "engine/file_source.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {
class PlainFiles final : public FileSource {
 public:
  bool isFile(const std::string& path) override {
    std::error_code ec;  // a failed lookup is "no", never an exception
    return std::filesystem::is_regular_file(path, ec);
  }

  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The size is re-checked by what was read: a file cut short meanwhile is a failed read.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return text;
  }
};
}  // namespace

FileSource& FileSource::plainFiles() {
  static PlainFiles files;
  return files;
}

}  // namespace engine
