// The size a PNG file says it has, read from its first 24 bytes alone: the headless backend learns
// sizes from it, and the SDL backend checks it before a decoder allocates the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct PngHeader {
  // Larger pictures are refused unread: a broken or hostile header must not make a decoder
  // allocate gigabytes (SDL_image allocates the whole picture before it reads a row). The game's
  // largest is under 1 megapixel (3.4 in its 2x set).
  static constexpr std::uint32_t kMaxSide = 16384;
  static constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;

  std::uint32_t width, height;  // as written: anything from 0 to 2^32 - 1
  // Bytes of the decoded picture at 4 per pixel, in 64 bits (2^32 x 2^32 x 4 does not fit in fewer).
  std::uint64_t decodedBytes() const { return std::uint64_t{width} * height * 4; }
  // Not empty, and within the limits above.
  bool decodable() const {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           decodedBytes() <= kMaxDecodedBytes;
  }
};

// Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4), big-endian.
// Nothing when the bytes are fewer than 24 or are not a PNG signature and IHDR chunk.
std::optional<PngHeader> readPngHeader(std::string_view first24);

}  // namespace engine
