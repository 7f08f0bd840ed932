// Heap thresholds for a process that draws through a GL driver every frame.
#include "platform/desktop/process_settings.h"

#include <cstddef>  // defines __GLIBC__ where it applies: test it only after a C library header

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void applyProcessSettings() {
#if defined(__GLIBC__)
  // Blocks up to 32 MiB (glibc's largest allowed value) come from the heap rather than from mappings
  // of their own, and the heap's top is given back only when 64 MiB lie free there. Setting either
  // also stops glibc from moving them by itself.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace platform
