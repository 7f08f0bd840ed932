// Process-wide settings: heap thresholds for a process that draws through a GL driver every frame,
// and no forked helper for the desktop bus.
#include "platform/desktop/process_settings.h"

#include <cstddef>  // defines __GLIBC__ where it applies: test it only after a C library header

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__)
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <string>

namespace platform {

bool disableBusAutolaunch() {
#if defined(__unix__)
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return false;
  // The bus library's own default before autolaunching: the user's bus in the runtime folder.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    struct stat st {};
    if (stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return false;
  }
  return setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
#else
  return false;
#endif
}

void applyProcessSettings() {
  disableBusAutolaunch();
#if defined(__GLIBC__)
  // Blocks up to 32 MiB (glibc's largest allowed value) come from the heap rather than from mappings
  // of their own, and the heap's top is given back only when 64 MiB lie free there. Setting either
  // also stops glibc from moving them by itself.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace platform
