// The workload's formulas and pictures.
#include "workload.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace mark {

SpriteState sprite(int i, int frame, float quadScale) {
  SpriteState s;
  // Integer division gives 500 sprites to each picture: index 499 gives 0 and 500 gives 1.
  s.picture = i * kPictures / kSprites;  // runs of one picture, as a screen's layers come
  s.x = static_cast<float>(60 + unit(i, 0) * 904);
  s.y = static_cast<float>(60 + unit(i, 1) * 648);
  // From 0.6 up to 1.6, so 38.4 to 102.4 pixels a side at full size.
  s.scale = static_cast<float>((0.6 + unit(i, 2)) * quadScale);
  // Between -90 and 90: a draw of 0.75 gives 45, a turn of 45 degrees after 60 frames. fmod keeps
  // the sign, so `degrees` can be negative.
  const double spin = (unit(i, 4) - 0.5) * 180;  // degrees a second
  s.degrees = static_cast<float>(std::fmod(unit(i, 3) * 360 + spin * frame * kFrame, 360.0));
  s.r = static_cast<std::uint8_t>(155 + 100 * unit(i, 5));
  s.g = 255;
  s.b = static_cast<std::uint8_t>(155 + 100 * unit(i, 6));
  s.a = static_cast<std::uint8_t>(128 + 127 * unit(i, 7));
  return s;
}

SparkState spark(int j, int frame, float quadScale) {
  // The circle's radius stays below 40, which with the margins in x and y keeps each spark's
  // centre on the screen. `quadScale` shrinks the spark but not its path.
  const double radius = 10 + unit(j, 12) * 30;
  const double angle = unit(j, 13) * 6.283185307179586 + (1 + unit(j, 14) * 2) * frame * kFrame;
  SparkState s;
  s.x = static_cast<float>(40 + unit(j, 10) * 944 + radius * std::cos(angle));
  s.y = static_cast<float>(40 + unit(j, 11) * 688 + radius * std::sin(angle));
  s.size = kSparkSize * quadScale;
  s.r = 255;
  s.g = static_cast<std::uint8_t>(200 + 55 * unit(j, 15));
  s.b = static_cast<std::uint8_t>(120 + 100 * unit(j, 16));
  return s;
}

namespace {
// A round, soft-edged picture, so that blending has real alpha to work on. love/main.lua draws the
// same.
bool writeDisc(const std::string& path, int size, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c) / c;
      // Opaque in the middle and falling with the square of the distance: halfway out it is 255 *
      // 0.75, cut to 191. Beyond the rim the formula would go negative, hence the 0.
      const Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * (1 - d * d));
      // The pitch is in bytes and the index in 32-bit pixels, hence the division by 4.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, r, g, b, a);
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
}  // namespace

// writeDisc() stands before `&& ok`, so the remaining pictures are still written after one fails.
bool writePictures(const std::string& dir) {
  bool ok = true;
  for (int k = 0; k < kPictures; ++k)
    ok = writeDisc(dir + "/picture" + std::to_string(k) + ".png", kPictureSize,
                   static_cast<Uint8>(60 + 60 * k), static_cast<Uint8>(220 - 40 * k),
                   static_cast<Uint8>(90 + 40 * k)) &&
         ok;
  return writeDisc(dir + "/spark.png", kSparkSize, 255, 255, 255) && ok;
}

}  // namespace mark
