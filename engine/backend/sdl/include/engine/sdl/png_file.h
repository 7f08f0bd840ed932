// PNG files to and from SDL surfaces in the one pixel format the SDL backend keeps (SdlImages::kFormat).
// The desktop build reads and writes them with libpng itself: SDL2_image would bring its JPEG, TIFF
// and WebP libraries (seven shared objects) into every start of a game that reads only PNG. The
// browser and Android builds keep SDL2_image, which they link statically.
#pragma once

#include <optional>
#include <string>

#include "engine/png_header.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

// The picture in `path`, decoded straight into kFormat; null when the file does not decode (missing,
// not a PNG, a header beyond PngHeader's limits, truncated, corrupt). Safe to call from several
// threads at once.
SurfacePtr loadPng(const std::string& path);

// What the header of the PNG file in `path` says, read without decoding anything; nothing when the
// file cannot be read or is no PNG.
std::optional<PngHeader> readPngHeaderOf(const std::string& path);

// Writes `surface` (of kFormat) to `path` (on the desktop through encodePng, byte for byte the same
// on every machine); false with `error` set when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace engine::sdl
