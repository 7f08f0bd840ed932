// Reading a PNG's header.
#include "engine/png_header.h"

namespace engine {

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
  // 24 bytes is the shortest prefix that reaches the end of the height: 8 of signature, 4 of chunk
  // length, 4 of chunk type, then 4 each for width and height.
  if (bytes.size() < 24) return std::nullopt;
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return std::nullopt;
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  // PNG integers are big-endian, so the bytes 00 00 04 00 give 4 << 8 = 1024 on any host.
  auto be = [&](int at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
           std::uint32_t{h[at + 3]};
  };
  return PngHeader{be(16), be(20)};
}

}  // namespace engine
