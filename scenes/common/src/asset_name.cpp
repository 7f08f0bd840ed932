// Formatting numbered asset names.
#include "scenes/common/asset_name.h"

#include <cstdio>

// Puts n into the printf-style format; keeps at most 127 characters, and returns empty on a
// formatting error.
std::string numbered(const char* format, int n) {
  char name[128];
  const int length = std::snprintf(name, sizeof name, format, n);
  return length < 0 ? std::string() : std::string(name);
}
