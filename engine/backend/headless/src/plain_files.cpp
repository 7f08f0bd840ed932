// Plain files through the C++ library.
#include "engine/headless/plain_files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine::headless {

bool PlainFiles::isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> PlainFiles::read(const std::string& path, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  // stdio rather than a stream: the browser build then links none of the C++ stream library.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  const std::size_t got = std::fread(text.data(), 1, text.size(), in);
  std::fclose(in);
  // The size is re-checked by what was read: a file cut short meanwhile is a failed read.
  if (static_cast<std::uintmax_t>(got) != size) return std::nullopt;
  return text;
}

}  // namespace engine::headless
