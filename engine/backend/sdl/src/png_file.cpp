// PNG decoding and encoding: libpng and the project's own writer on the desktop, SDL2_image elsewhere.
#include "engine/sdl/png_file.h"

#include <string_view>

#include "engine/png_header.h"
#include "engine/sdl/sdl_images.h"

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
#include <SDL_image.h>
#else
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/sdl/png_encoder.h"
#endif

namespace engine::sdl {

static_assert(SdlImages::kFormat == SDL_PIXELFORMAT_ARGB8888, "the PNG paths below assume ARGB8888");

namespace {
SurfacePtr decode(const std::string& path);
}  // namespace

std::optional<PngHeader> readPngHeaderOf(const std::string& path) {
  // stdio rather than a stream: the browser build then links none of the C++ stream library.
  char h[24];
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  const bool read = std::fread(h, 1, sizeof h, in) == sizeof h;
  std::fclose(in);
  if (!read) return std::nullopt;
  return readPngHeader(std::string_view(h, sizeof h));
}

SurfacePtr loadPng(const std::string& path) {
  // Pictures are PNG files whose header asks for a picture that may be decoded (see PngHeader):
  // anything else (a picture of another kind, whose header is not checked, included) is not decoded.
  const auto header = readPngHeaderOf(path);
  return header && header->decodable() ? decode(path) : nullptr;
}

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)

namespace {
SurfacePtr decode(const std::string& path) {
  SurfacePtr decoded(IMG_Load(path.c_str()));
  if (decoded && decoded->format->format != SdlImages::kFormat)
    decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SdlImages::kFormat, 0));
  return decoded;
}
}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
  if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
  return false;
}

#else

namespace {
// ARGB8888 as a 32-bit value is B, G, R, A in memory on a little-endian machine.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the byte orders below are little-endian ones");

[[noreturn]] void fail(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
void ignore(png_structp /*png*/, png_const_charp /*message*/) {}

// The transforms SDL2_image applies, and no gamma or colour-space conversion, so that a picture shows
// as it always did: 16-bit channels cut to 8, palettes and greys to RGB, transparency to alpha.
// libpng reports errors by longjmp: nothing here may have a destructor, and what is made is kept in
// the caller's `surface`, `rows` and `complete` (locals changed after setjmp would be lost), for it to
// free. A fault after the last row (the end chunk or a text chunk after the pixels cut off) keeps the
// picture: every pixel is in, and SDL2_image showed such files too.
bool decodeInto(std::FILE* file, png_structp png, png_infop info, SDL_Surface** surface, png_bytep** rows,
                bool* complete) {
  if (setjmp(png_jmpbuf(png))) return *complete;
  png_init_io(png, file);
  png_read_info(png, info);
  const png_byte type = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) return false;
  *surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SdlImages::kFormat);
  if (!*surface) return false;
  *rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!*rows) return false;
  auto* pixels = static_cast<png_bytep>((*surface)->pixels);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels + y * static_cast<png_uint_32>((*surface)->pitch);
  png_read_image(png, *rows);
  *complete = true;
  png_read_end(png, nullptr);
  return true;
}

SurfacePtr decode(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  SDL_Surface* surface = nullptr;
  png_bytep* rows = nullptr;
  bool complete = false;
  const bool ok = info && decodeInto(file, png, info, &surface, &rows, &complete);
  SurfacePtr s(surface);
  if (!ok) s.reset();
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return s;
}
}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const std::string bytes =
      encodePng(static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (bytes.empty()) {
    if (error) *error = "cannot write " + path + ": the picture could not be compressed";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int saved = errno;
  if (file && std::fclose(file) != 0) ok = false;
  if (ok) return true;
  if (error) *error = "cannot write " + path + ": " + std::strerror(file ? saved : errno);
  return false;
}

#endif

}  // namespace engine::sdl
