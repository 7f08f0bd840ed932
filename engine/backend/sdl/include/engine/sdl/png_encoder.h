// The PNG bytes of a picture, written by the project itself rather than by libpng's writer, so that
// the same pixels give the same bytes on every machine: no colour-space chunk that one libpng adds and
// another does not, and no choice of row filters left to a library's heuristics.
#pragma once

#include <cstdint>
#include <string>

namespace engine::sdl {

// `pixels`: `height` rows of `width` pixels, `pitch` bytes apart, each pixel B, G, R, A in memory
// (ARGB8888 on a little-endian machine). The file is 8-bit RGBA, unfiltered rows deflated by zlib at
// its highest level, in one IDAT chunk; the only chunks are IHDR, IDAT and IEND. Empty when zlib
// fails (out of memory).
std::string encodePng(const std::uint8_t* pixels, int width, int height, int pitch);

}  // namespace engine::sdl
