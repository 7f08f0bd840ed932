// Writes the probe game's asset files into a folder: two pictures and two sounds (WAV data under
// .mp3 names: SDL_mixer knows a file by its content, and the names are what the game asks for).
#pragma once

#include <string>

namespace probe {

// Sizes of the pictures, in pixels.
constexpr int kFaceSize = 200;
constexpr int kButtonWidth = 120, kButtonHeight = 80;

// False when a file cannot be written.
bool writeAssets(const std::string& dir);
// A picture of the given size in one colour (0xRRGGBBAA), with a one-pixel white frame if `framed`.
bool writePng(const std::string& path, int w, int h, unsigned rgba, bool framed = true);
// A picture whose red level is 255 * u and green level 255 * v (texture coordinates across and
// down), so that a drawn pixel tells which texel it shows.
bool writeGradientPng(const std::string& path, int w, int h);
// A picture of alpha 0 but for the rectangle [x0, x1) x [y0, y1) (pixels, top row 0) in one colour.
bool writeSpotPng(const std::string& path, int w, int h, int x0, int y0, int x1, int y1, unsigned rgba);
// A picture of one-pixel columns, black and white by turns (black first), to tell a picture drawn
// pixel for pixel from a scaled one.
bool writeStripesPng(const std::string& path, int w, int h);
// A short sine tone as 16-bit mono WAV.
bool writeWav(const std::string& path, double seconds);

}  // namespace probe
