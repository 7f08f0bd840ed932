// printf-style log lines, sent to the current director's sink.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/director.h"

namespace engine {

// Without a current director the line is dropped.
void log(const char* format, ...) {
  Director* director = Director::current();
  if (!director) return;
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second pass for long lines needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  // n leaves out the terminator: 511 characters still fit in small, while 512 take the heap path.
  if (static_cast<std::size_t>(n) < sizeof small) {
    va_end(again);
    director->logSink().line(std::string_view(small, static_cast<std::size_t>(n)));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  big.resize(static_cast<std::size_t>(n));
  director->logSink().line(big);
}

}  // namespace engine
