// Un-premultiplies cairo's pixels, bleeds colour into the transparent rings and writes them with libpng.
#include "core/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {

constexpr std::uint8_t kVisible = 0;      // ring of a pixel with alpha > 0
constexpr std::uint8_t kUnfilled = 0xff;  // a transparent pixel no ring has reached

struct Rgba {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // straight alpha, 4 bytes a pixel, top row first
  std::vector<std::uint8_t> pm;  // cairo's premultiplied colour, the same layout
  std::uint8_t* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
  const std::uint8_t* premultiplied(int x, int y) const {
    return &pm[(static_cast<std::size_t>(y) * w + x) * 4];
  }
};

// cairo keeps premultiplied native-endian 0xAARRGGBB words.
Rgba read(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Rgba img;
  img.w = cairo_image_surface_get_width(surface);
  img.h = cairo_image_surface_get_height(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  if (!hasAlpha && cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24)
    throw std::runtime_error("PNG encoding: not an ARGB32 or RGB24 image");
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  img.pm.resize(static_cast<std::size_t>(img.w) * img.h * 4);
  for (int y = 0; y < img.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < img.w; ++x) {
      const std::uint32_t p = row[x];
      std::uint8_t* o = &img.pm[(static_cast<std::size_t>(y) * img.w + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(p >> (16 - 8 * c));
      o[3] = static_cast<std::uint8_t>(hasAlpha ? p >> 24 : 255);
    }
  }
  img.px = img.pm;
  return img;
}

// The straight colour of each partly transparent pixel. A premultiplied value v of alpha a stands
// for any colour in [(v - 0.5) * 255 / a, (v + 0.5) * 255 / a]: wide when a is small, so plain
// division turns a faint edge into stray pure colours (v = 1 of a = 1 reads 255) that linear
// sampling then smears onto the edge. Each pixel takes the colour in its interval nearest to the
// alpha-weighted mean of its visible 3 x 3 neighbourhood, so it still shows exactly as drawn.
void unpremultiply(Rgba& img) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const unsigned a = img.premultiplied(x, y)[3];
      if (a == 0 || a == 255) continue;
      std::array<unsigned, 3> sum{};
      unsigned alphas = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(img.h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(img.w - 1, x + 1); ++nx) {
          const std::uint8_t* n = img.premultiplied(nx, ny);
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          alphas += n[3];
        }
      std::uint8_t* o = img.at(x, y);
      for (int c = 0; c < 3; ++c) {
        const unsigned v = img.premultiplied(x, y)[c];
        const unsigned mean = (sum[c] * 255 + alphas / 2) / alphas;
        const unsigned lo = v == 0 ? 0 : ((2 * v - 1) * 255 + 2 * a - 1) / (2 * a);
        const unsigned hi = std::min(255u, (2 * v + 1) * 255 / (2 * a));
        o[c] = static_cast<std::uint8_t>(std::clamp(mean, lo, std::max(lo, hi)));
      }
    }
}

// Ring by ring, each transparent pixel next to the previous ring takes the mean colour of its
// neighbours there (the visible ones weighted by their alpha). Integer maths only, so every run
// gives the same bytes. Cost: one pass over the image to find the first ring, then only the rings'
// own pixels: a big picture with a small drawing costs little more than its pixels.
void bleed(Rgba& img) {
  const int w = img.w, h = img.h;
  std::vector<std::uint8_t> ring(static_cast<std::size_t>(w) * h, kUnfilled);
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (img.px[i * 4 + 3] != 0) ring[i] = kVisible;
  // A pixel's colour depends only on its neighbours of the ring before, which are final when the
  // ring is filled: the order within a ring does not change a byte.
  auto fill = [&](int x, int y, int r) {
    std::array<unsigned, 3> sum{};
    unsigned weight = 0;
    for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
        if (ring[static_cast<std::size_t>(ny) * w + nx] != r - 1) continue;
        // The first ring averages premultiplied colours (alpha weighting for free), later
        // rings the colours of the ring before.
        const std::uint8_t* n = r == 1 ? img.premultiplied(nx, ny) : img.at(nx, ny);
        for (int c = 0; c < 3; ++c) sum[c] += r == 1 ? n[c] * 255u : n[c];
        weight += r == 1 ? n[3] : 1u;
      }
    std::uint8_t* o = img.at(x, y);
    for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
  };
  // Each ring's pixels, found as the unfilled neighbours of the ring before.
  constexpr std::uint8_t kQueued = 0xfe;
  std::vector<std::size_t> current, next;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (ring[i] != kUnfilled) continue;
      bool touches = false;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1) && !touches; ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
          touches = touches || ring[static_cast<std::size_t>(ny) * w + nx] == kVisible;
      if (touches) current.push_back(i);
    }
  for (int r = 1; r <= kBleedRings && !current.empty(); ++r) {
    for (std::size_t i : current) fill(static_cast<int>(i % w), static_cast<int>(i / w), r);
    for (std::size_t i : current) ring[i] = static_cast<std::uint8_t>(r);
    if (r == kBleedRings) break;
    next.clear();
    for (std::size_t i : current) {
      const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          std::uint8_t& m = ring[static_cast<std::size_t>(ny) * w + nx];
          if (m != kUnfilled) continue;
          m = kQueued;
          next.push_back(static_cast<std::size_t>(ny) * w + nx);
        }
    }
    current.swap(next);
  }
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

void onError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything C++ lives outside this function's setjmp frame, so a longjmp skips no destructor.
bool writePng(std::vector<png_bytep>& rows, int w, int h, bool alpha, std::string& out, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows stay RGBA; the A byte is dropped
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encodePng(cairo_surface_t* surface) {
  Rgba img = read(surface);
  bool opaque = true;
  for (std::size_t i = 3; i < img.px.size() && opaque; i += 4) opaque = img.px[i] == 255;
  if (!opaque) {
    unpremultiply(img);
    bleed(img);
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(img.h));
  for (int y = 0; y < img.h; ++y) rows[y] = img.at(0, y);
  std::string out, error;
  if (img.w <= 0 || img.h <= 0 || !writePng(rows, img.w, img.h, !opaque, out, error))
    throw std::runtime_error("PNG encoding failed" + (error.empty() ? "" : ": " + error));
  return out;
}

}  // namespace assets
