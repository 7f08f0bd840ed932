// Small file helpers for the generator.
#include "core/file_io.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assets {

// Reads and writes whole files in binary mode, so line endings pass unchanged; a file that cannot
// be opened gives nullopt or false.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  {
    // The block closes the stream, which flushes it, before the rename gives the file its final
    // name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace assets
