// The render mark's workload, the same in every program that draws it (the engine, plain SDL and the
// LÖVE program in love/main.lua, which repeats these formulas): 2,000 turning, scaled, tinted 64 x 64
// sprites over four pictures, then 5,000 additive 16 x 16 sparks circling, on a 1024 x 768 screen.
// Everything is a function of the item's index and the frame number, so every program draws the
// same frame. Positions are y down (SDL's and LÖVE's way); the engine flips them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mark {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 2000, kSparks = 5000, kPictures = 4;
constexpr int kPictureSize = 64, kSparkSize = 16;
constexpr double kFrame = 1.0 / 60;  // seconds of motion per frame, whatever the frame really took

// A uniform number in [0, 1) for item `i`, draw `k`: exact in doubles (every product stays below
// 2^53), so that Lua and JavaScript get the same. The step through the product of the two halves
// makes an item's draws independent of one another: without it every draw of an item was the same
// number shifted by k / 100,000, which put all the sprites on the screen's diagonal, their size, turn
// and tint following their place.
inline double unit(int i, int k) {
  const std::uint64_t h =
      (static_cast<std::uint64_t>(i) * 2654435761u + static_cast<std::uint64_t>(k) * 40503u) % 4294967296u;
  const std::uint64_t v = (h + (h / 65536) * (h % 65536) * 1597u) % 4294967296u;
  return static_cast<double>(v) / 4294967296.0;
}

struct SpriteState {
  int picture;
  float x, y;     // centre, output pixels
  float scale;    // of the 64 x 64 picture
  float degrees;  // clockwise
  std::uint8_t r, g, b, a;
};

struct SparkState {
  float x, y, size;  // centre and side, output pixels
  std::uint8_t r, g, b;
};

// `quadScale` is 1 at full size and 0.25 at 1/16 of the quad area.
SpriteState sprite(int i, int frame, float quadScale);
SparkState spark(int j, int frame, float quadScale);

// Picture `k` (0 .. kPictures - 1; kPictures is the spark): a round, soft-edged disc, so that blending
// has real alpha to work on, as R, G, B, A bytes, rows top first. love/main.lua and the browser pages
// (bench/web) draw the same.
struct Picture {
  std::string name;  // "picture0.png" .. "picture3.png", "spark.png"
  int size;          // width and height
  std::vector<std::uint8_t> rgba;
};
Picture picture(int k);

// Writes the four pictures and the spark as PNG files named as picture() names them.
bool writePictures(const std::string& dir);

}  // namespace mark
