// Temporary folders for tests.
#include "temp_dir.h"

#include <cstdlib>

namespace platform::testing {

// Creates a uniquely named folder, mkdtemp filling in the pattern in place; on failure path_ stays
// empty and nothing is removed.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumarine-platform-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace platform::testing
