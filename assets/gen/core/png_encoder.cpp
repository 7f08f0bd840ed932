// Un-premultiplies cairo's pixels, bleeds colour into the transparent rings and writes the PNG file.
#include "core/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "core/quantise.h"

namespace assets {
namespace {

constexpr std::uint8_t kVisible = 0;      // ring of a pixel with alpha > 0
constexpr std::uint8_t kUnfilled = 0xff;  // a transparent pixel no ring has reached
// libdeflate's levels: a quick one to rank the filterings, its slowest and smallest to write.
constexpr int kRankingLevel = 6;
constexpr int kFinalLevel = 12;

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

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Row `raw` filtered with `type` against the row above (`up`, zeros for the first row).
void filterRow(int type, const std::uint8_t* raw, const std::uint8_t* up, std::size_t n, int bpp,
               std::uint8_t* out) {
  for (std::size_t i = 0; i < n; ++i) {
    const int a = i >= static_cast<std::size_t>(bpp) ? raw[i - bpp] : 0;
    const int b = up[i];
    const int c = i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
    const int predicted = type == 1   ? a
                          : type == 2 ? b
                          : type == 3 ? (a + b) / 2
                          : type == 4 ? paeth(a, b, c)
                                      : 0;
    out[i] = static_cast<std::uint8_t>(raw[i] - predicted);
  }
}

// The PNG's scanlines (RFC 2083, 6), each led by its filter byte: every row filtered with one filter
// (0 to 4), or (-1) each row with the filter whose bytes, read as signed, sum smallest (libpng's own
// choice). `bpp` is the bytes a pixel, at least 1. Smooth gradients mostly compress best unfiltered,
// where deflate finds whole runs of a row again; drawings with texture need a filter.
std::vector<std::uint8_t> filtered(const std::vector<std::vector<std::uint8_t>>& rows, int bpp,
                                   int strategy) {
  const std::size_t rowBytes = rows.empty() ? 0 : rows[0].size();
  std::vector<std::uint8_t> out;
  out.reserve(rows.size() * (rowBytes + 1));
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  std::vector<std::uint8_t> candidate(rowBytes), best(rowBytes);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::uint8_t* up = y ? rows[y - 1].data() : zeros.data();
    int chosen = strategy;
    if (strategy < 0) {
      std::uint64_t bestSum = UINT64_MAX;
      for (int type = 0; type < 5; ++type) {
        filterRow(type, rows[y].data(), up, rowBytes, bpp, candidate.data());
        std::uint64_t sum = 0;
        for (std::uint8_t v : candidate) sum += v < 128 ? v : 256 - v;
        if (sum < bestSum) {
          bestSum = sum;
          chosen = type;
          best.swap(candidate);
        }
      }
    } else {
      filterRow(chosen, rows[y].data(), up, rowBytes, bpp, best.data());
    }
    out.push_back(static_cast<std::uint8_t>(chosen));
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

// zlib data of `raw` at libdeflate's `level` (12 is its slowest and smallest; the output depends
// only on the input and the level).
std::string zlibBytes(const std::vector<std::uint8_t>& raw, int level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  if (!c) throw std::runtime_error("PNG encoding failed: no compressor");
  std::string out(libdeflate_zlib_compress_bound(c, raw.size()), '\0');
  const std::size_t n = libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size());
  libdeflate_free_compressor(c);
  if (n == 0) throw std::runtime_error("PNG encoding failed: compression");
  out.resize(n);
  return out;
}

void appendU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

void appendChunk(std::string& out, const char type[5], const std::string& data) {
  appendU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4).append(data);
  appendU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                                  static_cast<uInt>(out.size() - start))));
}

// What is written: full colour (RGBA pixels, the A byte dropped when opaque) or palette indices.
struct PngRows {
  int w = 0, h = 0;
  const std::uint8_t* rgba = nullptr;
  bool alpha = false;
  const PalettePicture* palette = nullptr;
};

// The picture's rows as the file holds them, before filtering.
std::vector<std::vector<std::uint8_t>> rawRows(const PngRows& in, int depth) {
  std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(in.h));
  for (int y = 0; y < in.h; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    if (in.palette) {
      // Pictures of few colours pack several pixels into a byte, leftmost in the high bits.
      row.assign((static_cast<std::size_t>(in.w) * depth + 7) / 8, 0);
      const std::uint8_t* idx = &in.palette->indices[static_cast<std::size_t>(y) * in.w];
      for (int x = 0; x < in.w; ++x) {
        const std::size_t bit = static_cast<std::size_t>(x) * depth;
        row[bit / 8] |= static_cast<std::uint8_t>(idx[x] << (8 - depth - bit % 8));
      }
    } else {
      const std::uint8_t* px = in.rgba + static_cast<std::size_t>(y) * in.w * 4;
      const int channels = in.alpha ? 4 : 3;
      row.resize(static_cast<std::size_t>(in.w) * channels);
      for (int x = 0; x < in.w; ++x)
        std::copy_n(px + x * 4, channels, row.begin() + static_cast<std::ptrdiff_t>(x) * channels);
    }
  }
  return rows;
}

// The whole file. Full-colour pictures try the filterings that suit them and keep the smallest: a
// quick compression ranks them, the slow one writes the winner.
std::string pngFile(const PngRows& in) {
  int depth = 8;
  std::string head;
  appendU32(head, static_cast<std::uint32_t>(in.w));
  appendU32(head, static_cast<std::uint32_t>(in.h));
  std::string palette, alphas;
  if (in.palette) {
    const auto& entries = in.palette->palette;
    depth = entries.size() <= 2 ? 1 : entries.size() <= 4 ? 2 : entries.size() <= 16 ? 4 : 8;
    std::size_t translucent = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      palette.append({static_cast<char>(entries[i][0]), static_cast<char>(entries[i][1]),
                      static_cast<char>(entries[i][2])});
      if (entries[i][3] != 255) translucent = i + 1;
    }
    for (std::size_t i = 0; i < translucent; ++i) alphas.push_back(static_cast<char>(entries[i][3]));
  }
  const char colourType = in.palette ? 3 : in.alpha ? 6 : 2;
  head.append({static_cast<char>(depth), colourType, 0, 0, 0});  // deflate, adaptive filters, not interlaced

  const auto rows = rawRows(in, depth);
  const int bpp = in.palette ? 1 : in.alpha ? 4 : 3;
  std::vector<std::uint8_t> raw;
  if (in.palette) {
    // Indices do not predict one another: unfiltered rows are what suits a palette.
    raw = filtered(rows, bpp, 0);
  } else {
    std::size_t bestSize = SIZE_MAX;
    for (int strategy : {0, -1, 4, 1}) {
      std::vector<std::uint8_t> candidate = filtered(rows, bpp, strategy);
      const std::size_t size = zlibBytes(candidate, kRankingLevel).size();
      if (size < bestSize) {
        bestSize = size;
        raw = std::move(candidate);
      }
    }
  }
  std::string out("\x89PNG\r\n\x1a\n", 8);
  appendChunk(out, "IHDR", head);
  if (in.palette) appendChunk(out, "PLTE", palette);
  if (!alphas.empty()) appendChunk(out, "tRNS", alphas);
  appendChunk(out, "IDAT", zlibBytes(raw, kFinalLevel));
  appendChunk(out, "IEND", "");
  return out;
}

// A test and review switch: the generator writes every picture in full colour, to compare with.
bool fullColourOnly() {
  static const bool on = [] {
    const char* v = std::getenv("LUMARINE_FULL_COLOUR_PNG");
    return v && *v && std::string(v) != "0";
  }();
  return on;
}

}  // namespace

RgbaPixels fullColourPixels(cairo_surface_t* surface) {
  Rgba img = read(surface);
  bool opaque = true;
  for (std::size_t i = 3; i < img.px.size() && opaque; i += 4) opaque = img.px[i] == 255;
  if (!opaque) {
    unpremultiply(img);
    bleed(img);
  }
  return {img.w, img.h, std::move(img.px)};
}

bool paletteEncodingEnabled() {
  return !fullColourOnly();
}

std::string encodePng(cairo_surface_t* surface, PngChoice* choice) {
  RgbaPixels img = fullColourPixels(surface);
  if (img.w <= 0 || img.h <= 0) throw std::runtime_error("PNG encoding failed: an empty picture");
  bool opaque = true;
  for (std::size_t i = 3; i < img.px.size() && opaque; i += 4) opaque = img.px[i] == 255;
  PngChoice made;
  std::optional<PalettePicture> palette;
  if (paletteEncodingEnabled()) {
    palette = quantise(img);
    made.quantised = palette.has_value();
    if (palette) made.difference = difference(img, palette->expand(img.w, img.h));
    if (palette && !withinBound(made.difference)) palette.reset();
  }
  const PngRows rows{img.w, img.h, img.px.data(), !opaque, palette ? &*palette : nullptr};
  std::string out = pngFile(rows);
  made.kind = palette ? PngKind::Palette : PngKind::FullColour;
  if (choice) *choice = made;
  return out;
}

}  // namespace assets
