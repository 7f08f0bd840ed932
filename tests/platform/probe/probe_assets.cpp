// Making the probe game's files.
#include "probe_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace probe {

namespace {
// Writes a picture whose pixel (x, y) is colour(x, y) as 0xRRGGBBAA.
template <class Colour>
bool writePicture(const std::string& path, int w, int h, Colour colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned c = colour(x, y);
      // The pitch counts bytes and the array 4-byte pixels, hence the division by 4. A colour of
      // 0xf0a050ff splits into red 0xf0, green 0xa0, blue 0x50 and alpha 0xff.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 255, (c >> 8) & 255, c & 255);
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
}  // namespace

bool writePng(const std::string& path, int w, int h, unsigned rgba, bool framed) {
  return writePicture(path, w, h, [&](int x, int y) {
    return framed && (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 0xffffffffu : rgba;
  });
}

bool writeGradientPng(const std::string& path, int w, int h) {
  return writePicture(path, w, h, [&](int x, int y) {
    // Takes the value at the pixel's centre. With w = 200, x = 0 gives 0.64, cut to 0, and x = 199
    // gives 254.4, cut to 254.
    const unsigned u = static_cast<unsigned>((x + 0.5) * 255 / w),
                   v = static_cast<unsigned>((y + 0.5) * 255 / h);
    return (u << 24) | (v << 16) | 0xffu;
  });
}

bool writeSpotPng(const std::string& path, int w, int h, int x0, int y0, int x1, int y1, unsigned rgba) {
  return writePicture(path, w, h, [&](int x, int y) {
    // Pixels outside the rectangle keep its red, green and blue and lose only alpha, so smoothing
    // across the edge brings in no foreign colour.
    return x >= x0 && x < x1 && y >= y0 && y < y1 ? rgba : (rgba & 0xffffff00u);
  });
}

bool writeStripesPng(const std::string& path, int w, int h) {
  return writePicture(path, w, h, [](int x, int) { return x % 2 ? 0xffffffffu : 0x000000ffu; });
}

bool writeWav(const std::string& path, double seconds) {
  constexpr std::uint32_t kRate = 22050;
  // One sample per frame, rounded down: 0.5 seconds give 11025 samples.
  const auto n = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> samples(n);
  for (std::uint32_t i = 0; i < n; ++i)
    samples[i] = static_cast<std::int16_t>(3000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate));
  std::ofstream out(path, std::ios::binary);
  // Writes the number in the host's byte order, which is the one RIFF uses on a little-endian
  // machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus two per
  // sample. 11025 samples give 22086.
  u32(36 + n * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, followed by bytes per frame and bits per sample. All three follow from
  // 16-bit mono and must change together with it.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(n * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(n * 2));
  return static_cast<bool>(out);
}

bool writeAssets(const std::string& dir) {
  // Stops at the first file that fails and leaves those already written. The folder must exist, as
  // no writer here creates it.
  return writePng(dir + "/face.png", kFaceSize, kFaceSize, 0xf0a050ffu) &&
         writePng(dir + "/button.png", kButtonWidth, kButtonHeight, 0x3060e0ffu) &&
         writeWav(dir + "/click.mp3", 0.1) && writeWav(dir + "/tune.mp3", 0.5);
}

}  // namespace probe
