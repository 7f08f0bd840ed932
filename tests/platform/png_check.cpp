// Sampling a PNG's pixels.
#include "png_check.h"

#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

namespace platform::testing {

// Loads the picture, converts it to four bytes a pixel and tallies the colours at every step-th
// column and row; a failed load or conversion returns the facts with read still false. step must
// be positive, since zero would never advance the loops.
PngFacts inspectPng(const std::string& path, int step) {
  PngFacts f;
  SDL_Surface* png = IMG_Load(path.c_str());
  if (!png) return f;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  if (!s) return f;
  f.read = true;
  f.width = s->w;
  f.height = s->h;
  std::unordered_map<Uint32, int> counts;
  int total = 0;
  for (int y = 0; y < s->h; y += step)
    for (int x = 0; x < s->w; x += step) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // Alpha is left out of the key, so pixels that differ only in transparency count as one
      // colour.
      ++counts[(Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2]];
      ++total;
    }
  SDL_FreeSurface(s);
  f.colours = static_cast<int>(counts.size());
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  f.commonShare = total ? static_cast<double>(most) / total : 0;
  return f;
}

}  // namespace platform::testing
