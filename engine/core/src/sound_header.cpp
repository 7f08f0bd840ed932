// The first bytes of a sound file, as a decoder checks them.
#include "engine/sound_header.h"

#include <cstdint>

namespace engine {

namespace {
std::uint8_t at(std::string_view b, std::size_t i) {
  return static_cast<std::uint8_t>(b[i]);
}

// Sync (11 bits set), then no reserved version, layer, bitrate or sample rate.
bool mpegFrame(std::string_view b, std::size_t i) {
  if (b.size() < i + 4 || at(b, i) != 0xff || (at(b, i + 1) & 0xe0) != 0xe0) return false;
  const int version = (at(b, i + 1) >> 3) & 3, layer = (at(b, i + 1) >> 1) & 3;
  const int bitrate = at(b, i + 2) >> 4, rate = (at(b, i + 2) >> 2) & 3;
  return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}
}  // namespace

bool soundLooksDecodable(std::string_view b) {
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return true;
  if (b.size() >= 12 && b.substr(0, 4) == "FORM" && (b.substr(8, 4) == "AIFF" || b.substr(8, 4) == "AIFC"))
    return true;
  if (b.substr(0, 4) == "OggS" || b.substr(0, 4) == "fLaC") return true;
  std::size_t start = 0;
  if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
    // ID3v2: ten bytes of header, then a size in four 7-bit bytes, then a footer of ten if flagged.
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
      if (at(b, i) & 0x80) return false;
      size = size << 7 | at(b, i);
    }
    start = 10 + size + ((at(b, 5) & 0x10) ? 10 : 0);
  }
  return mpegFrame(b, start);
}

}  // namespace engine
