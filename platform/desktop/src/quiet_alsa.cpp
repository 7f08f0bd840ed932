// ALSA's error handler replaced by one that prints nothing.
#include "platform/desktop/quiet_alsa.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The signature of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);

void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*fmt*/, ...) {}

}  // namespace

void quietAlsa() {
  // SDL loads the same library by this name when it tries ALSA, so the handler set here is the one
  // it meets. The handle is never closed: the handler must stay for as long as SDL may use ALSA.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&ignoreAlsaMessage);
}

}  // namespace platform
