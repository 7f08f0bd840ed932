// Ending the process without its teardown.
#include "platform/desktop/process_exit.h"

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define LUMARINE_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LUMARINE_LEAK_CHECK 1
#endif

#if defined(LUMARINE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void endProcess(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
#if defined(LUMARINE_LEAK_CHECK)
  // Ends the process itself (with the sanitizer's exit code) when it finds a leak.
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace platform
