// The workload's formulas and pictures.
#include "workload.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace mark {

// Draws 0 to 7 of unit() fix a sprite's looks and place; the frame number changes only its turn.
SpriteState sprite(int i, int frame, float quadScale) {
  SpriteState s;
  // Integer division: sprites 0 to 499 get picture 0, 500 to 999 picture 1, and 1999 gets 3.
  s.picture = i * kPictures / kSprites;  // runs of one picture, as a screen's layers come
  s.x = static_cast<float>(60 + unit(i, 0) * 904);
  s.y = static_cast<float>(60 + unit(i, 1) * 648);
  s.scale = static_cast<float>((0.6 + unit(i, 2)) * quadScale);
  const double spin = (unit(i, 4) - 0.5) * 180;  // degrees a second
  // A start of 90 with a spin of 60 gives 120 at frame 30. fmod keeps the sign, so backward spins
  // can give negative degrees.
  s.degrees = static_cast<float>(std::fmod(unit(i, 3) * 360 + spin * frame * kFrame, 360.0));
  s.r = static_cast<std::uint8_t>(155 + 100 * unit(i, 5));
  s.g = 255;
  s.b = static_cast<std::uint8_t>(155 + 100 * unit(i, 6));
  s.a = static_cast<std::uint8_t>(128 + 127 * unit(i, 7));
  return s;
}

// Uses draws 10 to 16, apart from the sprites' 0 to 7, so a spark does not follow the sprite of
// the same index.
SparkState spark(int j, int frame, float quadScale) {
  const double radius = 10 + unit(j, 12) * 30;
  const double angle = unit(j, 13) * 6.283185307179586 + (1 + unit(j, 14) * 2) * frame * kFrame;
  SparkState s;
  // The orbit's centre keeps 40 pixels from the edges and the radius stays below 40, so a spark's
  // centre never leaves the screen.
  s.x = static_cast<float>(40 + unit(j, 10) * 944 + radius * std::cos(angle));
  s.y = static_cast<float>(40 + unit(j, 11) * 688 + radius * std::sin(angle));
  s.size = kSparkSize * quadScale;
  s.r = 255;
  s.g = static_cast<std::uint8_t>(200 + 55 * unit(j, 15));
  s.b = static_cast<std::uint8_t>(120 + 100 * unit(j, 16));
  return s;
}

Picture picture(int k) {
  Picture p;
  const bool spark = k == kPictures;
  p.name = spark ? "spark.png" : "picture" + std::to_string(k) + ".png";
  p.size = spark ? kSparkSize : kPictureSize;
  const std::uint8_t r = spark ? 255 : static_cast<std::uint8_t>(60 + 60 * k),
                     g = spark ? 255 : static_cast<std::uint8_t>(220 - 40 * k),
                     b = spark ? 255 : static_cast<std::uint8_t>(90 + 40 * k);
  p.rgba.resize(static_cast<std::size_t>(p.size * p.size * 4));
  const double c = (p.size - 1) / 2.0;
  for (int y = 0; y < p.size; ++y)
    for (int x = 0; x < p.size; ++x) {
      const double d = std::hypot(x - c, y - c) / c;
      // Opacity falls with the square of the distance: 255 in the middle, 191 halfway out, 0 from
      // the rim on.
      const std::uint8_t a = d >= 1 ? 0 : static_cast<std::uint8_t>(255 * (1 - d * d));
      const std::uint8_t px[4] = {r, g, b, a};
      // Transparent pixels keep the disc's colour, so linear filtering does not darken the rim.
      std::copy(px, px + 4, p.rgba.begin() + (y * p.size + x) * 4);
    }
  return p;
}

bool writePictures(const std::string& dir) {
  bool ok = true;
  for (int k = 0; k <= kPictures; ++k) {
    Picture p = picture(k);
    // The surface borrows p's pixels, so p must live until it is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.size, p.size, 32, p.size * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    // `ok` comes last so that one failure does not stop the remaining pictures from being written.
    ok = s && IMG_SavePNG(s, (dir + "/" + p.name).c_str()) == 0 && ok;
    SDL_FreeSurface(s);
  }
  return ok;
}

}  // namespace mark
