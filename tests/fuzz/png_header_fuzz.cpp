// Picture files from outside: the PNG header reader of the headless backend takes any bytes and
// gives either nothing or a size a texture can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/headless/recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto got = engine::headless::PngHeaderImages::headerSize(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (got && !(got->width >= 1 && got->height >= 1 && got->width <= 65536 && got->height <= 65536))
    __builtin_trap();
  return 0;
}
