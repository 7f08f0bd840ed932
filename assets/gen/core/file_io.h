// Small file helpers for the generator.
#pragma once

#include <optional>
#include <string>

namespace assets {

std::optional<std::string> readFile(const std::string& path);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace assets
