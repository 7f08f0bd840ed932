// The navigation the app installed.
#include "scenes/common/navigation.h"

#include <cassert>

namespace {
// Keeps a non-owning pointer to the navigation in use; install() must precede installed(), and the
// object must outlive its use.
navigation* g_installed = nullptr;
}  // namespace

void navigation::install(navigation* answers) {
  g_installed = answers;
}

void navigation::uninstall(const navigation* answers) {
  // Uninstalling an older object leaves a newer one in place.
  if (g_installed == answers) g_installed = nullptr;
}

navigation& navigation::installed() {
  assert(g_installed && "the app installs its navigation before it makes the first screen");
  return *g_installed;
}
