// Picture files from outside: the PNG header reader (the headless backend's sizes, the SDL backend's
// check before decoding) takes any bytes and gives either nothing or a size a decoder may be asked
// for.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/headless/recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto got = engine::headless::PngHeaderImages::headerSize(
      std::string_view(reinterpret_cast<const char*>(data), size));
  // A size is only ever one a decoder may be asked for: at most 16384 a side and 256 MiB decoded.
  if (got && !(got->width >= 1 && got->height >= 1 && got->width <= 16384 && got->height <= 16384 &&
               double(got->width) * double(got->height) * 4 <= 256.0 * 1024 * 1024))
    __builtin_trap();
  return 0;
}
